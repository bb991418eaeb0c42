#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/tests/TempPrefix.h"
#include "rtl/ProgramStart.h"

namespace fs = std::filesystem;

namespace {

using SignalReadyTest = w9x::rtl::testing::PrefixTest;

class ProgramStartTest : public w9x::rtl::testing::PrefixTest {};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(ProgramStartTest, StartsTheProgramBesideTheCallerAndWaitsUntilItIsReady) {
  const fs::path out = prefix->Work() / "probe out.txt";
  // Letter case ignored; the arguments are words, quotes group, nothing is a shell's.
  const std::string line = "W9X_RTL_READY_PROBE \"" + out.string() + "\" one $(echo two) ;three \"four five\"";
  ASSERT_GT(WinExec(line.c_str(), SW_SHOWNORMAL), 31u);
  // The probe writes before it signals, so the file is complete once WinExec returns.
  EXPECT_EQ(Slurp(out), "one\n$(echo\ntwo)\n;three\nfour five\nstdin-null=1\nsession-leader=1\n");
}

TEST_F(ProgramStartTest, ByDosPath) {
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  prefix->MapDrive('P', exe.parent_path());
  const fs::path out = prefix->Work() / "out.txt";
  const std::string line = "p:\\w9x_rtl_ready_probe.EXE " + out.string() + " x";
  ASSERT_GT(WinExec(line.c_str(), SW_SHOWNORMAL), 31u);
  EXPECT_EQ(Slurp(out).substr(0, 2), "x\n");
}

TEST_F(ProgramStartTest, Results) {
  EXPECT_EQ(WinExec("no-such-program-anywhere", SW_SHOW), 2u);
  EXPECT_EQ(WinExec("", SW_SHOW), 2u);
  EXPECT_EQ(WinExec("Q:\\x\\prog.exe", SW_SHOW), 3u);
  EXPECT_EQ(WinExec("C:\\nofolder\\prog.exe", SW_SHOW), 3u);
  // On PATH, in other letter case: a program that ends without signalling ends the wait.
  EXPECT_GT(WinExec("TRUE", SW_SHOW), 31u);
  // A file that is no program.
  const fs::path notProgram = prefix->DriveC() / "notes.exe";
  std::ofstream(notProgram) << "\x01\x02 not a program";
  fs::permissions(notProgram, fs::perms::owner_all);
  EXPECT_EQ(WinExec("C:\\NOTES.EXE", SW_SHOW), 11u);
}

TEST_F(SignalReadyTest, DoesNothingWithoutOrWithAForgedVariable) {
  ::unsetenv(w9x::rtl::kReadyFdVariable);
  w9x::rtl::SignalReady();
  // A descriptor that is no pipe gets no byte, and the variable is gone afterwards.
  const fs::path file = prefix->Work() / "not-a-pipe";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ::setenv(w9x::rtl::kReadyFdVariable, std::to_string(fd).c_str(), 1);
  w9x::rtl::SignalReady();
  EXPECT_EQ(std::getenv(w9x::rtl::kReadyFdVariable), nullptr);
  EXPECT_EQ(fs::file_size(file), 0u);
  ::close(fd);
}

}  // namespace
