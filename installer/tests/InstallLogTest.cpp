// The install log reader against the file-format rules: one row per case, each a whole log
// written byte for byte into a folder of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/tests/TempPrefix.h"
#include "installer/InstallLog.h"

namespace fs = std::filesystem;

namespace {

// The first line has 37 characters and its line end two, so the second line starts at offset 39
// and is 31 characters long. The rows below cut the text at these offsets.
const std::string kHead =
    "Orbelin (De)Install 2.0 - Install.log\r\nNicht ver\xE4" "ndern, nicht l\xF6" "schen!\r\n";

// Builds a whole log round a count and its entries. The default tail is the empty line that has to
// follow the last entry; an empty tail leaves it out.
std::string Log(const std::string& count, const std::string& entries, const std::string& tail = "\r\n") {
  return kHead + "Prog\r\nC:\\PROG\r\nGroup\r\n" + count + "\r\n" + entries + tail;
}

class InstallLogTest : public w9x::rtl::testing::PrefixTest {
 protected:
  // The reader takes the log from the current folder; the prefix gives that folder back.
  void SetUp() override {
    // The base makes the prefix, so it has to run before the prefix's work folder can become
    // current.
    PrefixTest::SetUp();
    fs::current_path(prefix->Work());
  }
  bool Read(const std::string& bytes, TLanguageRule rule = TLanguageRule::lrOnly, const std::string& marker = "e") {
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the reader opens it.
    std::ofstream(prefix->Work() / "Install.log", std::ios::binary) << bytes;
    return ReadInstallLog(rule, marker);
  }
};

// With entries present, a further line must follow the last one, even an empty one, while a log of
// count 0 may end at the count. The count may have a blank in front or be hexadecimal with a
// dollar sign, but a trailing blank spoils it, and -1 leaves no entries. A lone CR ends a line, a
// lone LF does not.
TEST_F(InstallLogTest, SoundAndDefectiveLogs) {
  struct Row {
    const char* what;
    std::string bytes;
    bool sound;
    int count;
  };
  const std::string one = "A.EXE\r\nA\r\ne\r\n";
  const std::vector<Row> rows = {
      {"count 0, nothing behind", kHead + "P\r\nD\r\nG\r\n0", true, 0},
      {"count -1", Log("-1", ""), true, 0},
      {"entry lines are the last lines", Log("1", "A.EXE\r\nA\r\ne", ""), false, 0},
      {"entry lines end the file with a line end", Log("1", one, ""), false, 0},
      {"one more empty line", Log("1", one, "\r\n"), true, 1},
      {"end-of-file mark behind the last entry", Log("1", one, "\x1A" "more\r\n"), false, 0},
      {"lines end in CR alone", kHead.substr(0, 37) + "\r" + kHead.substr(39, 31) + "\rP\rD\rG\r1\rA\rB\re\r\r", true, 1},
      {"bare line feeds", "Orbelin (De)Install 2.0 - Install.log\nNicht\n", false, 0},
      {"first line with a trailing blank", "Orbelin (De)Install 2.0 - Install.log \r\n" + kHead.substr(39) + "P\r\nD\r\nG\r\n0\r\n", false, 0},
      {"first line in other letter case", "orbelin (De)Install 2.0 - Install.log\r\n" + kHead.substr(39) + "P\r\nD\r\nG\r\n0\r\n", false, 0},
      {"second line in UTF-8", kHead.substr(0, 39) + "Nicht ver\xC3\xA4ndern, nicht l\xC3\xB6schen!\r\nP\r\nD\r\nG\r\n0\r\n", false, 0},
      {"count with leading blank", Log(" 2", one + one), true, 2},
      {"count with trailing blank", Log("2 ", one + one), false, 0},
      {"empty count", Log("", one), false, 0},
      {"hexadecimal count", Log("$2", one + one), true, 2},
      {"count far beyond the entries", Log("2147483647", one), false, 0},
      {"missing header lines", "Orbelin (De)Install 2.0 - Install.log\r\n", false, 0},
  };
  for (const Row& r : rows) {
    // No row expects -7, so a reader that reports success without setting the count is caught.
    // After a defective log the count is left unchecked.
    LogEntryCount = -7;
    EXPECT_EQ(Read(r.bytes), r.sound) << r.what;
    if (r.sound) {
      EXPECT_EQ(LogEntryCount, r.count) << r.what;
    }
  }
}

// The work folder is new for the test and nothing has been written into it.
TEST_F(InstallLogTest, MissingLogIsDefective) { EXPECT_FALSE(ReadInstallLog(TLanguageRule::lrOnly, "e")); }

// Ten entries stand behind the count, so $A must be read as 10 for all of them to be kept.
TEST_F(InstallLogTest, HexCountReadsAsTen) {
  std::string entries;
  for (int i = 0; i < 10; ++i) entries += "F" + std::to_string(i) + "\r\nNEIN!\r\ne\r\n";
  ASSERT_TRUE(Read(Log("$A", entries)));
  EXPECT_EQ(LogEntryCount, 10);
}

// The program name keeps its 300 characters, while the file name in the entry is cut to 255. The
// cut rest is dropped and not read as the next line, or the three lines of the entry would shift.
TEST_F(InstallLogTest, LongLinesAreCutOnlyInEntries) {
  const std::string longName(300, 'x');
  ASSERT_TRUE(Read(kHead + longName + "\r\nD\r\nG\r\n1\r\n" + longName + "\r\nI\r\ne\r\n\r\n"));
  EXPECT_EQ(LogProgramName, longName);
  ASSERT_EQ(LogEntryCount, 1);
  EXPECT_EQ(LogEntries[0].FileName, longName.substr(0, 255));
}

// The marker is compared exactly: a capital E, an e with a blank behind it and an empty line all
// differ from e. So of the six entries one rule keeps two and its opposite the other four.
TEST_F(InstallLogTest, LanguageRulesKeepOnlyWantedEntries) {
  const std::string entries =
      "E1\r\nI\r\ne\r\nD1\r\nI\r\nd\r\nU1\r\nI\r\nE\r\nB1\r\nI\r\ne \r\nN1\r\nI\r\n\r\nE2\r\nI\r\ne\r\n";
  ASSERT_TRUE(Read(Log("6", entries), TLanguageRule::lrOnly, "e"));
  ASSERT_EQ(LogEntryCount, 2);
  EXPECT_EQ(LogEntries[0].FileName, "E1");
  EXPECT_EQ(LogEntries[1].FileName, "E2");

  // Each reading fills the table from the start: 4 entries are expected here, not the 2 from
  // before plus 4.
  ASSERT_TRUE(Read(Log("6", entries), TLanguageRule::lrAllBut, "e"));
  ASSERT_EQ(LogEntryCount, 4);
  EXPECT_EQ(LogEntries[0].FileName, "D1");
  EXPECT_EQ(LogEntries[1].FileName, "U1");
  EXPECT_EQ(LogEntries[2].FileName, "B1");
  EXPECT_EQ(LogEntries[3].FileName, "N1");

  ASSERT_TRUE(Read(Log("6", entries), TLanguageRule::lrOnly, "d"));
  ASSERT_EQ(LogEntryCount, 1);
  EXPECT_EQ(LogEntries[0].FileName, "D1");
}

// Every third of the 150 entries is wanted, from F0 to F147, which makes 50. The count in the log
// may therefore exceed the table as long as the kept entries fit.
TEST_F(InstallLogTest, UnwantedEntriesTakeNoSlotAndTheTableNeverOverflows) {
  std::string entries;
  for (int i = 0; i < 150; ++i) entries += "F" + std::to_string(i) + "\r\nI\r\n" + (i % 3 == 0 ? "e" : "d") + "\r\n";
  ASSERT_TRUE(Read(Log("150", entries)));
  EXPECT_EQ(LogEntryCount, 50);
  EXPECT_EQ(LogEntries[49].FileName, "F147");

  // The limit is 100 kept entries: 101 wanted ones make the log defective, while 100 wanted and
  // one unwanted under the same count of 101 are read.
  std::string tooMany;
  for (int i = 0; i < 101; ++i) tooMany += "F" + std::to_string(i) + "\r\nI\r\ne\r\n";
  EXPECT_FALSE(Read(Log("101", tooMany)));
  std::string hundredAndOthers;
  for (int i = 0; i < 100; ++i) hundredAndOthers += "F" + std::to_string(i) + "\r\nI\r\ne\r\n";
  hundredAndOthers += "G\r\nI\r\nd\r\n";
  EXPECT_TRUE(Read(Log("101", hundredAndOthers)));
  EXPECT_EQ(LogEntryCount, 100);
}

}  // namespace
