// Boot sectors and root directories come from whatever diskette is in the drive.

#include <cstddef>
#include <cstdint>
#include <span>

#include "rtl/FatRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto layout = w9x::rtl::ParseBootSector(bytes)) {
    (void)w9x::rtl::ParseRootEntries(bytes.subspan(bytes.size() >= 512 ? 512 : 0), layout->entryCount);
  }
  (void)w9x::rtl::ParseRootEntries(bytes, static_cast<std::uint32_t>(size / 16));
  return 0;
}
