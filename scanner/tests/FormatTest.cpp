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

// Skips its tests where mformat is missing, since each test builds its diskette images with that
// tool. The engine's geometry, drive number and trace are module state shared by the tests, so a
// test clears the trace just before the calls it counts and puts back a drive number it changed.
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
  // Acceptance depends on the forced layout of one sector a cluster. 1.44 MB gives 2880 - 1 - 18 -
  // 14 = 2847 clusters, and 3 * 2849 = 8547 stays within the 1024 * 9 = 9216 its FAT allows. 2.88
  // MB has 5760 sectors, so it passes 4084 clusters whatever FAT size is accepted. The zeros in
  // refused rows are never compared.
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
  // The media type request is the last thing RecognizeFormat does, and only on success, so the
  // assertion above must hold before the newest trace entry can be taken for it.
  const auto& last = w9x::vwin32::Trace().back();
  EXPECT_EQ(last.in.reg_EAX, 0x1800u);
  // The highest cylinder goes in the high byte and the sectors per track in the low one: 79 * 256
  // + 18 = 0x4F12.
  EXPECT_EQ(last.in.reg_ECX, 0x4F12u);
  EXPECT_EQ(last.in.reg_EDX, 0u);
  EXPECT_EQ(last.in.reg_EBX, 0u);
}

