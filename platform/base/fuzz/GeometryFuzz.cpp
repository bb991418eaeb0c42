// An image file's size and boot sector are whatever the user's file holds: the geometry
// taken from them must be sound or none.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "base/MediaGeometry.h"

// The first eight bytes are the image size (little-endian), the rest its first sector.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t sizeBytes = 0;
  const std::size_t head = size < sizeof sizeBytes ? size : sizeof sizeBytes;
  for (std::size_t i = 0; i < head; ++i) sizeBytes |= std::uint64_t{data[i]} << (8 * i);
  const std::span<const std::uint8_t> boot(data + head, size - head);

  const auto g = w9x::media::GeometryFor(sizeBytes, boot);
  if (!g) return 0;
  // A geometry answers for exactly the image's sectors, and its last address is the last one.
  if (g->heads < 1 || g->heads > 2 || g->sectorsPerTrack < 1 || g->sectorsPerTrack > 63 || g->cylinders < 1 ||
      g->cylinders > 1024)
    std::abort();
  if (std::uint64_t{g->TotalSectors()} * 512 != sizeBytes) std::abort();
  if (g->Lba(g->cylinders - 1, g->heads - 1, g->sectorsPerTrack) != g->TotalSectors() - 1) std::abort();
  return 0;
}
