#pragma once
// Whether an address range that a caller hands over in a 32-bit register is memory this
// process may read, so that a bad buffer fails the request instead of the process.
// (Transfers into such a buffer need no test of their own: the medium reads straight into it
// with pread, and the kernel refuses memory the process may not write with EFAULT.)

#include <cstddef>
#include <cstdint>

namespace w9x::vwin32 {

bool MayRead(std::uintptr_t address, std::size_t size);

}  // namespace w9x::vwin32