// Fields patched into a 1.44 MB boot sector, one row each. Where a row would also fail the
// FAT's capacity, it is made on a geometry that passes it, so that the row shows its own test.
TEST_F(FormatOnImage, ParameterBlocksOutsideTheAcceptedRangesAreNotRecognised) {
  struct Patch {
    int offset;
    std::vector<std::uint8_t> bytes;
  };
  struct Row {
    const char* what;
    std::vector<Patch> patches;
    bool accepted;
    int cylinders;
    std::uintmax_t imageBytes = 0;  // the image cut to this size; 0 keeps 1.44 MB
  };
  // One head and one sector a track make the sector count equal the cylinder count. With 18
  // sectors a FAT, 100 sectors still leave 100 - 1 - 36 - 14 = 49 clusters, so the layout test
  // passes and the cylinder limit or the last-sector read decides.
  const Patch oneSectorTracksOneHead[] = {{24, {1, 0}}, {26, {1, 0}}, {22, {18, 0}}};
  auto onSmallTracks = [&](std::vector<Patch> more) {
    std::vector<Patch> all(std::begin(oneSectorTracksOneHead), std::end(oneSectorTracksOneHead));
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // Two-byte values are stored low byte first: {0x3F, 0x0B} is 0x0B3F = 2879, and 2879 / 36 rounds
  // down to 79 cylinders. The rows with 0 heads or 0 sectors per track must be refused before that
  // division, whose divisor they would make zero. 7272 / 72 is 101, one cylinder too many.
  const Row rows[] = {
      {"0 heads", {{26, {0, 0}}}, false, 0},
      {"3 heads", {{26, {3, 0}}}, false, 0},
      {"0 sectors per track", {{24, {0, 0}}}, false, 0},
      {"37 sectors per track", {{24, {37, 0}}}, false, 0},
      {"0 sectors per FAT", {{22, {0, 0}}}, false, 0},
      {"19 sectors per FAT", {{22, {19, 0}}}, false, 0},
      {"1024 bytes per sector", {{11, {0, 4}}}, false, 0},
      {"0 sectors", {{19, {0, 0}}}, false, 0},
      {"2879 sectors", {{19, {0x3F, 0x0B}}}, true, 79},
      // A diskette of 100 one-sector tracks: its size is no standard one, so its own boot
      // sector gives its geometry.
      {"100 cylinders of one sector", onSmallTracks({{19, {100, 0}}}), true, 100, 100 * 512},
      {"101 cylinders of one sector", onSmallTracks({{19, {101, 0}}}), false, 0, 101 * 512},
      {"100 cylinders of one sector on a 1.44 MB diskette", onSmallTracks({{19, {100, 0}}}), false, 0},
      {"7272 sectors on 36 sectors and 2 heads", {{24, {36, 0}}, {19, {0x68, 0x1C}}}, false, 0},
  };
  for (const Row& r : rows) {
    DisketteImage disk(1440);
    for (const Patch& p : r.patches) disk.PatchBootSector(p.offset, p.bytes);
    // Cutting the file keeps the patched boot sector, which is its first 512 bytes.
    if (r.imageBytes) std::filesystem::resize_file(disk.Path(), r.imageBytes);
    ASSERT_TRUE(disk.OpenAndLock());
    EXPECT_EQ(RecognizeFormat(), r.accepted) << r.what;
    if (r.accepted) {
      EXPECT_EQ(Cylinders, r.cylinders) << r.what;
    }
  }
}

// The forced layout (1 reserved sector, 2 FATs of the diskette's own size, 14 root sectors,
// 1 sector a cluster) must give a volume FAT12 can describe, on the diskette itself.
TEST_F(FormatOnImage, OnlyLayoutsFat12CanDescribeAreRecognised) {
  struct Row {
    const char* what;
    int kb;
    std::vector<std::pair<int, std::vector<std::uint8_t>>> patches;
    const char* faults;
    bool accepted;
  };
  // The cluster count is the total less 1, both FATs and 14. 0x101B = 4123 sectors with 12 a FAT
  // leave 4084, and one more sector crosses the limit though the FAT still has room for it. 3600
  // sectors pass as exactly 100 cylinders and fit their FAT, so only the read of sector 3599,
  // which the diskette lacks, refuses them.
  const Row rows[] = {
      {"2.88 MB with 17 sectors a FAT: 5711 clusters", 2880, {{22, {17, 0}}}, "", false},
      {"4084 clusters, the most FAT12 has", 2880, {{22, {12, 0}}, {19, {0x1B, 0x10}}}, "", true},
      {"4085 clusters", 2880, {{22, {12, 0}}, {19, {0x1C, 0x10}}}, "", false},
      {"8 sectors in all: FATs and root past the end", 160, {{19, {8, 0}}}, "", false},
      {"17 sectors: no data cluster", 160, {{19, {17, 0}}}, "", false},
      {"18 sectors: one data cluster", 160, {{19, {18, 0}}}, "", true},
      {"1.44 MB claiming 3600 sectors", 1440, {{19, {0x10, 0x0E}}, {22, {12, 0}}}, "", false},
      {"1.44 MB whose last sector is unreadable", 1440, {}, "sector 2879\n", true},
  };
  for (const Row& r : rows) {
    DisketteImage disk(r.kb);
    for (const auto& [offset, bytes] : r.patches) disk.PatchBootSector(offset, bytes);
    disk.SetFaults(r.faults);
    const auto before = disk.Bytes();
    ASSERT_TRUE(disk.OpenAndLock()) << r.what;
    w9x::vwin32::ClearTrace();
    EXPECT_EQ(RecognizeFormat(), r.accepted) << r.what;
    // The BIOS function number is the second byte of EAX, so this proves no write was even
    // attempted, which comparing the image afterwards could not show.
    for (const auto& t : w9x::vwin32::Trace()) EXPECT_NE(t.in.reg_EAX >> 8, 0x03u) << r.what << ": a write";
    disk.UnlockAndClose();
    EXPECT_TRUE(disk.Bytes() == before) << r.what;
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
    // A reset transfers nothing, so its buffer register is 0, while the count and sector stay at
    // 1.
    if (ah == 0x00) {
      EXPECT_EQ(t.in.reg_EAX & 0xFF, 1u);
      EXPECT_EQ(t.in.reg_ECX, 1u);
      EXPECT_EQ(t.in.reg_EDX, 0u);
      EXPECT_EQ(t.in.reg_EBX, 0u);
    }
  }
  EXPECT_EQ(reads, 6);
  // The sixth failure is followed by a reset too, so resets equal reads.
  EXPECT_EQ(resets, 6);
}

TEST_F(FormatOnImage, QuickFormatLeavesAnEmptySoundVolume) {
  DisketteImage disk(1440);
  disk.AddFile("README.TXT", "hello");
  disk.PatchBootSector(28, {5, 0});  // hidden sectors, low word
  const auto image = disk.Bytes();
  const std::vector<std::uint8_t> bootBefore(image.begin(), image.begin() + 512);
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
    // Turns cylinder, head and sector back into a logical sector for 2 heads and 18 sectors a
    // track. Sectors count from 1, hence the - 1: cylinder 0, head 1, sector 1 is sector 18.
    written.push_back((c * 2 + h) * 18 + s - 1);
  }
  std::vector<int> expected{0};
  // After the boot sector come FAT copy 1 in sectors 1 to 9, copy 2 in 10 to 18 and the root in 19
  // to 32. Comparing whole lists also pins the order and rules out repeated writes.
  for (int lba = 1; lba <= 32; ++lba) expected.push_back(lba);
  EXPECT_EQ(written, expected);

  // A standard parameter block keeps every byte but the low word of the hidden sectors.
  const auto bytes = disk.Bytes();
  std::vector<std::uint8_t> bootAfter(bytes.begin(), bytes.begin() + 512);
  EXPECT_EQ(bootAfter[28], 0);
  // Putting the patched value back lets one comparison cover the other 511 bytes.
  bootAfter[28] = 5;
  EXPECT_TRUE(bootAfter == bootBefore);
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
  int writes = 0, resets = 0;
  for (const auto& t : w9x::vwin32::Trace()) {
    if ((t.in.reg_EAX >> 8) == 0x03) {
      ++writes;
      // Cylinder 0, sector 1 gives 1 here; a first FAT sector would give 2. QuickFormat must stop
      // when the boot sector cannot be written, before it touches a FAT.
      EXPECT_EQ(t.in.reg_ECX, 1u) << "only the boot sector is tried";
    }
    resets += (t.in.reg_EAX >> 8) == 0x00;
  }
  EXPECT_EQ(writes, 6);
  // Reading the boot sector succeeds at once, so all six resets belong to the failed writes.
  EXPECT_EQ(resets, 6);
  EXPECT_EQ(disk.Bytes(), before);
}

