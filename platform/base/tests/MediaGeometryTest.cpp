// A diskette's geometry, from the size of its image and its boot sector.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "base/MediaGeometry.h"

namespace w9x::media {
namespace {

// Builds an otherwise zero sector holding three words at the offsets where a FAT boot sector keeps
// its bytes per sector, sectors per track and heads. No 55 AA signature is set, so the geometries
// expected below must not depend on one.
std::array<std::uint8_t, 512> BootSector(unsigned bytesPerSector, unsigned sectorsPerTrack, unsigned heads) {
  std::array<std::uint8_t, 512> b{};
  const auto word = [&](std::size_t at, unsigned v) {
    // Low byte first: 512 is stored as 00 02.
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  word(11, bytesPerSector);
  word(24, sectorsPerTrack);
  word(26, heads);
  return b;
}

TEST(MediaGeometryTest, BySizeOrBootSector) {
  struct Row {
    std::uint64_t bytes;
    std::array<std::uint8_t, 512> boot;
    std::optional<Geometry> geometry;
  };
  const auto none = BootSector(0, 0, 0);
  // A cylinder of 2 heads and 21 sectors is 2 * 21 * 512 = 21504 bytes, so 80 of them make
  // 1720320. That size is accepted with a matching boot sector, refused without one, and refused
  // when 512 bytes more leave a part cylinder.
  const Row rows[] = {
      {160 * 1024, none, Geometry{40, 1, 8}},
      {180 * 1024, none, Geometry{40, 1, 9}},
      {320 * 1024, none, Geometry{40, 2, 8}},
      {360 * 1024, none, Geometry{40, 2, 9}},
      {720 * 1024, none, Geometry{80, 2, 9}},
      {1200 * 1024, none, Geometry{80, 2, 15}},
      {1440 * 1024, BootSector(512, 9, 2), Geometry{80, 2, 18}},  // the size decides
      {2880 * 1024, none, Geometry{80, 2, 36}},
      {80 * 2 * 21 * 512, BootSector(512, 21, 2), Geometry{80, 2, 21}},
      {82 * 2 * 18 * 512, BootSector(512, 18, 2), Geometry{82, 2, 18}},
      {80 * 2 * 21 * 512, none, std::nullopt},
      {80 * 2 * 21 * 512, BootSector(1024, 21, 2), std::nullopt},
      {80 * 2 * 21 * 512, BootSector(512, 21, 3), std::nullopt},
      {80 * 2 * 21 * 512, BootSector(512, 64, 2), std::nullopt},
      {80 * 2 * 21 * 512 + 512, BootSector(512, 21, 2), std::nullopt},  // not whole cylinders
      {0, BootSector(512, 18, 2), std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bytes);
    EXPECT_EQ(GeometryFor(row.bytes, row.boot), row.geometry);
  }
  // 1000 is no multiple of 512, and the empty span offers no boot sector either.
  EXPECT_EQ(GeometryFor(1000, {}), std::nullopt);
}

}  // namespace
}  // namespace w9x::media
