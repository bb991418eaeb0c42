// A host block device as the diskette: a loop device over an image, where the machine lets
// this test make one (root, losetup, free loop devices).

#include <unistd.h>

#include <cstring>
#include <fstream>

#include "DisketteFixture.h"

namespace w9x::vwin32::testing {
namespace {

alignas(16) std::uint8_t gTrack[18 * 512];

class BlockDeviceTest : public DisketteTest {
 protected:
  // The device first, so that nothing holds the loop device; the mount point and the loop
  // device before the test's folder, which holds the mount point and the image.
  void TearDown() override {
    ReleaseDevice();
    if (!mountPoint_.empty()) RunProgram({"umount", mountPoint_.string()});
    if (!loop_.empty()) RunProgram({"losetup", "-d", loop_});
    DisketteTest::TearDown();
  }

  // Attaches `image` to a free loop device and maps A: to it; false (after GTEST_SKIP)
  // when the machine does not allow it.
  bool Attach(const std::filesystem::path& image, bool readOnly = false) {
    if (geteuid() != 0) {
      skip_ = "loop devices need root; block device tests skipped";
      return false;
    }
    std::vector<std::string> argv = {"losetup", "-f", "--show"};
    if (readOnly) argv.push_back("-r");
    argv.push_back(image.string());
    std::string out;
    if (RunProgram(argv, &out) != 0 || out.empty()) {
      skip_ = "no loop device could be attached (losetup -f failed); block device tests skipped";
      return false;
    }
    loop_ = out.substr(0, out.find('\n'));
    MapDrive('a', loop_);
    return true;
  }

  std::string skip_;
  std::string loop_;
  std::filesystem::path mountPoint_;
};

#define ATTACH_OR_SKIP(...)                     \
  if (!Attach(__VA_ARGS__)) GTEST_SKIP() << skip_

TEST_F(BlockDeviceTest, ReadAndWrittenThroughTheDevice) {
  const auto image = MakeImage("loop.img");
  ATTACH_OR_SKIP(image);
  HANDLE h = Open();
  ASSERT_FALSE(Carry(Volume(h, 0x4A, 1)));

  ASSERT_EQ(Status(Bios(h, 2, 0, 2, 1, 1, 18, Address(gTrack))), 0);
  EXPECT_EQ(gTrack[0], 90);
  EXPECT_EQ(gTrack[17 * 512], 107);
  std::memset(gTrack, 'B', sizeof gTrack);
  ASSERT_EQ(Status(Bios(h, 3, 0, 10, 0, 1, 18, Address(gTrack))), 0);
  std::memset(gTrack, 0, sizeof gTrack);
  ASSERT_EQ(Status(Bios(h, 2, 0, 10, 0, 1, 18, Address(gTrack))), 0);
  EXPECT_EQ(gTrack[0], 'B');
  EXPECT_EQ(Status(Bios(h, 2, 0, 80, 0, 1, 1, Address(gTrack))), 0x04);

  std::string out;
  EXPECT_EQ(RunProgram({VWIN32_LOCK_HELPER, "try"}, &out), 1) << "another process is refused: " << out;
  ASSERT_FALSE(Carry(Volume(h, 0x6A, 1)));
  EXPECT_EQ(RunProgram({VWIN32_LOCK_HELPER, "try"}, &out), 0) << out;

  std::ifstream in(image, std::ios::binary);
  in.seekg(360 * 512);
  std::string track(sizeof gTrack, '\0');
  in.read(track.data(), static_cast<std::streamsize>(track.size()));
  EXPECT_EQ(track, std::string(sizeof gTrack, 'B')) << "the write reached the image behind the device";
}

TEST_F(BlockDeviceTest, ReadOnlyDeviceIsWriteProtected) {
  ATTACH_OR_SKIP(MakeImage("loop.img"), true);
  HANDLE h = Open();
  ASSERT_FALSE(Carry(Volume(h, 0x4A, 1)));
  EXPECT_EQ(Status(Bios(h, 2, 0, 0, 0, 1, 18, Address(gTrack))), 0);
  EXPECT_EQ(Status(Bios(h, 3, 0, 0, 0, 1, 1, Address(gTrack))), 0x03);
}

TEST_F(BlockDeviceTest, MountedDeviceRefusesTheLock) {
  const auto image = dir_ / "mounted.img";
  // Any file system the kernel can mount will do; FAT first, ext2 where vfat is missing.
  ATTACH_OR_SKIP(MakeImage("mounted.img"));
  mountPoint_ = dir_ / "mnt";
  std::filesystem::create_directory(mountPoint_);
  bool mounted = false;
  for (const auto& [mkfs, type] : {std::pair{std::vector<std::string>{"mkfs.fat", loop_}, "vfat"},
                                   std::pair{std::vector<std::string>{"mkfs.ext2", "-q", "-F", loop_}, "ext2"}}) {
    if (RunProgram(mkfs) == 0 && RunProgram({"mount", "-t", type, loop_, mountPoint_.string()}) == 0) {
      mounted = true;
      break;
    }
  }
  if (!mounted) {
    mountPoint_.clear();
    GTEST_SKIP() << "neither vfat nor ext2 could be mounted on " << loop_ << "; mounted device test skipped";
  }
  HANDLE h = Open();
  const auto r = Volume(h, 0x4A, 1);
  EXPECT_TRUE(Carry(r)) << "a mounted device must not be locked";
  EXPECT_EQ(LOWORD(r.reg_EAX), 0x0005);
  EXPECT_EQ(Status(Bios(h, 2, 0, 0, 0, 1, 1, Address(gTrack))), 0xAA);
}

}  // namespace
}  // namespace w9x::vwin32::testing
