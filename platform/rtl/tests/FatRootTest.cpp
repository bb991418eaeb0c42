#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Media.h"
#include "base/tests/TempPrefix.h"
#include "rtl/CurrentDir.h"
#include "rtl/FatRoot.h"
#include "rtl/FileSearch.h"
#include "rtl/Folders.h"
#include "rtl/IoResult.h"

namespace fs = std::filesystem;

namespace {

using FatRootParseTest = w9x::rtl::testing::PrefixTest;

// A directory entry of 32 bytes: an 11-byte 8.3 name, attributes, size.
std::vector<std::uint8_t> Entry(const char (&name)[12], std::uint8_t attr, std::uint32_t size = 0) {
  std::vector<std::uint8_t> e(32, 0);
  std::copy(name, name + 11, e.begin());
  e[11] = attr;
  for (int i = 0; i < 4; ++i) e[28 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  return e;
}

TEST_F(FatRootParseTest, EntriesAsTheFileSystemSeesThem) {
  std::vector<std::uint8_t> root;
  auto add = [&](std::vector<std::uint8_t> e) { root.insert(root.end(), e.begin(), e.end()); };
  add(Entry("MYLABEL    ", 0x08));
  add(Entry("AFILE   TXT", 0x20, 1234));
  add(Entry("\x41\x00\x62\x00\x63\x00\x00\x00\xFF\xFF\xFF", 0x0F));  // a long-name fragment
  add(Entry("\xE5" "ONE    TXT", 0x20));
  add(Entry("\x05" "SIGN   TXT", 0x20));  // a name that really starts with E5h
  add(Entry("NOEXT      ", 0x02));
  add(Entry("SUBDIR     ", 0x10));
  add(Entry("\0" "FTER   TXT", 0x20));  // the end mark: nothing behind it counts
  add(Entry("LATER   TXT", 0x20));
  root.resize(14 * 512, 0);
  const auto entries = w9x::rtl::ParseRootEntries(root, 224);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"AFILE.TXT", "\xE5SIGN.TXT", "NOEXT", "SUBDIR"}));
  EXPECT_EQ(entries[0].size, 1234u);
  EXPECT_EQ(entries[2].attr, faHidden);
  EXPECT_EQ(entries[3].attr, faDirectory);
  // Only as many entries as the boot sector gives are read.
  EXPECT_EQ(w9x::rtl::ParseRootEntries(root, 2).size(), 1u);
}

TEST_F(FatRootParseTest, BootSectorsThatCannotBeFollowed) {
  std::vector<std::uint8_t> boot(512, 0);
  auto set16 = [&](int at, int v) {
    boot[at] = static_cast<std::uint8_t>(v);
    boot[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  set16(11, 512), set16(14, 1), boot[16] = 2, set16(17, 224), set16(19, 2880), set16(22, 9);
  const auto layout = w9x::rtl::ParseBootSector(boot);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->firstSector, 19u);
  EXPECT_EQ(layout->sectorCount, 14u);
  set16(19, 30);  // the root directory would lie beyond the volume
  EXPECT_FALSE(w9x::rtl::ParseBootSector(boot));
  set16(19, 2880), set16(11, 1024);
  EXPECT_FALSE(w9x::rtl::ParseBootSector(boot));
  set16(11, 512), boot[16] = 0;
  EXPECT_FALSE(w9x::rtl::ParseBootSector(boot));
  EXPECT_FALSE(w9x::rtl::ParseBootSector(std::vector<std::uint8_t>(512, 0)));
}

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Raw diskettes made by mkfs.fat and filled by mtools, searched as A:.
class RawDisketteTest : public w9x::rtl::testing::PrefixTest {
 protected:
  void SetUp() override {
    PrefixTest::SetUp();
    for (const char* tool : {"mkfs.fat", "mcopy", "mmd", "mattrib", "mdel", "mdir"})
      if (!Have(tool)) GTEST_SKIP() << tool << " is missing: scripts/setup-deps installs dosfstools and mtools";
    ::setenv("MTOOLS_SKIP_CHECK", "1", 1);
    image = prefix->Work() / "disk.img";
    std::ofstream(prefix->Work() / "data.bin") << "hello";
  }

  // Runs an mtools or mkfs command against the image; %I stands for the image, %D for the data file.
  void Run(std::string command) {
    for (auto [key, value] : {std::pair{"%I", image.string()}, {"%D", (prefix->Work() / "data.bin").string()}})
      for (std::size_t at; (at = command.find(key)) != std::string::npos;) command.replace(at, 2, "'" + value + "'");
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
  }

  // The root's names as mdir lists them (hidden ones too), upper case, sorted.
  std::vector<std::string> MdirNames() {
    const auto out = prefix->Work() / "mdir.txt";
    const std::string cmd = "mdir -a -b -i '" + image.string() + "' :: > '" + out.string() + "' 2>/dev/null";
    std::vector<std::string> names;
    if (std::system(cmd.c_str()) != 0) return names;  // mdir fails on an empty root
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("::/", 0) != 0) continue;
      std::string name = line.substr(3);
      if (!name.empty() && name.back() == '/') name.pop_back();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::toupper(ch); });
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> FoundNames(const std::string& pattern, int attr, int* result = nullptr) {
    TSearchRec f;
    std::vector<std::string> names;
    int r = FindFirst(pattern, attr, f);
    if (result) *result = r;
    for (; r == 0; r = FindNext(f)) names.push_back(f.Name);
    FindClose(f);
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path image;
};

