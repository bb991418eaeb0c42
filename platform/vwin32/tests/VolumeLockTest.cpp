// The volume lock: DOS IOCTL requests, exclusion of a second holder in this and in another
// process, release by unlock, by CloseHandle and by the end of the holding process.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "DisketteFixture.h"
#include "base/Media.h"

// Declared at global scope, since the same line inside the namespace would name a different
// variable.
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
  // The exit code and the printed word must agree, so a helper that could not open the device
  // (code 3) fails the test instead of passing for a refusal. After "try" the helper closes its
  // handle, so a successful attempt leaves A: free.
  std::string out;
  const int rc = RunProgram({VWIN32_LOCK_HELPER, "try"}, &out);
  EXPECT_TRUE((rc == 0 && out == "locked\n") || (rc == 1 && out == "refused\n")) << rc << " " << out;
  return rc == 0;
}

// The rows run in order on one handle, and each depends on the lock state left by those before it.
// BL is the drive, with 1 for A:, CH the category and CL the minor code. A refusal sets carry and
// puts the DOS error in AX: 1 invalid function, 5 access denied, 15 invalid drive.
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
    // The fields are EBX, EDX, ECX, EAX, EDI, ESI and Flags, seven DWORDs or 28 bytes. Carry
    // starts set, so a successful request has to clear it.
    DIOC_REGISTERS r{row.ebx, 0, row.ecx, row.eax, 0, 0, 1};
    DWORD returned = 0;
    // The call itself succeeds even for a refused request; the refusal shows in the registers
    // alone.
    ASSERT_TRUE(DeviceIoControl(h, VWIN32_DIOC_DOS_IOCTL, &r, 28, &r, 28, &returned, nullptr));
    EXPECT_EQ(returned, 28u);
    EXPECT_EQ(Carry(r), row.carry);
    EXPECT_EQ(LOWORD(r.reg_EAX), row.ax);
  }
}

// Locking goes by handle, but sector access goes by process: the second handle cannot take the
// lock, yet it can read under it.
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
  // The handle is already closed, so the fixture must not keep it for its own cleanup.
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

// The helper holding a lock in another process until Release (or the end of the test).
class OtherHolder {
 public:
  explicit OtherHolder(std::vector<std::string> args) {
    args.insert(args.begin(), {VWIN32_LOCK_HELPER, "hold"});
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    if (!spawned) pid_ = 0;
    char c = 0;
    while (said_.find('\n') == std::string::npos && read(fromChild[0], &c, 1) == 1) said_ += c;
    close(fromChild[0]);
  }
  ~OtherHolder() { Release(); }
  bool Locked() const { return said_ == "locked\n"; }
  // Its standard input ends: the helper leaves without unlocking. True when it ended
  // cleanly (no sanitizer report made it fail).
  bool Release() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    int status = -1;
    if (pid_ > 0 && waitpid(pid_, &status, 0) != pid_) status = -1;
    pid_ = 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = 0;
  int input_ = -1;
  std::string said_;
};

// Another process holds the lock through its own device, or a disk tool claims the image
// with flock or with an fcntl record lock, classic or of the open file description: a
// holder of any kind refuses the volume lock until it ends, leaving without unlocking; and
// while the volume lock is held, every kind of file lock is refused to the others.
TEST_F(VolumeLockTest, EveryKindOfHolderExcludesTheOtherSide) {
  const std::string image = (dir_ / "a.img").string();
  for (const std::string kind : {"", "flock", "posix", "ofd"}) {
    SCOPED_TRACE(kind.empty() ? "the device" : kind);
    {
      OtherHolder other(kind.empty() ? std::vector<std::string>{} : std::vector<std::string>{kind, image});
      ASSERT_TRUE(other.Locked());
      HANDLE h = Open();
      const auto refused = Volume(h, 0x4A, 1);
      EXPECT_TRUE(Carry(refused));
      EXPECT_EQ(LOWORD(refused.reg_EAX), 0x0005);
      EXPECT_TRUE(other.Release()) << "the helper ended cleanly";
      ASSERT_FALSE(Carry(Volume(h, 0x4A, 1))) << "free again once the other holder ends";
      if (!kind.empty()) {
        std::string out;
        EXPECT_EQ(RunProgram({VWIN32_LOCK_HELPER, "try", kind, image}, &out), 1);
        EXPECT_EQ(out, "refused\n");
        ASSERT_FALSE(Carry(Volume(h, 0x6A, 1)));
        EXPECT_EQ(RunProgram({VWIN32_LOCK_HELPER, "try", kind, image}, &out), 0) << "released by the unlock";
      }
    }
    for (HANDLE h : handles_) CloseHandle(h);
    handles_.clear();
  }
}

}  // namespace
}  // namespace w9x::vwin32::testing
