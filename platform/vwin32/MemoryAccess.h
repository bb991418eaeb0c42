#pragma once
// Whether an address range that a caller hands over in a 32-bit register is memory this
// process may read or write, so that a bad buffer fails the request instead of the process.

#include <cstddef>
#include <cstdint>

namespace w9x::vwin32 {

enum class Access { kRead, kWrite };

bool MayAccess(std::uintptr_t address, std::size_t size, Access access);

}  // namespace w9x::vwin32
