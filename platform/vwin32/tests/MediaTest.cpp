// The media below the device, seen beside it: a malformed fault file, the file system's view
// beside the device's lock, and the drive map read again between checks.

#include <cstdio>
#include <cstring>
#include <string>

#include "DisketteFixture.h"
#include "base/Media.h"

namespace w9x::vwin32::testing {
namespace {

// Checks how the file system's reads through media:: and a client's BIOS requests through the
// device share one diskette. Each test builds images, maps them to drive A: and then alternates
// the two paths. Drive 0 in the media calls is DOS drive 1 in the volume lock requests. The fault
// rules and the drive map hold state between calls, so the order of the reads and locks inside a
// test matters.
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
  // Logical sector 36 is cylinder 1, head 0: (1 * 2 + 0) * 18. It proves that the valid last rule
  // still applies after the malformed ones.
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
  // Eighteen sectors from sector 1 cover logical sectors 0 to 17, which include the bad sector 3.
  EXPECT_EQ(Status(Bios(h, 2, 0, 0, 0, 1, 18, Address(buf))), 0x10);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "reported once";
}

TEST_F(MediaTest, FileSystemViewBesideTheDevice) {
  const auto image = MakeImage("a.img");
  WriteFaults(image, "sector 20\nremoved-after-reads 1\n");
  MapDrive('a', image);
  // Static because Bios takes a 32-bit buffer address, and sized for the largest request below, 14
  // sectors.
  static std::uint8_t buf[14 * 512];

  ASSERT_EQ(media::ReadForFileSystem(0, 19, 1, buf), media::kStatusOk) << "no lock needed";
  EXPECT_EQ(buf[0], 19);
  HANDLE h = Open();
  ASSERT_FALSE(Carry(Volume(h, 0x4A, 1)));
  // Three passes are more than the one read the removal rule allows, so counting them would make
  // the first BIOS read below fail.
  for (int i = 0; i < 3; ++i) {
    std::memset(buf, 0xEE, sizeof buf);
    EXPECT_EQ(media::ReadForFileSystem(0, 21, 12, buf), media::kStatusOk) << "beside the device's lock";
    EXPECT_EQ(buf[0], 21);
    // The twelfth sector read is 21 + 11 = 32.
    EXPECT_EQ(buf[11 * 512], 32);
  }
  std::memset(buf, 0xEE, sizeof buf);
  // Sectors 19 to 32 include the bad sector 20, although 19 itself is readable.
  EXPECT_EQ(media::ReadForFileSystem(0, 19, 14, buf), media::kStatusReadError);
  EXPECT_EQ(buf[0], 0xEE) << "nothing transferred";
  // 1474560 / 512 gives 2880 sectors, so 2879 is the last one.
  EXPECT_EQ(media::ReadForFileSystem(0, 2879, 1, buf), media::kStatusOk);
  EXPECT_EQ(media::ReadForFileSystem(0, 2879, 2, buf), media::kStatusSectorNotFound);
  // In 32 bits this start plus 2 wraps round to 1, which must not pass as a range inside the
  // image.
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
  // 720 KB is 1440 sectors, so sector 2000 exists only on the first image and tells the two apart.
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
  // Remapped while the lock is held, so the change must not show until the unlock.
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
