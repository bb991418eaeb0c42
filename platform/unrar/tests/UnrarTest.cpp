// The four calls on fixtures of both formats written by the store-only writer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "RarWriter.h"
#include "UnrarSupport.h"
#include "unrar/Catalogue.h"
#include "unrar/Unrar.h"
#include "unrar/UnrarCache.h"

namespace fs = std::filesystem;
using namespace w9x::unrar::testing;

namespace {

// Each parameterised test builds a small archive in a temporary folder, runs it through the open,
// read, process and close calls, and compares the answers and the files on disk with fixed
// expectations. Tests that need header fields or an exact target name make the calls themselves;
// the others go through ScanArchive. The fixture's tests run once per RarFormat and write names
// with backslashes, which Make adapts to the format. A separate plain test covers archives that
// cannot be opened.
class UnrarTest : public ::testing::TestWithParam<RarFormat> {
 protected:
  // The cache outlives a single test, so it is emptied first; otherwise a result could depend on
  // what ran before.
  void SetUp() override { w9x::unrar::ClearCache(); }

  // Stored names are written with '\' in RAR 4 and '/' in RAR 5, as the real tools do.
  std::string Stored(std::string name) const {
    // For RAR 5, "sub\dir\a.txt" is stored as "sub/dir/a.txt". The tests still expect backslashes
    // in reported names, so the conversion on reading is checked too.
    if (GetParam() == RarFormat::Rar5)
      for (char& c : name)
        if (c == '\\') c = '/';
    return name;
  }
  fs::path Make(const std::vector<RarItem>& items, bool solid = false) {
    // The counter gives a0.rar, a1.rar and so on, so a second archive in one test does not
    // overwrite the first.
    fs::path p = tmp_.path() / ("a" + std::to_string(count_++) + ".rar");
    std::vector<RarItem> stored = items;
    for (RarItem& item : stored) item.name = Stored(item.name);
    EXPECT_TRUE(WriteBytes(p, WriteRar(GetParam(), stored, solid)));
    return p;
  }
  // The folder is not created here. Tests that need something in it beforehand create it; in the
  // others extraction has to make it.
  fs::path Dest() const { return tmp_.path() / "dest"; }

