// Format recognition and the logical format on images made by mformat, checked afterwards
// by fsck.fat and mdir as a user's own tools would.

#include <gtest/gtest.h>

#include "scanner/StatusUnit_Engine.h"
#include "scanner/StatusUnit_Fat.h"
#include "scanner/StatusUnit_Format.h"
#include "scanner/tests/DisketteImage.h"
#include "vwin32/Vwin32.h"

namespace {

using scanner_test::DisketteImage;

class FormatOnImage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!scanner_test::HaveTool("mformat")) GTEST_SKIP() << "mtools (mformat) is not installed";
  }
};

TEST_F(FormatOnImage, StandardSizesAreCheckedOrRefused) {
  struct Row {
    int kb;
    bool accepted;
    int cylinders, heads, spt, spf;
  };
  const Row rows[] = {{1440, true, 80, 2, 18, 9}, {1200, true, 80, 2, 15, 7}, {180, true, 40, 1, 9, 2},
                      {160, true, 40, 1, 8, 1},   {720, false, 0, 0, 0, 0},   {360, false, 0, 0, 0, 0},
                      {320, false, 0, 0, 0, 0},   {2880, false, 0, 0, 0, 0}};
  for (const Row& r : rows) {
    DisketteImage disk(r.kb);
    ASSERT_TRUE(disk.OpenAndLock()) << r.kb;
    EXPECT_EQ(RecognizeFormat(), r.accepted) << r.kb;
    if (r.accepted) {
      EXPECT_EQ(Cylinders, r.cylinders) << r.kb;
      EXPECT_EQ(Heads, r.heads) << r.kb;
      EXPECT_EQ(SectorsPerTrack, r.spt) << r.kb;
      EXPECT_EQ(SectorsPerFat, r.spf) << r.kb;
    }
  }
}

TEST_F(FormatOnImage, MediaTypeRequestCarriesTheGeometry) {
  DisketteImage disk(1440);
  ASSERT_TRUE(disk.OpenAndLock());
  w9x::vwin32::ClearTrace();
  ASSERT_TRUE(RecognizeFormat());
  EXPECT_EQ(MediaByte, 0xF0);
  const auto& last = w9x::vwin32::Trace().back();
  EXPECT_EQ(last.in.reg_EAX, 0x1800u);
  EXPECT_EQ(last.in.reg_ECX, 0x4F12u);
  EXPECT_EQ(last.in.reg_EDX, 0u);
  EXPECT_EQ(last.in.reg_EBX, 0u);
}

TEST_F(FormatOnImage, BadParameterBlocksAreNotRecognised) {
  struct Row {
    const char* what;
    int offset;
    std::vector<std::uint8_t> bytes;
  };
  const Row rows[] = {{"0 heads", 26, {0, 0}},           {"3 heads", 26, {3, 0}},
                      {"0 sectors per track", 24, {0, 0}}, {"37 sectors per track", 24, {37, 0}},
                      {"19 sectors per FAT", 22, {19, 0}}, {"1024 bytes per sector", 11, {0, 4}},
                      {"0 sectors", 19, {0, 0}},           {"101 cylinders", 19, {0x64, 0x0E}}};
  for (const Row& r : rows) {
    DisketteImage disk(1440);
    disk.PatchBootSector(r.offset, r.bytes);
    ASSERT_TRUE(disk.OpenAndLock());
    EXPECT_FALSE(RecognizeFormat()) << r.what;
  }
}

TEST_F(FormatOnImage, UnreadableBootSectorCostsSixReadsAndSixResets) {
  DisketteImage disk(1440);
  disk.SetFaults("sector 0\n");
  ASSERT_TRUE(disk.OpenAndLock());
  w9x::vwin32::ClearTrace();
  EXPECT_FALSE(RecognizeFormat());
  int reads = 0, resets = 0;
  for (const auto& t : w9x::vwin32::Trace()) {
    const unsigned ah = t.in.reg_EAX >> 8;
    reads += ah == 0x02;
    resets += ah == 0x00;
    if (ah == 0x00) {
      EXPECT_EQ(t.in.reg_EAX & 0xFF, 1u);
      EXPECT_EQ(t.in.reg_ECX, 1u);
      EXPECT_EQ(t.in.reg_EBX, 0u);
    }
  }
  EXPECT_EQ(reads, 6);
  EXPECT_EQ(resets, 6);
}

TEST_F(FormatOnImage, QuickFormatLeavesAnEmptySoundVolume) {
  DisketteImage disk(1440);
  disk.AddFile("README.TXT", "hello");
  disk.PatchBootSector(28, {5, 0});  // hidden sectors, low word
  ASSERT_TRUE(disk.OpenAndLock());
  ASSERT_TRUE(RecognizeFormat());
  EXPECT_TRUE(DiskHasFiles());
  w9x::vwin32::ClearTrace();
  ASSERT_TRUE(QuickFormat());
  disk.UnlockAndClose();

  std::vector<int> written;
  for (const auto& t : w9x::vwin32::Trace()) {
    if ((t.in.reg_EAX >> 8) != 0x03) continue;
    const int c = t.in.reg_ECX >> 8, h = t.in.reg_EDX >> 8, s = t.in.reg_ECX & 0xFF;
    written.push_back((c * 2 + h) * 18 + s - 1);
  }
  std::vector<int> expected{0};
  for (int lba = 1; lba <= 32; ++lba) expected.push_back(lba);
  EXPECT_EQ(written, expected);

  const auto bytes = disk.Bytes();
  EXPECT_EQ(bytes[28], 0);
  EXPECT_EQ(bytes[13], 1);
  EXPECT_EQ(bytes[17], 0xE0);
  if (scanner_test::HaveTool("fsck.fat")) {
    EXPECT_EQ(scanner_test::Run("fsck.fat -n " + disk.Quoted() + " >/dev/null 2>&1"), 0);
  }
  EXPECT_EQ(scanner_test::Capture("mdir -i " + disk.Quoted() + " -b :: 2>/dev/null"), "");
  ASSERT_TRUE(disk.OpenAndLock());
  EXPECT_FALSE(DiskHasFiles());
}

TEST_F(FormatOnImage, WriteProtectedDiskIsNotFormatted) {
  DisketteImage disk(1440);
  disk.AddFile("KEEP.TXT", "keep");
  const auto before = disk.Bytes();
  disk.SetFaults("readonly\n");
  ASSERT_TRUE(disk.OpenAndLock());
  ASSERT_TRUE(RecognizeFormat());
  w9x::vwin32::ClearTrace();
  EXPECT_FALSE(QuickFormat());
  for (const auto& t : w9x::vwin32::Trace()) {
    if ((t.in.reg_EAX >> 8) == 0x03) {
      EXPECT_EQ(t.in.reg_ECX, 1u) << "only the boot sector is tried";
    }
  }
  EXPECT_EQ(disk.Bytes(), before);
}

}  // namespace
