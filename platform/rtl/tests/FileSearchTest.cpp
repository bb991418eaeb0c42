/*
 * Checks wildcard matching on its own, then searches a small host folder tree that stands for
 * drive C. Search runs FindFirst, FindNext and FindClose in the order a caller needs and returns
 * the first result code with the records, so the table test can compare whole listings. The
 * fixture builds its tree before each test, and the time test changes one file's host timestamp
 * before looking it up.
 */
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/tests/TempPrefix.h"
#include "rtl/FileSearch.h"
#include "rtl/Wildcard.h"

namespace fs = std::filesystem;

namespace {

using WildcardTest = w9x::rtl::testing::PrefixTest;

struct Found {
  std::string name;
  int attr;
  // Comparing vectors of these checks order as well, so the tables list names in byte order: "Sub"
  // comes before "ro.txt".
  bool operator==(const Found&) const = default;
};

// Everything a search finds, or its FindFirst result when that is not 0.
std::pair<int, std::vector<Found>> Search(const std::string& path, int attr) {
  TSearchRec f;
  std::vector<Found> found;
  int r = FindFirst(path, attr, f);
  // FindNext overwrites r, so the code of FindFirst is kept apart; the code that ends the loop is
  // dropped.
  const int first = r;
  while (r == 0) {
    found.push_back({f.Name, f.Attr});
    r = FindNext(f);
  }
  FindClose(f);
  return {first, found};
}

TEST_F(WildcardTest, Patterns) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "README", true},     {"*.*", ".hidden", true},   {"*", "a.b", true},
      {"*.TXT", "readme.txt", true}, {"*.TXT", "readme.txt2", false}, {"r?.*", "ro.txt", true},
      {"r?.*", "rot.txt", false},  {"README.*", "README", true}, {"*.", "NOEXT", true},
      {"*.", "a.b", false},        {"a*b*c", "aXXbYYc", true},  {"a*b*c", "aXXbYY", false},
      {"gr\xDC\xDF.*", "Gr\xFC\xDF.txt", true}, {"???", "ab", false}, {"?", "a", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
    EXPECT_EQ(w9x::rtl::MatchesWildcard(c.pattern, c.name), c.match);
  }
}

class FileSearchTest : public w9x::rtl::testing::PrefixTest {
 protected:
  void SetUp() override {
    PrefixTest::SetUp();
    const fs::path c = prefix->DriveC();
    std::ofstream(c / "README.TXT") << "12345";
    std::ofstream(c / ".hidden") << "h";
    std::ofstream(c / "ro.txt") << "r";
    // With no write permission left, the search reports the file as faReadOnly.
    fs::permissions(c / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directories(c / "Sub");
    fs::create_directories(c / "Empty");
    std::ofstream(c / "Sub" / "a.dat") << "a";
    std::ofstream(c / "\xE6\x97\xA5.txt") << "no Windows-1252 name";
  }
};

// The mask adds hidden files and folders to the plain files and never filters those out:
// faDirectory on Sub still yields a.dat, and ro.txt appears with mask 0.
TEST_F(FileSearchTest, HostFolderWithTheAttributeMask) {
  struct Case {
    const char* path;
    int attr;
    int result;
    std::vector<Found> found;
  } cases[] = {
      {"C:\\*.*", faAnyFile, 0,
       {{".hidden", faHidden | faArchive}, {"Empty", faDirectory}, {"README.TXT", faArchive},
        {"Sub", faDirectory}, {"ro.txt", faReadOnly | faArchive}}},
      {"c:/*.*", 0, 0, {{"README.TXT", faArchive}, {"ro.txt", faReadOnly | faArchive}}},
      {"C:\\*.txt", faHidden, 0, {{"README.TXT", faArchive}, {"ro.txt", faReadOnly | faArchive}}},
      {"C:\\Sub\\*.*", faDirectory, 0, {{".", faDirectory}, {"..", faDirectory}, {"a.dat", faArchive}}},
      {"C:\\Sub\\*.*", 0, 0, {{"a.dat", faArchive}}},
      {"C:\\Sub\\A.DAT", 0, 0, {{"a.dat", faArchive}}},
      {"C:\\nomatch*", faAnyFile, 2, {}},
      {"C:\\Empty\\*.*", 0, 18, {}},  // "." and ".." match, but the mask leaves them out
      {"C:\\missing\\*.*", faAnyFile, 3, {}},
      {"Q:\\*.*", faAnyFile, 3, {}},
      {"A:\\*.*", faAnyFile, 21, {}},
      {"C:\\", faAnyFile, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto [result, found] = Search(c.path, c.attr);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(found, c.found);
  }
}

TEST_F(FileSearchTest, SizeAndTime) {
  std::tm tm{};
  tm.tm_year = 1998 - 1900;
  tm.tm_mon = 6;
  tm.tm_mday = 15;
  tm.tm_hour = 13;
  tm.tm_min = 45;
  tm.tm_sec = 31;
  tm.tm_isdst = -1;
  // mktime reads the fields as local time, so the search has to report local time as well.
  const utimbuf times{std::mktime(&tm), std::mktime(&tm)};
  ASSERT_EQ(::utime((prefix->DriveC() / "README.TXT").c_str(), &times), 0);
  TSearchRec f;
  ASSERT_EQ(FindFirst("C:\\README.TXT", 0, f), 0);
  EXPECT_EQ(f.Size, 5);
  // Years count from 1980 (1998 gives 18), July is 7 here but 6 in tm_mon, and seconds are stored
  // halved, so 31 becomes 15.
  EXPECT_EQ(static_cast<unsigned>(f.Time), (18u << 25 | 7u << 21 | 15u << 16 | 13u << 11 | 45u << 5 | 15u));
  EXPECT_EQ(FindNext(f), 18);
  FindClose(f);
}

}  // namespace