  TempDir tmp_;
  int count_ = 0;
};

RarItem File(std::string name, std::string data) {
  RarItem item;
  item.name = std::move(name);
  item.data = std::move(data);
  return item;
}

RarItem Folder(std::string name) {
  RarItem item;
  item.name = std::move(name);
  item.dir = true;
  // 0x10 is the Windows directory attribute, which fits the default host 2. The data stays empty,
  // so the header's size is 0.
  item.attr = 0x10;
  return item;
}

TEST_P(UnrarTest, HeadersComeInOrderWithBackslashesAndFolders) {
  fs::path arc = Make({File("readme.txt", "hello"), File("sub\\dir\\a.txt", "inner"),
                       Folder("sub\\dir"), Folder("sub"), File("README.TXT", "upper")});
  RAROpenArchiveData open{};
  std::string name = arc.string();
  open.ArcName = name.data();
  open.OpenMode = RAR_OM_LIST;
  HANDLE h = RAROpenArchive(&open);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(open.OpenResult, 0u);
  RARHeaderData hd{};
  struct Want {
    const char* name;
    unsigned size;
    bool dir;
  } want[] = {{"readme.txt", 5, false}, {"sub\\dir\\a.txt", 5, false}, {"sub\\dir", 0, true},
              {"sub", 0, true}, {"README.TXT", 5, false}};
  for (const Want& w : want) {
    // Stops at the first failed read, because hd would otherwise still hold the previous header.
    ASSERT_EQ(RARReadHeader(h, &hd), 0) << w.name;
    EXPECT_STREQ(hd.FileName, w.name);
    EXPECT_STREQ(hd.ArcName, name.c_str());
    EXPECT_EQ(hd.UnpSize, w.size);
    // All three bits together mark a folder. A file may have some of them set, so the mask is
    // compared as a whole.
    EXPECT_EQ((hd.Flags & 0xE0) == 0xE0, w.dir) << w.name;
    EXPECT_EQ(RARProcessFile(h, RAR_SKIP, nullptr, nullptr), 0);
  }
  // hd still holds the last entry, README.TXT, so this must come before the reads past the end.
  EXPECT_EQ(hd.FileCRC, w9x::unrar::Crc32("upper", 5));
  EXPECT_EQ(RARReadHeader(h, &hd), ERAR_END_ARCHIVE);
  // Reading again after the end must give the same answer, not an error or a restart.
  EXPECT_EQ(RARReadHeader(h, &hd), ERAR_END_ARCHIVE);
  EXPECT_EQ(RARCloseArchive(h), 0);
}

TEST_P(UnrarTest, ExtractsTheWantedFileBelowTheDestinationWithItsFolders) {
  fs::path arc = Make({File("readme.txt", "hello"), File("sub\\dir\\a.txt", "inner"),
                       File("README.TXT", "upper")});
  Scan scan = ScanArchive(arc, "sub\\dir\\a.txt", RAR_EXTRACT, Dest());
  ASSERT_EQ(scan.openResult, 0);
  // Skipped entries answer 0 as well, so three zeros do not mean three files; the folder listing
  // below shows that one was written.
  EXPECT_EQ(scan.results, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(scan.endCode, ERAR_END_ARCHIVE);
  EXPECT_EQ(FilesBelow(Dest()), std::vector<std::string>{"sub/dir/a.txt"});
  EXPECT_EQ(ReadBytes(Dest() / "sub/dir/a.txt"), "inner");

  // Letter case counts: the upper-case name is another file.
  ScanArchive(arc, "README.TXT", RAR_EXTRACT, Dest());
  EXPECT_EQ(ReadBytes(Dest() / "README.TXT"), "upper");
  // Holds only where the host's file system tells upper from lower case.
  EXPECT_FALSE(fs::exists(Dest() / "readme.txt"));
}

TEST_P(UnrarTest, TwoEntriesOfOneNameAreBothExtractedAndReplaceTheExistingFile) {
  fs::create_directories(Dest());
  WriteBytes(Dest() / "dup.txt", "old contents, longer than the new");
  fs::path arc = Make({File("dup.txt", "first"), File("other.txt", "x"), File("dup.txt", "second")});
  Scan scan = ScanArchive(arc, "dup.txt", RAR_EXTRACT, Dest());
  EXPECT_EQ(scan.results, (std::vector<int>{0, 0, 0}));
  // Both "dup.txt" entries match, so the later one wins. The old text is longer than "second", so
  // overwriting without truncating would leave a tail and fail here.
  EXPECT_EQ(ReadBytes(Dest() / "dup.txt"), "second");
  EXPECT_EQ(FilesBelow(Dest()), std::vector<std::string>{"dup.txt"});
}

TEST_P(UnrarTest, FolderEntryCreatesItsFolder) {
  fs::path arc = Make({Folder("empty\\inner")});
  Scan scan = ScanArchive(arc, "", RAR_EXTRACT, Dest());
  EXPECT_EQ(scan.results, std::vector<int>{0});
  // "empty" has no entry of its own, so the missing parent must be created as well.
  EXPECT_TRUE(fs::is_directory(Dest() / "empty" / "inner"));
}

TEST_P(UnrarTest, NamesThatLeaveTheDestinationAreRefusedAndNothingIsWritten) {
  // Covers climbing out directly and through a subfolder, absolute paths with either separator,
  // drive letters with and without a separator, and names that resolve to the destination itself
  // or its parent.
  const char* names[] = {"..\\evil.txt",  "sub\\..\\..\\evil.txt", "\\abs.txt", "/abs.txt",
                         "C:\\evil.txt", "C:evil.txt",            "..",        "sub\\.."};
  for (const char* name : names) {
    TempDir area;
    fs::path dest = area.path() / "dest";
    fs::path arc = tmp_.path() / "t.rar";
    // Written as stored, whatever the format's usual separator.
    WriteBytes(arc, WriteRar(GetParam(), {File(name, "evil")}));
    Scan scan = ScanArchive(arc, "", RAR_EXTRACT, dest);
    ASSERT_EQ(scan.results.size(), 1u) << name;
    EXPECT_NE(scan.results[0], 0) << name;
    // Searches the whole area and not just dest, since climbing one level would put the file
    // beside dest.
    EXPECT_EQ(FilesBelow(area.path()), std::vector<std::string>{}) << name;
  }
}

TEST_P(UnrarTest, LinksInTheArchiveOrTheDestinationAreNotFollowed) {
  TempDir area;
  fs::path dest = area.path() / "dest";
  fs::create_directories(dest);
  fs::create_directories(area.path() / "outside");
  // "link\x.txt" would land in "outside" if extraction wrote through this existing link.
  fs::create_directory_symlink(area.path() / "outside", dest / "link");
  RarItem link = File("up", "..");
  link.hostOS = 3;
  // Octal: 0120000 is the Unix symbolic link type and 0777 the permissions. Host 3 makes the value
  // count as a Unix mode, and the entry's data ".." is the link's target.
  link.attr = 0120777;  // a symbolic link to ".."
  fs::path arc = Make({File("link\\x.txt", "through"), link, File("up\\y.txt", "below")});
  Scan scan = ScanArchive(arc, "", RAR_EXTRACT, dest);
  ASSERT_EQ(scan.results.size(), 3u);
  EXPECT_NE(scan.results[0], 0);
  EXPECT_NE(scan.results[1], 0);
  EXPECT_EQ(scan.results[2], 0);  // a real folder "up" inside the destination
  EXPECT_TRUE(fs::is_empty(area.path() / "outside"));
  EXPECT_EQ(ReadBytes(dest / "up" / "y.txt"), "below");
  EXPECT_FALSE(fs::is_symlink(dest / "up"));
}

TEST_P(UnrarTest, DamagedHeaderAfterTheFirstEntryEndsTheScan) {
  RarItem second = File("second.txt", "2");
  second.badHeaderCrc = true;
  fs::path arc = Make({File("first.txt", "1"), second, File("third.txt", "3")});
  Scan scan = ScanArchive(arc, "first.txt", RAR_EXTRACT, Dest());
  EXPECT_EQ(scan.openResult, 0);
  // The scan stops at the damaged header, so the intact third entry is not reported either.
  EXPECT_EQ(scan.names, std::vector<std::string>{"first.txt"});
  EXPECT_EQ(scan.results, std::vector<int>{0});
  EXPECT_EQ(scan.endCode, ERAR_BAD_DATA);
  EXPECT_EQ(ReadBytes(Dest() / "first.txt"), "1");
}

TEST_P(UnrarTest, DataThatFailsItsCheckLeavesNoFile) {
  fs::create_directories(Dest());
  WriteBytes(Dest() / "bad.txt", "kept");
  RarItem bad = File("bad.txt", "some bytes");
  bad.badDataCrc = true;
  fs::path arc = Make({bad});
  // Testing needs no destination, yet must find the same CRC mismatch as extracting.
  EXPECT_EQ(ScanArchive(arc, "", RAR_TEST).results, std::vector<int>{ERAR_BAD_DATA});
  EXPECT_EQ(ScanArchive(arc, "", RAR_EXTRACT, Dest()).results, std::vector<int>{ERAR_BAD_DATA});
  EXPECT_EQ(FilesBelow(Dest()), std::vector<std::string>{"bad.txt"});  // no partial file
  // A failed extraction must leave an existing file of that name untouched, so the data has to be
  // checked before the old file is replaced.
  EXPECT_EQ(ReadBytes(Dest() / "bad.txt"), "kept");
}

TEST_P(UnrarTest, TruncatedArchiveGivesAnErrorNotAShortFile) {
  std::string bytes = WriteRar(GetParam(), {File("big.bin", std::string(5000, 'x'))});
  fs::path arc = tmp_.path() / "cut.rar";
  // The 5000 data bytes make up nearly the whole archive, so the cut falls inside them and leaves
  // the header intact: the entry is listed, but its data is short.
  WriteBytes(arc, bytes.substr(0, bytes.size() / 2));
  Scan scan = ScanArchive(arc, "", RAR_EXTRACT, Dest());
  ASSERT_EQ(scan.results.size(), 1u);
  EXPECT_NE(scan.results[0], 0);
  EXPECT_NE(scan.endCode, ERAR_END_ARCHIVE);
  EXPECT_EQ(FilesBelow(Dest()), std::vector<std::string>{});
}

TEST_P(UnrarTest, ExtractsToTheGivenDestinationName) {
  fs::path arc = Make({File("a.txt", "named")});
  std::string arcName = arc.string();
  // The last argument of RARProcessFile names the file itself, so "a.txt" must arrive as
  // renamed.txt. The call takes a writable char pointer, hence the local string.
  std::string target = (tmp_.path() / "renamed.txt").string();
  RAROpenArchiveData open{};
  open.ArcName = arcName.data();
  open.OpenMode = RAR_OM_EXTRACT;
  HANDLE h = RAROpenArchive(&open);
  ASSERT_NE(h, nullptr);
  RARHeaderData hd{};
  ASSERT_EQ(RARReadHeader(h, &hd), 0);
  EXPECT_EQ(RARProcessFile(h, RAR_EXTRACT, nullptr, target.data()), 0);
  RARCloseArchive(h);
  EXPECT_EQ(ReadBytes(target), "named");
}

// The parameter's printed name becomes the suffix, so cases end in /Rar4 or /Rar5.
INSTANTIATE_TEST_SUITE_P(Formats, UnrarTest, ::testing::Values(RarFormat::Rar4, RarFormat::Rar5),
                         ::testing::PrintToStringParamName());

TEST(UnrarOpen, OpenResultSaysWhyAnArchiveCannotBeOpened) {
  TempDir tmp;
  WriteBytes(tmp.path() / "text.rar", "this is not an archive at all");
  WriteBytes(tmp.path() / "empty.rar", "");
  // The length is given because the marker ends in a zero byte, at which a plain C string would
  // stop after 6 bytes.
  WriteBytes(tmp.path() / "marker.rar", std::string("Rar!\x1a\x07\x00", 7));
  struct Case {
    fs::path path;
    // A folder answers like a missing file. A lone marker is recognised as RAR but has no header
    // after it, so it counts as damaged and not as a foreign format.
    int result;
  } cases[] = {{tmp.path() / "missing.rar", ERAR_EOPEN},
               {tmp.path(), ERAR_EOPEN},
               {tmp.path() / "text.rar", ERAR_BAD_ARCHIVE},
               {tmp.path() / "empty.rar", ERAR_BAD_ARCHIVE},
               {tmp.path() / "marker.rar", ERAR_BAD_DATA}};
  for (const Case& c : cases) {
    std::string name = c.path.string();
    RAROpenArchiveData open{};
    open.ArcName = name.data();
    open.OpenMode = RAR_OM_EXTRACT;
    EXPECT_EQ(RAROpenArchive(&open), nullptr) << name;
    EXPECT_EQ(static_cast<int>(open.OpenResult), c.result) << name;
  }
}

}  // namespace
