// The program itself: started as the installer starts it (through WinExec, when no server
// answers) and by hand, serving its own user, ending once idle.

#include "ProgmanFixture.h"

#include "dde/DdeClient.h"
#include "progman/ProgmanService.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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

// Started with a pipe as its standard output and error and one more descriptor, as a program
// whose output goes to `| cat` starts it: the pipes must end at once, not when the server does.
TEST_F(ServiceTest, ItLeavesTheStartersPipesAndSessionAndLogsToThePrefix) {
  setenv("W9X_PROGMAN_IDLE", "60", 1);
  int out[2], extra[2], ready[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(extra, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_adddup2(&actions, extra[1], 101);
  posix_spawn_file_actions_adddup2(&actions, ready[1], 100);
  setenv("W9X_READY_FD", "100", 1);
  pid_t pid = -1;
  char* argv[] = {const_cast<char*>("progman"), nullptr};
  ASSERT_EQ(::posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv, environ), 0);
  unsetenv("W9X_READY_FD");
  posix_spawn_file_actions_destroy(&actions);
  for (int fd : {out[1], extra[1], ready[1]}) ::close(fd);

  char byte = 0;
  pollfd p{ready[0], POLLIN, 0};
  EXPECT_EQ(::poll(&p, 1, 10000), 1);
  EXPECT_EQ(::read(ready[0], &byte, 1), 1);
  // Each pipe ends while the server goes on serving.
  for (int fd : {out[0], extra[0]}) {
    pollfd q{fd, POLLIN, 0};
    EXPECT_EQ(::poll(&q, 1, 10000), 1);
    EXPECT_EQ(::read(fd, &byte, 1), 0) << "the server still holds the starter's pipe";
    ::close(fd);
  }
  ::close(ready[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0);
  EXPECT_EQ(::getsid(pid), pid);

  // Its messages go to its log.
  auto conversation = dde::DdeConversation::Connect("progman", "");
  ASSERT_NE(conversation, nullptr);
  EXPECT_TRUE(conversation->Execute("[Bogus(\"seen in the log\")]"));
  const fs::path log = prefix_ / "progman" / "progman.log";
  bool logged = false;
  for (int i = 0; i < 1000 && !(logged = Read(log).find("seen in the log") != std::string::npos); ++i) {
    conversation->Step();
    ::poll(nullptr, 0, 10);
  }
  EXPECT_TRUE(logged) << Read(log);
  conversation.reset();
  ::kill(pid, SIGTERM);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
}

TEST_F(ServiceTest, ItsLogStaysBounded) {
  setenv("W9X_PROGMAN_IDLE", "60", 1);
  int ready[2];
  ASSERT_EQ(::pipe2(ready, 0), 0);
  const pid_t pid = Spawn(ready[1]);
  ASSERT_GT(pid, 0);
  ::close(ready[1]);
  char byte = 0;
  pollfd p{ready[0], POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 10000), 1);
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);

  // Far more than the log holds, in executes that are no commands; the first is 60 KB, of
  // which the log shows the start.
  auto conversation = dde::DdeConversation::Connect("progman", "");
  ASSERT_NE(conversation, nullptr);
  ASSERT_TRUE(conversation->Execute("[Bogus(" + std::string(60000, 'x') + ")]"));
  const std::string garbage = "[Bogus(" + std::string(400, 'x') + ")]";
  for (int i = 0; i < 2000; ++i) {
    for (int tries = 0; !conversation->Execute(garbage) && tries < 1000; ++tries) {
      pollfd w{conversation->Fd(), POLLOUT, 0};
      ::poll(&w, 1, 10);
    }
  }
  ASSERT_TRUE(conversation->Execute("[Bogus(\"the last one\")]"));
  const fs::path log = prefix_ / "progman" / "progman.log";
  const fs::path old = fs::path(log) += ".old";
  // The last line may have been the one that sent the log to .old.
  const auto logged = [&] { return (Read(log) + Read(old)).find("the last one") != std::string::npos; };
  bool done = false;
  // What the socket did not take yet waits in the conversation's queue until it is stepped.
  for (int i = 0; i < 3000 && !(done = logged()); ++i) {
    conversation->Step();
    ::poll(nullptr, 0, 10);
  }
  EXPECT_TRUE(done);
  std::error_code ec;
  EXPECT_LE(fs::file_size(log, ec), 256u * 1024 + 1024);
  EXPECT_LE(fs::file_size(old, ec), 256u * 1024 + 1024);
  conversation.reset();
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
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
