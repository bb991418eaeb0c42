// The program itself: started as the installer starts it (through WinExec, when no server
// answers) and by hand, serving its own user, ending once idle.

#include "ProgmanFixture.h"

#include "dde/DdeClient.h"
#include "progman/ProgmanService.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace w9x::progman::testing {
namespace {

const fs::path kProgram = fs::path(W9X_PROGMAN_DIR) / "progman";

class ServiceTest : public ProgmanTest {
 protected:
  void SetUp() override {
    ProgmanTest::SetUp();
    setenv("W9X_PROGMAN_IDLE", "0.3", 1);
  }

  // The service's lock is held for as long as a Program Manager runs, so taking it tells
  // that the one started has done all it was sent and ended.
  bool WaitUntilNoneRuns() {
    const fs::path lock = prefix_ / "dde" / "PROGMAN.lock";
    const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool free = false;
    for (int i = 0; i < 1000 && !(free = ::flock(fd, LOCK_EX | LOCK_NB) == 0); ++i)
      ::poll(nullptr, 0, 10);
    ::close(fd);
    return free;
  }

  pid_t Spawn(int readyFd) {
    setenv("W9X_READY_FD", std::to_string(readyFd).c_str(), 1);
    pid_t pid = -1;
    char* argv[] = {const_cast<char*>("progman"), nullptr};
    const int rc = ::posix_spawn(&pid, kProgram.c_str(), nullptr, nullptr, argv, environ);
    unsetenv("W9X_READY_FD");
    return rc == 0 ? pid : -1;
  }
};

TEST_F(ServiceTest, InstallerStartsTheProgramManagerAndItsCommandsArrive) {
  // WinExec finds "ProgMan" on PATH whatever its letter case.
  const std::string path = std::string(W9X_PROGMAN_DIR) + ":" + std::getenv("PATH");
  setenv("PATH", path.c_str(), 1);
  dde::DdeClient client;
  client.SetService("ProgMan");
  ASSERT_TRUE(client.ConnectAutomatic());
  EXPECT_TRUE(client.ExecuteMacro("[CreateGroup(\"Orbelin\")]"));
  EXPECT_TRUE(client.ExecuteMacro("[AddItem(\"Z:\\bin\\true\",Wahr)]"));
  client.CloseLink();
  ASSERT_TRUE(WaitUntilNoneRuns());

  const auto groups = NewManager().Groups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].items.size(), 1u);
  EXPECT_EQ(FilesOutsidePrefix().size(), 3u);
}

TEST_F(ServiceTest, StartedByHandItServesUntilIdleAndRunsOnce) {
  int ready[2];
  ASSERT_EQ(::pipe2(ready, 0), 0);
  const pid_t first = Spawn(ready[1]);
  ASSERT_GT(first, 0);
  char byte = 0;
  pollfd p{ready[0], POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 10000), 1);
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);

  // A second one finds the service taken and leaves at once.
  const pid_t second = Spawn(ready[1]);
  ASSERT_GT(second, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  ::close(ready[0]);
  ::close(ready[1]);

  auto conversation = dde::DdeConversation::Connect("progman", "");
  ASSERT_NE(conversation, nullptr);
  EXPECT_TRUE(conversation->Execute("[CreateGroup(\"Hand\")]"));
  conversation.reset();
  ASSERT_EQ(::waitpid(first, &status, 0), first);  // idle: it ends by itself
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(NewManager().Groups().size(), 1u);
}

}  // namespace
}  // namespace w9x::progman::testing
