// Unpacking single files from archives written by the store-only writer, on a temporary
// prefix whose drive S: holds the package and D: the destination.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RarWriter.h"
#include "base/tests/TempPrefix.h"
#include "installer/InstUnit1_Extract.h"
#include "installer/InstallLog.h"

namespace fs = std::filesystem;
using namespace w9x::unrar::testing;

namespace {

// Puts the three kinds of call into one list, so that a comparison checks their order as well as
// their texts. Errors go in bare, without a word in front.
struct RecordingView : TExtractView {
  void ShowFileName(const std::string& name) override { events.push_back("name " + name); }
  void ShowPosition(int percent) override { events.push_back("bar " + std::to_string(percent)); }
  void ShowError(const char* text) override { events.push_back(text); }
  std::vector<std::string> events;
};

RarItem File(std::string name, std::string data) {
  RarItem item;
  item.name = std::move(name);
  item.data = std::move(data);
  return item;
}

class ExtractTest : public w9x::rtl::testing::PrefixTest {
 protected:
  void SetUp() override {
    PrefixTest::SetUp();
    fs::create_directories(Source());
    fs::create_directories(Dest());
    prefix->MapDrive('S', Source());
    prefix->MapDrive('D', Dest());
    // The bar is worked out from these two globals, which outlive a test. With one log entry, the
    // first file done brings the bar to 100.
    FilesDone = 0;
    LogEntryCount = 1;
  }
  fs::path Source() const { return prefix->Dir() / "pkg"; }
  fs::path Dest() const { return prefix->Dir() / "dest"; }
  void Archive(const std::vector<RarItem>& items, RarFormat format = RarFormat::Rar4) {
    ASSERT_TRUE(WriteBytes(Source() / "data1.rar", WriteRar(format, items)));
  }
  // Each call gets a fresh view, but FilesDone runs on from call to call: a test that extracts
  // more than once sets it back itself or counts on the sum.
  std::vector<std::string> Extract(const std::string& name, const std::string& dest = "D:\\INST") {
    RecordingView view;
    ExtractFromArchive(view, "S:\\", dest, name);
    return view.events;
  }
};

using Events = std::vector<std::string>;

// The wanted file lies between two others, so the one before it must be passed over. INST is made
// beforehand, BIN is left for the extraction to make.
TEST_F(ExtractTest, UnpacksTheNamedFileBelowItsFolderPart) {
  Archive({File("README.TXT", "first"), File("BIN\\TOOL.EXE", "tool"), File("LAST.TXT", "last")});
  fs::create_directories(Dest() / "INST");
  EXPECT_EQ(Extract("BIN\\TOOL.EXE"), (Events{"name BIN\\TOOL.EXE", "bar 100"}));
  EXPECT_EQ(ReadBytes(Dest() / "INST" / "BIN" / "TOOL.EXE"), "tool");
  EXPECT_FALSE(fs::exists(Dest() / "INST" / "README.TXT"));
  EXPECT_EQ(FilesDone, 1);
}

// Only an archive that cannot be opened leaves the file uncounted and the bar unmoved. In the
// other rows the file counts as done although nothing came out, so the bar still reaches 100.
TEST_F(ExtractTest, ArchiveFailuresAreReportedAndTheCallReturns) {
  struct Row {
    const char* what;
    bool archive;
    std::string name;
    std::string dest;
    Events events;
    int filesDone;
  } rows[] = {
      {"missing archive", false, "README.TXT", "D:\\INST", {"name README.TXT", "Can't open archive!"}, 0},
      {"not in the archive", true, "MISSING.TXT", "D:\\INST",
       {"name MISSING.TXT", "Can't find file in archive!", "bar 100"}, 1},
      {"other letter case", true, "readme.txt", "D:\\INST",
       {"name readme.txt", "Can't find file in archive!", "bar 100"}, 1},
      {"empty destination", true, "README.TXT", "",
       {"name README.TXT", "Can't extract file!", "Can't find file in archive!", "bar 100"}, 1},
      {"destination on an unmapped drive", true, "README.TXT", "Q:\\X",
       {"name README.TXT", "Can't extract file!", "Can't find file in archive!", "bar 100"}, 1},
  };
  for (const Row& r : rows) {
    fs::remove(Source() / "data1.rar");
    if (r.archive) Archive({File("README.TXT", "text")});
    // Without this the count would add up over the rows and stand at 2 after the third, where 1 is
    // expected.
    FilesDone = 0;
    EXPECT_EQ(Extract(r.name, r.dest), r.events) << r.what;
    EXPECT_EQ(FilesDone, r.filesDone) << r.what;
  }
  // No row may leave even an empty INST folder behind.
  EXPECT_TRUE(fs::is_empty(Dest()));
}

// A wrong checksum gives two messages: the failed extraction, then the file counted as not found.
TEST_F(ExtractTest, DamagedDataIsACantExtract) {
  RarItem bad = File("README.TXT", "text");
  bad.badDataCrc = true;
  Archive({bad});
  EXPECT_EQ(Extract("README.TXT"),
            (Events{"name README.TXT", "Can't extract file!", "Can't find file in archive!", "bar 100"}));
}

// The search does not stop at the first match: the later A.TXT overwrites the earlier one, yet the
// bar moves once and one name is shown.
TEST_F(ExtractTest, TwoFilesOfOneNameAreBothUnpackedInArchiveOrder) {
  for (RarFormat format : {RarFormat::Rar4, RarFormat::Rar5}) {
    Archive({File("A.TXT", "older"), File("B.TXT", "b"), File("A.TXT", "newer")}, format);
    EXPECT_EQ(Extract("A.TXT", "D:"), (Events{"name A.TXT", "bar 100"}));
    EXPECT_EQ(ReadBytes(Dest() / "A.TXT"), "newer");
    // The second format must start from 0 again to end at 100.
    FilesDone = 0;
  }
}

// Percentages are cut, not rounded: 2 of 3 files give 66, and 6 of 7 give 85 although 85.7 is
// nearer to 86.
TEST_F(ExtractTest, TheBarCountsFilesOfTheWholeLog) {
  Archive({File("A", "a")});
  for (int count : {3, 7}) {
    LogEntryCount = count;
    FilesDone = 0;
    std::vector<std::string> bars;
    for (int i = 0; i < count; ++i) bars.push_back(Extract("A", "D:").back());
    const Events expected = count == 3 ? Events{"bar 33", "bar 66", "bar 100"}
                                       : Events{"bar 14", "bar 28", "bar 42", "bar 57", "bar 71", "bar 85", "bar 100"};
    EXPECT_EQ(bars, expected);
  }
}

}  // namespace
