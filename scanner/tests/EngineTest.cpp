// The engine's primitives against the values its callers rely on: the address conversions,
// FAT12 packing, marking, the order of the FAT write, and the BIOS request results.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "scanner/StatusUnit_Engine.h"
#include "scanner/StatusUnit_Fat.h"
#include "scanner/tests/DisketteImage.h"
#include "vwin32/Vwin32.h"

namespace {

// Sets the geometry fields directly, so the conversions can be tested without a diskette. The
// values stay in the engine until something else sets them.
void UseGeometry(int sectorsPerTrack, int heads, int sectorsPerFat) {
  SectorsPerTrack = static_cast<std::int16_t>(sectorsPerTrack);
  Heads = static_cast<std::int16_t>(heads);
  SectorsPerFat = static_cast<std::int16_t>(sectorsPerFat);
}

TEST(EngineConversions, LbaAndChsAgree) {
  struct Row {
    int spt, heads, lba, c, h, s;
  };
  // The rows sit on the edges: the last sector of a track, the first of the next head and of the
  // next cylinder, and the last sector of a 1.44 MB diskette. There 2879 / 18 is track 159,
  // remainder 17, which gives cylinder 79, head 1, sector 18.
  const Row rows[] = {{18, 2, 0, 0, 0, 1},  {18, 2, 17, 0, 0, 18}, {18, 2, 18, 0, 1, 1},
                      {18, 2, 33, 0, 1, 16}, {18, 2, 36, 1, 0, 1},  {18, 2, 2879, 79, 1, 18},
                      {9, 1, 9, 1, 0, 1}};
  for (const Row& r : rows) {
    UseGeometry(r.spt, r.heads, 9);
    LbaToChs(r.lba);
    EXPECT_EQ(ChsCylinder, r.c) << r.lba;
    EXPECT_EQ(ChsHead, r.h) << r.lba;
    EXPECT_EQ(ChsSector, r.s) << r.lba;
    EXPECT_EQ(ChsToLba(r.c, r.h, r.s), r.lba);
  }
}

TEST(EngineFat, Fat12PackingKeepsNeighbours) {
  std::memset(FatBuffer, 0, sizeof FatBuffer);
  FatBuffer[0] = 0xF0;
  FatBuffer[1] = FatBuffer[2] = 0xFF;
  SetFat12Entry(2, kFatBadCluster);
  EXPECT_EQ(FatBuffer[3], 0xF7);
  EXPECT_EQ(FatBuffer[4], 0x0F);
  SetFat12Entry(3, kFatBadCluster);
  EXPECT_EQ(FatBuffer[3], 0xF7);
  EXPECT_EQ(FatBuffer[4], 0x7F);
  EXPECT_EQ(FatBuffer[5], 0xFF);

  // Setting cluster 3 alone in cleared bytes shows that the low half of byte 4, which belongs to
  // cluster 2, stays 0.
  std::memset(FatBuffer + 3, 0, 3);
  SetFat12Entry(3, kFatBadCluster);
  EXPECT_EQ(FatBuffer[3], 0x00);
  EXPECT_EQ(FatBuffer[4], 0x70);
  EXPECT_EQ(FatBuffer[5], 0xFF);
}

TEST(EngineFat, MarkingOnThe144Layout) {
  UseGeometry(18, 2, 9);
  struct Row {
    int c, h, s;
    bool marked;
    int cluster;
  };
  // With 9 sectors per FAT the cluster is the logical sector less 31. Head 1, sector 16 is logical
  // sector 33 and so cluster 2; the sector before it gives 1, which is refused; the last sector,
  // 2879, gives 2848.
  const Row rows[] = {{0, 1, 16, true, 2}, {0, 1, 15, false, 0}, {0, 0, 1, false, 0}, {79, 1, 18, true, 2848}};
  for (const Row& r : rows) {
    std::memset(FatBuffer, 0, sizeof FatBuffer);
    EXPECT_EQ(MarkSectorBad(r.c, r.h, r.s), r.marked) << r.c << "/" << r.h << "/" << r.s;
    if (r.marked) {
      const int o = r.cluster * 3 / 2;
      const unsigned v = FatBuffer[o] | (FatBuffer[o + 1] << 8);
      EXPECT_EQ(r.cluster % 2 ? v >> 4 : v & 0xFFF, 0xFF7u);
    }
  }
  std::memset(FatBuffer, 0, sizeof FatBuffer);
  // The buffer's 9216 bytes hold 6144 entries of 12 bits, so 6143 is the last valid cluster; its
  // entry fills bytes 9214 and 9215.
  for (int cluster : {1, 0, -1, -100, 6144, 7000}) EXPECT_FALSE(MarkClusterBad(cluster)) << cluster;
  for (std::uint8_t b : FatBuffer) ASSERT_EQ(b, 0);
  EXPECT_TRUE(MarkClusterBad(6143));
}

TEST(EngineBios, FailedDeviceCallYieldsTheFunctionNumber) {
  VWin32Handle = INVALID_HANDLE_VALUE;
  EXPECT_EQ(BiosDisk(kBiosRead, 0, 0, 0, 1, 1, TrackBuffer), kBiosRead);
  EXPECT_EQ(BiosDisk(kBiosWrite, 0, 0, 0, 1, 1, TrackBuffer), kBiosWrite);
  EXPECT_EQ(BiosDisk(kBiosReset, 0, 0, 0, 1, 1, nullptr), kBiosReset);
  // The record still holds the reset request as it was sent: function 0 with count 1, cylinder 0
  // with sector 1, and 0 for the null buffer.
  EXPECT_EQ(DiocRegs.EAX, 0x0001u);
  EXPECT_EQ(DiocRegs.ECX, 0x0001u);
  EXPECT_EQ(DiocRegs.EBX, 0u);
  VWin32Handle = nullptr;
}

class EngineOnImage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!scanner_test::HaveTool("mformat")) GTEST_SKIP() << "mtools (mformat) is not installed";
  }
};

