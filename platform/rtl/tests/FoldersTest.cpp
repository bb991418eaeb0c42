/*
 * Checks deleting, creating and testing for files and folders by drive path, comparing result
 * codes with what is left on the host. RemoveFile and RemoveFileBelow return their code, while
 * MkDir and Erase leave it for IOResult, which has to be read after each of them. The fixture sets
 * up drive C before each test; the table rows within a test share that tree, so their order
 * matters.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/tests/TempPrefix.h"
#include "rtl/Folders.h"
#include "rtl/IoResult.h"
#include "rtl/TextFile.h"

namespace fs = std::filesystem;

namespace {

class FoldersTest : public w9x::rtl::testing::PrefixTest {
 protected:
  void SetUp() override {
    PrefixTest::SetUp();
    c = prefix->DriveC();
    std::ofstream(c / "plain.txt") << "p";
    std::ofstream(c / "ro.txt") << "r";
    // The host decides deletion by the folder's permissions, not the file's, so the 5 expected for
    // this file needs a check of the file itself.
    fs::permissions(c / "ro.txt", fs::perms::owner_read);
    fs::create_directories(c / "dir");
    std::ofstream(c / "target.txt") << "t";
    fs::create_symlink(c / "target.txt", c / "link.txt");
  }
  fs::path c;
};

TEST_F(FoldersTest, DeletionResults) {
  // Each round adds 5 characters to the first 3, so the loop stops at 263 after 52 rounds, and the
  // file name brings the path to 272.
  std::string tooLong = "C:\\";
  while (tooLong.size() < 260) tooLong += "x\\..\\";
  tooLong += "plain.txt";  // names C:\plain.txt once resolved, but is too long to be taken
  struct Case {
    std::string path;
    int result;
    fs::path stays;  // a host file that must still be there afterwards
  } cases[] = {
      {"C:\\missing.txt", 2, {}},
      {"C:\\nofolder\\x.txt", 3, {}},
      {"Q:\\x.txt", 3, {}},
      {"C:\\dir", 5, c / "dir"},
      {"C:\\ro.txt", 5, c / "ro.txt"},
      {tooLong, 206, c / "plain.txt"},
      {"C:\\link.txt", 0, c / "target.txt"},  // the link goes, not what it names
      {"c:/plain.txt", 0, {}},
  };
  // plain.txt has to survive the row with the long path, because the last row deletes it under its
  // short name.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.path);
    EXPECT_EQ(w9x::rtl::RemoveFile(k.path), k.result);
    if (!k.stays.empty()) {
      EXPECT_TRUE(fs::exists(k.stays));
    }
  }
  EXPECT_FALSE(fs::exists(c / "plain.txt"));
  // is_symlink looks at the link itself, so this does not depend on the target.
  EXPECT_FALSE(fs::is_symlink(c / "link.txt"));
}

TEST_F(FoldersTest, FilesInUseStay) {
  // A file this program holds open.
  TextFile f;
  AssignFile(f, "C:\\target.txt");
  Reset(f);
  ASSERT_EQ(IOResult(), 0);
  // The host would unlink an open file without complaint, so the 32 has to come from the library's
  // own check.
  EXPECT_EQ(w9x::rtl::RemoveFile("C:\\target.txt"), 32);
  Erase(f);
  EXPECT_EQ(IOResult(), 32);
  // Closing keeps the assigned name, which the last Erase of this test relies on.
  CloseFile(f);
  // The running program's own file.
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  // Mapping the program's folder to a drive gives the running executable a drive path.
  prefix->MapDrive('P', exe.parent_path());
  EXPECT_EQ(w9x::rtl::RemoveFile("P:\\" + exe.filename().string()), 32);
  ASSERT_TRUE(fs::exists(exe));
  // Closed again, it may go.
  Erase(f);
  EXPECT_EQ(IOResult(), 0);
  EXPECT_FALSE(fs::exists(c / "target.txt"));
}

// A name that climbs out, is itself a full path or passes through a link gives 3, as does a
// missing folder. Something that is there but is no regular file gives 5, and a wildcard gives
// 123.
TEST_F(FoldersTest, DeletionBelowAFolderNeverLeavesIt) {
  fs::create_directories(c / "pkg" / "sub");
  fs::create_directories(c / "elsewhere");
  for (const char* name : {"pkg/a.txt", "pkg/sub/b.txt", "pkg/dot", "elsewhere/x.txt", "root.txt"})
    std::ofstream(c / name) << "x";
  // linkdir\x.txt has no ".." in it and still leads out of pkg, so checking the text of the name
  // alone would not stop it.
  fs::create_directory_symlink(c / "elsewhere", c / "pkg" / "linkdir");
  ASSERT_EQ(::mkfifo((c / "pkg" / "pipe").c_str(), 0600), 0);
  struct Case {
    const char* folder;
    const char* name;
    int result;
  } cases[] = {
      {"C:\\pkg", "..\\root.txt", 3},         {"C:\\pkg", "sub\\..\\..\\root.txt", 3},
      {"C:\\pkg", "... \\root.txt", 3},       {"C:\\pkg", "C:\\root.txt", 3},
      {"C:\\pkg", "\\root.txt", 3},           {"C:\\pkg", "\\\\server\\share\\x", 3},
      {"C:\\pkg", "linkdir\\x.txt", 3},       {"C:\\pkg", "pipe", 5},
      {"C:\\pkg", "sub", 5},                  {"C:\\pkg", "a?.txt", 123},
      {"C:\\pkg", "missing", 2},              {"C:\\pkg", "nofolder\\x", 3},
      {"C:\\pkg", ".\\sub\\b.txt", 0},        {"C:\\pkg", "dot.", 0},  // the file system drops the dot
      {"C:\\pkg", "a.txt", 0},
      {"", "root.txt", 3},                    {"pkg", "a.txt", 3},     // only full paths
      {"Q:", "x", 3},                         {"C:", "root.txt", 0},   // a program at the drive's root
  };
  // The last row can delete root.txt with result 0 only if the earlier rows that aim at it left it
  // in place.
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.folder) + " / " + k.name);
    EXPECT_EQ(w9x::rtl::RemoveFileBelow(k.folder, k.name), k.result);
  }
  EXPECT_TRUE(fs::exists(c / "elsewhere" / "x.txt"));
  EXPECT_FALSE(fs::exists(c / "pkg" / "sub" / "b.txt"));
  EXPECT_FALSE(fs::exists(c / "pkg" / "a.txt"));
  EXPECT_FALSE(fs::exists(c / "root.txt"));
  EXPECT_TRUE(fs::exists(c / "pkg" / "pipe"));
}

TEST_F(FoldersTest, CreationAndExistence) {
  struct Case {
    const char* path;
    int result;
  } cases[] = {
      {"C:\\new", 0}, {"C:\\new", 183}, {"C:\\plain.txt", 183}, {"C:\\a\\b", 3},
      {"Q:\\x", 3},   {"A:\\x", 21},    {"C:\\", 5},
  };
  // The first row creates C:\new, which the second then finds in the way (183) and the checks
  // after the loop build on.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.path);
    MkDir(k.path);
    EXPECT_EQ(IOResult(), k.result);
  }
  EXPECT_TRUE(CreateDir("C:\\new\\deeper"));
  EXPECT_TRUE(fs::is_directory(c / "new" / "deeper"));
  // A small drive letter, a trailing backslash and a bare "C:" are all accepted for a folder.
  EXPECT_TRUE(DirectoryExists("c:\\new\\"));
  EXPECT_TRUE(DirectoryExists("C:"));
  EXPECT_FALSE(DirectoryExists("C:\\plain.txt"));
  EXPECT_FALSE(DirectoryExists("Q:\\"));
  EXPECT_TRUE(FileExists("C:\\plain.txt"));
  EXPECT_FALSE(FileExists("C:\\new"));
  EXPECT_FALSE(FileExists("C:\\missing"));
  EXPECT_TRUE(DeleteFile("C:\\plain.txt"));
  EXPECT_FALSE(FileExists("C:\\plain.txt"));
}

}  // namespace
