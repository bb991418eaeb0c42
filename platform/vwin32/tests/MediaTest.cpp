// The media below the device: geometry by size and boot sector, the fault file's rules, the
// file system's view beside the device's lock, and the drive map read again between checks.

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

#include "DisketteFixture.h"
#include "vwin32/Media.h"
#include "vwin32/MediaFaults.h"
#include "vwin32/MediaGeometry.h"

namespace w9x::vwin32::testing {
namespace {

using media::Geometry;
using media::GeometryFor;

std::array<std::uint8_t, 512> BootSector(unsigned bytesPerSector, unsigned sectorsPerTrack, unsigned heads) {
  std::array<std::uint8_t, 512> b{};
  const auto word = [&](std::size_t at, unsigned v) {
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
  EXPECT_EQ(GeometryFor(1000, {}), std::nullopt);
}

class MediaTest : public DisketteTest {};

TEST_F(MediaTest, MalformedFaultRulesAreReportedOnceAndIgnored) {
  const auto image = MakeImage("a.img");
  WriteFaults(image,
              "# worn diskette\n"
              "track 1\n"
              "sector 3   # the third\n"
              "sector x\n"
              "removed-after-reads\n"
              "\n"
              "readonly please\n"
              "track 1 0\n");
  MapDrive('a', image);
  static std::uint8_t buf[18 * 512];
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(media::ReadForFileSystem(0, 3, 1, buf), media::kStatusReadError);
  EXPECT_EQ(media::ReadForFileSystem(0, 36, 1, buf), media::kStatusReadError);
  EXPECT_EQ(media::ReadForFileSystem(0, 18, 1, buf), media::kStatusOk);
  const std::string reported = ::testing::internal::GetCapturedStderr();
  for (const char* line : {":2:", ":4:", ":5:", ":7:"}) EXPECT_NE(reported.find(line), std::string::npos) << line;
  EXPECT_EQ(reported.find(":1:"), std::string::npos);
  EXPECT_EQ(reported.find(":3:"), std::string::npos);

  ::testing::internal::CaptureStderr();
  HANDLE h = Open();
  ASSERT_FALSE(Carry(Volume(h, 0x4A, 1)));
  EXPECT_EQ(Status(Bios(h, 3, 0, 0, 0, 1, 1, Address(buf))), 0) << "the malformed readonly rule is ignored";
  EXPECT_EQ(Status(Bios(h, 2, 0, 0, 0, 1, 18, Address(buf))), 0x10);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "reported once";
}

TEST(FaultRules, AFileOfGarbageIsReportedInAFewLines) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "garbage " + std::to_string(i) + "\n";
  text += "sector 7\n" + std::string(5000, 'x') + "\n";
  ::testing::internal::CaptureStderr();
  const auto rules = media::ParseFaultRules(std::string(200, 'y') + "\n" + text, "b.img.faults");
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(rules.sectors, std::set<std::uint32_t>{7}) << "the good rule among them still counts";
  EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 6) << reported;
  EXPECT_NE(reported.find("b.img.faults:1: not a fault rule, ignored: " + std::string(60, 'y') + "...\n"),
            std::string::npos)
      << reported;
  EXPECT_NE(reported.find("b.img.faults:5: not a fault rule, ignored: garbage 3\n"), std::string::npos);
  EXPECT_NE(reported.find("b.img.faults: 1997 more lines that are not fault rules, ignored\n"), std::string::npos)
      << reported;
}

TEST_F(MediaTest, FileSystemViewBesideTheDevice) {
  const auto image = MakeImage("a.img");
  WriteFaults(image, "sector 20\nremoved-after-reads 1\n");
  MapDrive('a', image);
  static std::uint8_t buf[14 * 512];

  ASSERT_EQ(media::ReadForFileSystem(0, 19, 1, buf), media::kStatusOk) << "no lock needed";
  EXPECT_EQ(buf[0], 19);
  HANDLE h = Open();
  ASSERT_FALSE(Carry(Volume(h, 0x4A, 1)));
  for (int i = 0; i < 3; ++i) {
    std::memset(buf, 0xEE, sizeof buf);
    EXPECT_EQ(media::ReadForFileSystem(0, 21, 12, buf), media::kStatusOk) << "beside the device's lock";
    EXPECT_EQ(buf[0], 21);
    EXPECT_EQ(buf[11 * 512], 32);
  }
  std::memset(buf, 0xEE, sizeof buf);
  EXPECT_EQ(media::ReadForFileSystem(0, 19, 14, buf), media::kStatusReadError);
  EXPECT_EQ(buf[0], 0xEE) << "nothing transferred";
  EXPECT_EQ(media::ReadForFileSystem(0, 2879, 1, buf), media::kStatusOk);
  EXPECT_EQ(media::ReadForFileSystem(0, 2879, 2, buf), media::kStatusSectorNotFound);
  EXPECT_EQ(media::ReadForFileSystem(0, 0xFFFFFFFF, 2, buf), media::kStatusSectorNotFound);
  EXPECT_EQ(media::ReadForFileSystem(0, 0, 0, nullptr), media::kStatusOk);
  EXPECT_EQ(media::ReadForFileSystem(5, 0, 1, buf), media::kStatusBadCommand);

  EXPECT_EQ(Status(Bios(h, 2, 0, 0, 0, 1, 1, Address(buf))), 0) << "file system reads did not count";
  EXPECT_EQ(Status(Bios(h, 2, 0, 0, 0, 1, 1, Address(buf))), 0x80);
  EXPECT_EQ(media::ReadForFileSystem(0, 0, 1, buf), media::kStatusNotReady) << "the diskette is gone";
}

TEST_F(MediaTest, DriveMapIsReadAgainOnlyWhileUnlocked) {
  static std::uint8_t buf[512];
  const auto first = MakeImage("first.img");
  const auto second = MakeImage("second.img", 720 * 1024);
  std::memset(buf, 0, sizeof buf);
  std::memcpy(buf, "SECOND", 6);
  {
    std::FILE* f = std::fopen(second.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fwrite(buf, 1, 512, f);
    std::fclose(f);
  }
  MapDrive('a', first);
  HANDLE h = Open();
  ASSERT_FALSE(Carry(Volume(h, 0x4A, 1)));
  MapDrive('a', second);
  EXPECT_EQ(media::ReadForFileSystem(0, 2000, 1, buf), media::kStatusOk) << "still the locked 1.44 MB diskette";
  ASSERT_FALSE(Carry(Volume(h, 0x6A, 1)));
  EXPECT_EQ(media::ReadForFileSystem(0, 0, 1, buf), media::kStatusOk);
  EXPECT_EQ(std::memcmp(buf, "SECOND", 6), 0);
  EXPECT_EQ(media::ReadForFileSystem(0, 2000, 1, buf), media::kStatusSectorNotFound) << "720 KB now";
  MapDrive('a', {});
  EXPECT_EQ(media::ReadForFileSystem(0, 0, 1, buf), media::kStatusNotReady);
}

}  // namespace
}  // namespace w9x::vwin32::testing
