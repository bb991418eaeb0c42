// The volume lock: DOS IOCTL requests, exclusion of a second holder in this and in another
// process, release by unlock, by CloseHandle and by the end of the holding process.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DisketteFixture.h"
#include "vwin32/Media.h"

extern char** environ;

namespace w9x::vwin32::testing {
namespace {

class VolumeLockTest : public DisketteTest {
 protected:
  void SetUp() override {
    DisketteTest::SetUp();
    MapDrive('a', MakeImage("a.img"));
  }
};

// The helper's answer to "try": whether another process got the lock.
bool OtherProcessLocks() {
  std::string out;
  const int rc = RunProgram({VWIN32_LOCK_HELPER, "try"}, &out);
  EXPECT_TRUE((rc == 0 && out == "locked\n") || (rc == 1 && out == "refused\n")) << rc << " " << out;
  return rc == 0;
}

TEST_F(VolumeLockTest, Requests) {
  struct Row {
    const char* what;
    DWORD eax, ecx, ebx;
    bool carry;
    WORD ax;  // AX after the request
  };
  const Row rows[] = {
      {"lock A:", 0x440D, 0x084A, 1, false, 0x440D},
      {"lock A: again", 0x440D, 0x084A, 1, true, 0x0005},
      {"lock B:, empty", 0x440D, 0x084A, 2, false, 0x440D},
      {"unlock A:", 0x440D, 0x086A, 1, false, 0x440D},
      {"unlock A: again", 0x440D, 0x086A, 1, true, 0x0005},
      {"unlock B:", 0x440D, 0x086A, 0x0002, false, 0x440D},
      {"lock level 1 in BH", 0x440D, 0x084A, 0x0101, false, 0x440D},
      {"unlock", 0x440D, 0x086A, 1, false, 0x440D},
      {"the default drive", 0x440D, 0x084A, 0, true, 0x000F},
      {"drive C:", 0x440D, 0x084A, 3, true, 0x000F},
      {"another minor code", 0x440D, 0x0866, 1, true, 0x0001},
      {"another category", 0x440D, 0x484A, 1, true, 0x0001},
      {"another DOS function", 0x4400, 0x084A, 1, true, 0x0001},
  };
  HANDLE h = Open();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DIOC_REGISTERS r{row.ebx, 0, row.ecx, row.eax, 0, 0, 1};
    DWORD returned = 0;
    ASSERT_TRUE(DeviceIoControl(h, VWIN32_DIOC_DOS_IOCTL, &r, 28, &r, 28, &returned, nullptr));
    EXPECT_EQ(returned, 28u);
    EXPECT_EQ(Carry(r), row.carry);
    EXPECT_EQ(LOWORD(r.reg_EAX), row.ax);
  }
}

TEST_F(VolumeLockTest, SecondHandleOfThisProcessIsRefused) {
  HANDLE first = Open();
  HANDLE second = Open();
  ASSERT_FALSE(Carry(Volume(first, 0x4A, 1)));
  EXPECT_TRUE(Carry(Volume(second, 0x4A, 1)));
  static std::uint8_t sector[512];
  EXPECT_EQ(Status(Bios(second, 2, 0, 0, 0, 1, 1, Address(sector))), 0) << "the process holds the lock";
}

TEST_F(VolumeLockTest, CloseHandleReleasesTheLock) {
  HANDLE first = Open();
  ASSERT_FALSE(Carry(Volume(first, 0x4A, 1)));
  ASSERT_TRUE(CloseHandle(first));
  handles_.clear();
  EXPECT_FALSE(media::VolumeLocked(0));
  EXPECT_FALSE(Carry(Volume(Open(), 0x4A, 1)));
}

TEST_F(VolumeLockTest, AnotherProcessIsRefusedWhileThisOneHoldsIt) {
  HANDLE h = Open();
  EXPECT_TRUE(OtherProcessLocks()) << "nobody holds it yet";
  ASSERT_FALSE(Carry(Volume(h, 0x4A, 1)));
  EXPECT_FALSE(OtherProcessLocks());
  ASSERT_FALSE(Carry(Volume(h, 0x6A, 1)));
  EXPECT_TRUE(OtherProcessLocks());
}

TEST_F(VolumeLockTest, AHolderInAnotherProcessExcludesThisOneUntilItEnds) {
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe2(toChild, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(fromChild, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  char* argv[] = {const_cast<char*>(VWIN32_LOCK_HELPER), const_cast<char*>("hold"), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);

  std::string said;
  char c = 0;
  while (said.find('\n') == std::string::npos && read(fromChild[0], &c, 1) == 1) said += c;
  close(fromChild[0]);
  ASSERT_EQ(said, "locked\n");

  HANDLE h = Open();
  const auto refused = Volume(h, 0x4A, 1);
  EXPECT_TRUE(Carry(refused));
  EXPECT_EQ(LOWORD(refused.reg_EAX), 0x0005);

  close(toChild[1]);  // the helper leaves without unlocking
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the helper ended cleanly: " << status;
  EXPECT_FALSE(Carry(Volume(h, 0x4A, 1)));
}

}  // namespace
}  // namespace w9x::vwin32::testing
