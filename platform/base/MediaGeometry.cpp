/*
 * Finds a diskette's geometry by looking its exact size up in a table first and reading the boot
 * sector only when that fails, so a standard size needs no boot sector at all.
 */
#include "base/MediaGeometry.h"

#include <array>

namespace w9x::media {
namespace {

struct StandardSize {
  std::uint64_t kilobytes;
  Geometry geometry;
};

constexpr std::array<StandardSize, 8> kStandard{{
    {160, {40, 1, 8}},
    {180, {40, 1, 9}},
    {320, {40, 2, 8}},
    {360, {40, 2, 9}},
    {720, {80, 2, 9}},
    {1200, {80, 2, 15}},
    {1440, {80, 2, 18}},
    {2880, {80, 2, 36}},
}};

// Little-endian: bytes 00 02 give 512. The caller ensures that at + 1 lies inside b.
unsigned Word(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<unsigned>(b[at]) | (static_cast<unsigned>(b[at + 1]) << 8);
}

}  // namespace

std::optional<Geometry> GeometryFor(std::uint64_t sizeBytes, std::span<const std::uint8_t> bootSector) {
  for (const auto& s : kStandard)
    if (sizeBytes == s.kilobytes * 1024) return s.geometry;

  if (bootSector.size() < 512) return std::nullopt;
  const unsigned bytesPerSector = Word(bootSector, 11);
  const unsigned sectorsPerTrack = Word(bootSector, 24);
  const unsigned heads = Word(bootSector, 26);
  if (bytesPerSector != 512 || heads < 1 || heads > 2 || sectorsPerTrack < 1 || sectorsPerTrack > 63)
    return std::nullopt;
  // With 21 sectors and 2 heads a cylinder is 21504 bytes, so 1720320 bytes make 80 cylinders. The
  // range checks above keep the divisor from being 0.
  const std::uint64_t cylinderBytes = std::uint64_t{512} * sectorsPerTrack * heads;
  if (sizeBytes % cylinderBytes != 0) return std::nullopt;
  const std::uint64_t cylinders = sizeBytes / cylinderBytes;
  if (cylinders < 1 || cylinders > 1024) return std::nullopt;
  return Geometry{static_cast<unsigned>(cylinders), heads, sectorsPerTrack};
}

}  // namespace w9x::media