TEST_F(EngineOnImage, WriteFatsWritesCopyOneThenCopyTwo) {
  scanner_test::DisketteImage disk(1440);
  ASSERT_TRUE(disk.OpenAndLock());
  UseGeometry(18, 2, 9);
  // Clearing the trace after the lock leaves just the requests of WriteFats in it.
  w9x::vwin32::ClearTrace();
  ASSERT_TRUE(WriteFats());
  std::vector<std::array<int, 3>> chs;
  for (const auto& t : w9x::vwin32::Trace()) {
    // A reset in the trace would fail here, so this also proves that no write had to be repeated.
    ASSERT_EQ(t.in.reg_EAX >> 8, 0x03u);
    chs.push_back({int(t.in.reg_ECX >> 8), int(t.in.reg_EDX >> 8), int(t.in.reg_ECX & 0xFF)});
  }
  std::vector<std::array<int, 3>> expected;
  // The two FATs fill logical sectors 1 to 18. The first 17 are sectors 2 to 18 under head 0, and
  // the last one wraps to head 1, sector 1.
  for (int s = 2; s <= 18; ++s) expected.push_back({0, 0, s});
  expected.push_back({0, 1, 1});
  EXPECT_EQ(chs, expected);
}

TEST_F(EngineOnImage, WriteFatsGivesUpAfterFiveAttempts) {
  scanner_test::DisketteImage disk(1440);
  disk.SetFaults("readonly\n");
  ASSERT_TRUE(disk.OpenAndLock());
  UseGeometry(18, 2, 9);
  w9x::vwin32::ClearTrace();
  EXPECT_FALSE(WriteFats());
  int writes = 0, resets = 0;
  for (const auto& t : w9x::vwin32::Trace()) {
    const unsigned ah = t.in.reg_EAX >> 8;
    if (ah == 0x03) ++writes;
    if (ah == 0x00) ++resets;
  }
  // Five attempts are spent on the first sector of copy 1, after which neither the rest of that
  // copy nor copy 2 is tried. The fifth failure is followed by a reset too.
  EXPECT_EQ(writes, 5);
  EXPECT_EQ(resets, 5);
}

}  // namespace
