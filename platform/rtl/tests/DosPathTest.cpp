/*
 * Checks the DOS path layer against a temporary set of drives: paths translated both ways, a
 * current folder kept per drive, drive listing and types, and the running program's own path. The
 * fixture maps D: and E: beside C:, and some tests add, replace or remove mappings on top.
 * Changing to a folder drive also moves the host's working directory, so the tests that depend on
 * a current folder set it first.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/tests/TempPrefix.h"
#include "rtl/CurrentDir.h"
#include "rtl/DosPath.h"
#include "rtl/Drives.h"
#include "rtl/IoResult.h"
#include "rtl/ProgramFile.h"

namespace fs = std::filesystem;

namespace {

using w9x::rtl::HostToDos;
using w9x::rtl::ResolveDosPath;

class DosPathTest : public w9x::rtl::testing::PrefixTest {
 protected:
  void SetUp() override {
    PrefixTest::SetUp();
    c = prefix->DriveC();
    d = prefix->Work() / "d";
    fs::create_directories(d / "inner");
    fs::create_directories(c / "sub");
    prefix->MapDrive('D', d);
    // E: lies inside D:'s folder, so a file below inner has two possible DOS forms and HostToDos
    // has to choose.
    prefix->MapDrive('E', d / "inner");
  }
  fs::path c, d;
};

TEST_F(DosPathTest, DosToHost) {
  struct Case {
    const char* dos;
    int error;
    fs::path host;  // below C: unless absolute
    const char* text;
  } cases[] = {
      {"C:\\FOO\\BAR.TXT", 0, "FOO/BAR.TXT", "C:\\FOO\\BAR.TXT"},
      {"c:/foo\\bar", 0, "foo/bar", "C:\\foo\\bar"},
      {"C:\\", 0, "", "C:\\"},
      {"C:", 0, "", "C:\\"},  // the drive's current folder, its root here
      {"C:\\..\\..\\etc\\passwd", 0, "etc/passwd", "C:\\etc\\passwd"},
      {"C:\\a\\..\\..\\b", 0, "b", "C:\\b"},
      {"C:\\a\\.\\b\\", 0, "a/b", "C:\\a\\b"},
      {"C:\\name. ", 0, "name", "C:\\name"},
      {"C:\\Gr\xFC\xDF", 0, "Gr\xC3\xBC\xC3\x9F", "C:\\Gr\xFC\xDF"},
      {"C:\\a*b", 123, "", nullptr},
      {"C:\\a:b", 123, "", nullptr},
      {"Q:\\x", 3, "", nullptr},
      {"q:", 3, "", nullptr},
      {"", 3, "", nullptr},
      {"\\\\server\\share\\x", 3, "", nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.dos);
    const auto r = ResolveDosPath(k.dos);
    EXPECT_EQ(r.error, k.error);
    // The error rows carry a null text and no host path, so they must not reach the comparisons
    // below.
    if (k.error) continue;
    // An empty host means C:'s root itself; c / "" would add a trailing separator and compare
    // unequal to c.
    EXPECT_EQ(r.host, k.host.empty() ? c : c / k.host);
    EXPECT_EQ(r.Text(), k.text);
  }
  EXPECT_EQ(ResolveDosPath("d:\\X").host, d / "X");
}

TEST_F(DosPathTest, RelativePathsUseEachDrivesCurrentFolder) {
  ASSERT_TRUE(SetCurrentDir("C:\\sub"));
  EXPECT_EQ(ResolveDosPath("x.txt").host, c / "sub" / "x.txt");
  // Starting in sub, the first ".." reaches the root and the other two stay there, so y lands
  // directly below C:.
  EXPECT_EQ(ResolveDosPath("..\\..\\..\\y").host, c / "y");
  EXPECT_EQ(ResolveDosPath("\\z").host, c / "z");
  EXPECT_EQ(ResolveDosPath("D:rel").Text(), "D:\\rel");  // D: was never visited: its root
  ASSERT_TRUE(SetCurrentDir("D:\\inner"));
  // D: is the current drive by now, yet a drive-relative C: path still starts from sub, where C:
  // was left.
  EXPECT_EQ(ResolveDosPath("C:x").Text(), "C:\\sub\\x");
  EXPECT_EQ(ResolveDosPath("x").Text(), "D:\\inner\\x");
}

TEST_F(DosPathTest, HostToDosTakesTheLongestMappingAndZLast) {
  EXPECT_EQ(HostToDos(c / "FOO"), "C:\\FOO");
  EXPECT_EQ(HostToDos(c), "C:\\");
  EXPECT_EQ(HostToDos(d / "x"), "D:\\x");
  EXPECT_EQ(HostToDos(d / "inner" / "f"), "E:\\f");
  EXPECT_EQ(HostToDos(d / "inner2"), "D:\\inner2");  // a name that merely starts alike
  EXPECT_EQ(HostToDos("/etc/hosts"), "Z:\\etc\\hosts");
  EXPECT_EQ(HostToDos(c / "Gr\xC3\xBC\xC3\x9F"), "C:\\Gr\xFC\xDF");
  EXPECT_EQ(HostToDos(c / "\xE6\x97\xA5"), std::nullopt);  // no Windows-1252 form
  prefix->MapDrive('Y', "/");
  EXPECT_EQ(HostToDos("/etc/hosts"), "Y:\\etc\\hosts");  // as long as z:, and z: comes last
  prefix->MapDrive('Y', {});
  prefix->MapDrive('Z', {});
  // With Y: and Z: both unmapped, no drive covers the host's root, so a file outside the other
  // drives' folders has no DOS form.
  EXPECT_EQ(HostToDos("/etc/hosts"), std::nullopt);
}

TEST_F(DosPathTest, CurrentFolderPerDrive) {
  ASSERT_TRUE(SetCurrentDir("C:\\sub"));
  ChDir("d:\\inner");
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(GetCurrentDir(), "D:\\inner");
  EXPECT_EQ(fs::current_path(), d / "inner");
  EXPECT_EQ(w9x::rtl::DriveCurrentDir('c'), "C:\\sub");
  std::string s;
  // Drives are numbered from A: as 1, so 3 asks for C:, whose folder is kept while D: is current.
  GetDir(3, s);
  EXPECT_EQ(s, "C:\\sub");
  ChDir("C:");  // back to drive C:'s own folder
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(GetCurrentDir(), "C:\\sub");
  EXPECT_EQ(fs::current_path(), c / "sub");

  struct Case {
    const char* dir;
    int result;
  } failures[] = {{"Q:\\", 3}, {"A:", 21}, {"C:\\missing", 3}, {"C:\\a?", 123}};
  for (const auto& f : failures) {
    SCOPED_TRACE(f.dir);
    ChDir(f.dir);
    EXPECT_EQ(IOResult(), f.result);
    // A failed ChDir must leave the old folder in place, which also gives the next row the same
    // starting point.
    EXPECT_EQ(GetCurrentDir(), "C:\\sub");
  }

  // Whoever moves the host's working directory moves ours.
  ASSERT_EQ(::chdir(d.c_str()), 0);
  EXPECT_EQ(GetCurrentDir(), "D:\\");
}

TEST_F(DosPathTest, Drives) {
  prefix->MapDrive('F', prefix->Work() / "missing");  // a dangling link is no drive
  EXPECT_EQ(w9x::rtl::ExistingDrives(), (std::vector<char>{'A', 'B', 'C', 'D', 'E', 'Z'}));
  // One bit per drive, A: being bit 0: A: to E: give 0x1F, and Z: is bit 25, 0x2000000.
  EXPECT_EQ(GetLogicalDrives(), 0x200001Fu);
  EXPECT_EQ(GetDriveTypeA("A:\\"), DRIVE_REMOVABLE);
  EXPECT_EQ(GetDriveTypeA("b:"), DRIVE_REMOVABLE);
  EXPECT_EQ(GetDriveTypeA("c:\\"), DRIVE_FIXED);
  EXPECT_EQ(GetDriveTypeA("F:\\"), DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(GetDriveTypeA("Q:\\"), DRIVE_NO_ROOT_DIR);
  const auto image = prefix->Work() / "disk.img";
  std::ofstream(image) << "x";
  prefix->MapDrive('A', image);
  EXPECT_EQ(GetDriveTypeA("a:\\"), DRIVE_REMOVABLE);
  EXPECT_EQ(w9x::rtl::Drive('a').kind, w9x::rtl::DriveKind::kDiskette);
}

TEST_F(DosPathTest, ProgramFile) {
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  std::string dos = "Z:" + exe.string();
  for (char& ch : dos)
    if (ch == '/') ch = '\\';
  EXPECT_EQ(ParamStr(0), dos);
  prefix->MapDrive('P', exe.parent_path());
  // P: maps the binary's own folder, a longer match than Z:'s root, so the reported name changes
  // within the same run.
  EXPECT_EQ(w9x::rtl::ModuleFileName(), "P:\\" + exe.filename().string());
  char buf[8];
  // Eight bytes hold seven characters and the terminating zero, so the name is cut after
  // "P:\w9x_". This relies on the test binary's file name starting with "w9x_" and being longer
  // than that.
  EXPECT_EQ(GetModuleFileNameA(nullptr, buf, sizeof buf), 7u);
  EXPECT_EQ(std::string(buf), "P:\\w9x_");
  EXPECT_GE(ParamCount(), 1);  // the test runner passes its filter
}

}  // namespace