TEST_F(RawDisketteTest, FindsWhatMdirListsAndNothingElse) {
  Run("mkfs.fat -C -n MYLABEL %I 1440");
  Run("mcopy -i %I %D ::FILE.TXT");
  Run("mcopy -i %I %D ::HIDDEN.SYS");
  Run("mattrib -i %I +h ::HIDDEN.SYS");
  Run("mmd -i %I ::SUBDIR");
  Run("mcopy -i %I %D ::GONE.TXT");
  Run("mdel -i %I ::GONE.TXT");
  prefix->MapDrive('A', image);

  const auto expected = std::vector<std::string>{"FILE.TXT", "HIDDEN.SYS", "SUBDIR"};
  ASSERT_EQ(MdirNames(), expected);
  EXPECT_EQ(FoundNames("a:\\*.*", faAnyFile), expected);
  EXPECT_EQ(FoundNames("A:\\*.*", 0), std::vector<std::string>{"FILE.TXT"});
  EXPECT_EQ(FoundNames("A:\\*.SYS", faHidden), std::vector<std::string>{"HIDDEN.SYS"});

  TSearchRec f;
  ASSERT_EQ(FindFirst("A:\\FILE.TXT", faAnyFile, f), 0);
  EXPECT_EQ(f.Size, 5);
  EXPECT_EQ(f.Attr & ~faArchive, 0);
  ASSERT_EQ(FindFirst("A:\\SUBDIR", faAnyFile, f), 0);
  EXPECT_EQ(f.Attr, faDirectory);
  FindClose(f);
  EXPECT_TRUE(FileExists("a:\\file.txt"));
  EXPECT_FALSE(FileExists("A:\\GONE.TXT"));
  EXPECT_TRUE(DirectoryExists("A:\\SUBDIR"));
  EXPECT_TRUE(DirectoryExists("A:\\"));
  int result = 0;
  FoundNames("A:\\SUBDIR\\*.*", faAnyFile, &result);
  EXPECT_EQ(result, 3);  // only the root of a raw diskette is served

  // A raw diskette's root can be the current folder; the host's working directory stays.
  const fs::path hostCwd = fs::current_path();
  ChDir("A:");
  ASSERT_EQ(IOResult(), 0);
  EXPECT_EQ(GetCurrentDir(), "A:\\");
  EXPECT_EQ(fs::current_path(), hostCwd);
  EXPECT_TRUE(FileExists("FILE.TXT"));
  ChDir("SUBDIR");
  EXPECT_EQ(IOResult(), 3);

  // The search reads beside this process's own volume lock, as the scanner needs it.
  ASSERT_TRUE(w9x::media::LockVolume(0));
  EXPECT_EQ(FoundNames("a:\\*.*", faAnyFile), expected);
  EXPECT_TRUE(w9x::media::UnlockVolume(0));
}

TEST_F(RawDisketteTest, LabelsAndDeletedEntriesAreNoFiles) {
  Run("mkfs.fat -C -n ONLYLABEL %I 1440");
  Run("mcopy -i %I %D ::DELETED.TXT");
  Run("mdel -i %I ::DELETED.TXT");
  prefix->MapDrive('A', image);
  EXPECT_TRUE(MdirNames().empty());
  int result = 0;
  EXPECT_TRUE(FoundNames("a:\\*.*", faAnyFile, &result).empty());
  EXPECT_NE(result, 0);
}

// The root is read sector by sector: an unreadable one hides only its own entries, and
// the search then ends with 21 instead of "no more files".
TEST_F(RawDisketteTest, AnUnreadableRootSectorHidesOnlyItsOwnEntries) {
  Run("mkfs.fat -C %I 1440");
  for (int i = 0; i < 20; ++i) Run("mcopy -i %I %D ::F" + std::to_string(i) + ".TXT");  // 16 a sector
  prefix->MapDrive('A', image);
  const auto fault = [&](const std::string& rules) { std::ofstream(image.string() + ".faults") << rules; };
  struct Row {
    const char* faults;
    std::size_t found;
    int first;
  };
  for (const Row& r : {Row{"", 20, 0}, Row{"sector 32\n", 20, 0}, Row{"sector 19\n", 4, 0},
                       Row{"sector 19\nsector 20\n", 0, 21}}) {
    SCOPED_TRACE(r.faults);
    fault(r.faults);
    TSearchRec f;
    int result = FindFirst("A:\\*.*", faAnyFile, f);
    EXPECT_EQ(result, r.first);
    std::size_t found = 0;
    for (; result == 0; result = FindNext(f)) ++found;
    FindClose(f);
    EXPECT_EQ(found, r.found);
    EXPECT_EQ(result, *r.faults ? 21 : 18) << "how the search ends";
  }
}

TEST_F(RawDisketteTest, DisketteThatCannotBeReadHasNoEntry) {
  int result = 0;
  FoundNames("B:\\*.*", faAnyFile, &result);
  EXPECT_EQ(result, 21);  // no diskette in B:
  {
    std::ofstream out(image, std::ios::binary);
    out << std::string(1474560, '\0');  // no boot sector
  }
  prefix->MapDrive('A', image);
  FoundNames("A:\\*.*", faAnyFile, &result);
  EXPECT_EQ(result, 21);
  EXPECT_FALSE(DirectoryExists("A:\\"));
}

}  // namespace
