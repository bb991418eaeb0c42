/*
 * Checks how text files are opened, read line by line and closed, and how errors wait in IOResult.
 * Write puts the content on drive C and returns its drive path, which goes through AssignFile,
 * Reset, ReadLn and CloseFile in that order. An error stays pending until IOResult is read, so the
 * tests read it before they go on to the next operation that has to work.
 */
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/tests/TempPrefix.h"
#include "rtl/CurrentDir.h"
#include "rtl/IoResult.h"
#include "rtl/TextFile.h"

namespace {

using w9x::rtl::testing::PrefixTest;

struct Row {
  const char* rule;
  std::string content;
  std::vector<std::pair<std::string, bool>> lines;  // each line read and Eof after it
};

std::vector<Row> Rows() {
  // Longer than 65536 bytes, so no single read of that size can hold the line.
  const std::string longLine(100000, 'x');
  const std::string acrossChunk(65535, 'y');  // CR at the last byte of the first read, LF in the next
  // The last row gives its lengths, 18 bytes with the CR and 17 without, because its zero byte
  // would otherwise end the string early. A row without lines expects Eof straight after Reset.
  return {
      {"CR ends a line", "a\rb\r", {{"a", false}, {"b", true}}},
      {"CR LF ends a line", "a\r\nb\r\n", {{"a", false}, {"b", true}}},
      {"a bare LF is a character", "a\nb\n", {{"a\nb\n", true}}},
      {"LF after a CR LF is a character", "a\r\n\nb", {{"a", false}, {"\nb", true}}},
      {"CR CR LF is an empty line", "a\r\r\nb", {{"a", false}, {"", false}, {"b", true}}},
      {"last line without end", "a\rb", {{"a", false}, {"b", true}}},
      {"1Ah ends the file", "a\rb\x1A" "c\rd\r", {{"a", false}, {"b", true}}},
      {"Eof in front of 1Ah", "a\r\x1A" "more\r", {{"a", true}}},
      {"only 1Ah", "\x1A", {}},
      {"empty file", "", {}},
      {"a long line is read whole", longLine + "\rz", {{longLine, false}, {"z", true}}},
      {"CR LF split across reads", acrossChunk + "\r\nz", {{acrossChunk, false}, {"z", true}}},
      {"bytes kept as they are", std::string("Nicht ver\xE4" "ndern\x00\xFF\r", 18), {{std::string("Nicht ver\xE4" "ndern\x00\xFF", 17), true}}},
  };
}

class TextFileTest : public PrefixTest {
 protected:
  // Every call replaces the same t.txt. The temporary stream closes at the end of its statement,
  // so the content is on disk before the path is returned.
  std::string Write(const std::string& content) {
    const auto host = prefix->DriveC() / "t.txt";
    std::ofstream(host, std::ios::binary) << content;
    return "C:\\t.txt";
  }
};

TEST_F(TextFileTest, ReadsByThePlatformRules) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.rule);
    TextFile f;
    AssignFile(f, Write(row.content));
    Reset(f);
    ASSERT_EQ(IOResult(), 0);
    EXPECT_EQ(Eof(f), row.lines.empty());
    for (const auto& [line, eofAfter] : row.lines) {
      // The old text shows that ReadLn replaces the string, also when the line is empty.
      std::string s = "stale";
      ReadLn(f, s);
      EXPECT_EQ(s, line);
      EXPECT_EQ(Eof(f), eofAfter);
    }
    // Past the end: empty lines and no error.
    for (int i = 0; i < 2; ++i) {
      std::string s = "stale";
      ReadLn(f, s);
      EXPECT_EQ(s, "");
      EXPECT_TRUE(Eof(f));
    }
    EXPECT_EQ(IOResult(), 0);
    CloseFile(f);
    EXPECT_EQ(IOResult(), 0);
  }
}

TEST_F(TextFileTest, OpenErrors) {
  std::filesystem::create_directory(prefix->DriveC() / "dir");
  // A mapped drive other than C gives 2 for a missing file, whereas the unmapped Q gives 3.
  prefix->MapDrive('D', prefix->Work());
  struct Case {
    std::string name;
    int result;
  } cases[] = {
      {"C:\\missing.txt", 2}, {"C:\\nofolder\\x.txt", 3}, {"C:\\dir", 5},
      {"Q:\\x.txt", 3},       {"A:\\x.txt", 21},          {"D:\\missing.txt", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextFile f;
    AssignFile(f, c.name);
    Reset(f);
    // Reading the code also clears it; left pending, it would keep the next row's Reset from
    // running.
    EXPECT_EQ(IOResult(), c.result);
    EXPECT_FALSE(f.IsOpen());
  }
}

TEST_F(TextFileTest, StateErrorsAndThePendingResult) {
  TextFile f;
  Reset(f);
  EXPECT_EQ(IOResult(), 102);  // not assigned
  AssignFile(f, Write("a\rb\r"));
  std::string s;
  // f has a name by now but was not opened, which gives 103 instead of the 102 for a file without
  // a name.
  ReadLn(f, s);
  EXPECT_EQ(IOResult(), 103);  // not open
  CloseFile(f);
  EXPECT_EQ(IOResult(), 103);

  // A pending error makes the operations do nothing until IOResult takes it.
  TextFile missing;
  AssignFile(missing, "C:\\missing.txt");
  Reset(missing);
  // This Reset would succeed alone. With the 2 from the missing file pending it is skipped, so f
  // stays closed and the 2 is not overwritten.
  Reset(f);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(IOResult(), 2);
  Reset(f);
  ReadLn(f, s);
  EXPECT_EQ(s, "a");
  CloseFile(f);
  EXPECT_EQ(IOResult(), 0);
}

TEST_F(TextFileTest, NameWithoutFolderIsTakenFromTheCurrentFolder) {
  Write("from the current folder\r");
  ChDir("C:\\");
  ASSERT_EQ(IOResult(), 0);
  TextFile f;
  AssignFile(f, "T.TXT");  // the rest of a path keeps its case: another file
  Reset(f);
  // Taking the 2 here is what lets the second Reset open the file.
  EXPECT_EQ(IOResult(), 2);
  AssignFile(f, "t.txt");
  Reset(f);
  ASSERT_EQ(IOResult(), 0);
  std::string s;
  ReadLn(f, s);
  EXPECT_EQ(s, "from the current folder");
}

}  // namespace