// Every kind of root entry counts, except the volume label, which a file search never lists.
TEST_F(FormatOnImage, DiskHasFilesForAnyEntryOfTheRoot) {
  if (!scanner_test::HaveTool("mmd") || !scanner_test::HaveTool("mattrib")) GTEST_SKIP() << "mtools";
  struct Row {
    const char* what;
    const char* command;  // run on the image, "" for none
    bool files;
  };
  const Row rows[] = {{"an empty root", "", false},
                      {"a subdirectory", "mmd -i %s ::SUB", true},
                      {"a hidden file", "mattrib -i %s +h ::ONE.TXT", true},
                      {"a system file", "mattrib -i %s +s ::ONE.TXT", true},
                      {"a volume label", "mlabel -i %s ::FLOPPY", false}};
  for (const Row& r : rows) {
    for (char drive : {'a', 'b'}) {
      DisketteImage disk(1440, drive);
      std::string command = r.command;
      if (command.find("+h") != std::string::npos || command.find("+s") != std::string::npos) {
        disk.AddFile("ONE.TXT", "one");
      }
      if (!command.empty()) {
        command.replace(command.find("%s"), 2, disk.Quoted());
        ASSERT_EQ(scanner_test::Run(command + " 2>/dev/null"), 0) << command;
      }
      // Must precede OpenAndLock, which locks drive DriveIndex + 1; DiskHasFiles picks its drive
      // letter from the same variable.
      DriveIndex = drive == 'a' ? 0 : 1;
      ASSERT_TRUE(disk.OpenAndLock());
      ASSERT_TRUE(RecognizeFormat());
      EXPECT_EQ(DiskHasFiles(), r.files) << r.what << " in drive " << drive;
      disk.UnlockAndClose();
    }
  }
  // The variable outlives this test, and the others rely on drive A:.
  DriveIndex = 0;
}

// A search that cannot read the whole root, or cannot follow the parameter block to it,
// cannot show the diskette empty: the answer is "may hold files", so the user is asked.
TEST_F(FormatOnImage, DiskHasFilesWhenTheRootCannotBeSearchedWhole) {
  struct Row {
    const char* what;
    bool withFile;
    const char* faults;
    int offset;  // a byte patched into the boot sector, -1 for none
    std::vector<std::uint8_t> bytes;
    bool files;
  };
  // On 1.44 MB the root fills sectors 19 to 32 and data starts at 33, so a fault in sector 40 does
  // not hinder the search. Bytes 17 and 18 hold the root entry count: 0xFFF0 = 65520 entries of 32
  // bytes need 4095 sectors, more than the diskette's 2880.
  const Row rows[] = {
      {"a file and the last root sector unreadable", true, "sector 32\n", -1, {}, true},
      {"no file and the last root sector unreadable", false, "sector 32\n", -1, {}, true},
      {"the first root sector unreadable", true, "sector 19\n", -1, {}, true},
      {"a data sector unreadable", false, "sector 40\n", -1, {}, false},
      {"no FAT in the parameter block", false, "", 16, {0}, true},
      {"a root directory beyond the volume", false, "", 17, {0xF0, 0xFF}, true},
  };
  for (const Row& r : rows) {
    DisketteImage disk(1440);
    if (r.withFile) disk.AddFile("README.TXT", "keep me");
    if (r.offset >= 0) disk.PatchBootSector(r.offset, r.bytes);
    disk.SetFaults(r.faults);
    ASSERT_TRUE(disk.OpenAndLock()) << r.what;
    // Still succeeds in every row, because recognition reads just the boot sector and the volume's
    // last sector and looks at neither the FAT count nor the root entry count.
    ASSERT_TRUE(RecognizeFormat()) << r.what;
    EXPECT_EQ(DiskHasFiles(), r.files) << r.what;
    disk.UnlockAndClose();
  }
}

}  // namespace
