// Conversations with programs of another user, made real where the test may switch users
// (as root, in a forked child). The peer's user is taken from the kernel, so the check is
// only worth anything when the other side really runs as someone else.

#include "DdeFixture.h"

#include "base/Prefix.h"
#include "dde/DdeConversation.h"
#include "dde/DdeSocket.h"

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace w9x::dde::testing {
namespace {

constexpr uid_t kOtherUser = 65534;

class ForeignUserTest : public DdeTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "switching users needs root";
    PrefixTest::SetUp();
    folder_ = *internal::ServiceFolder();
    socket_ = internal::SocketPath(folder_, "ProgMan");
    // Let the other user reach the socket at all, so that only the peer check stands in
    // its way.
    ::chmod(prefix->Dir().c_str(), 0711);
    ::chmod(rtl::PrefixDir().c_str(), 0711);
  }

  // In the forked child: become the other user and make the socket it works with.
  int SocketAsOtherUser() {
    if (::setuid(kOtherUser) != 0) ::_exit(2);
    address_.sun_family = AF_UNIX;
    std::snprintf(address_.sun_path, sizeof address_.sun_path, "%s", socket_.c_str());
    return ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  }
  const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(&address_); }

  std::filesystem::path folder_, socket_;
  sockaddr_un address_{};
};

TEST_F(ForeignUserTest, ServerDropsAnotherUsersConnection) {
  ServerThread server("ProgMan", {""});
  ASSERT_TRUE(server.Registered());
  ::chmod(folder_.c_str(), 0711);
  ::chmod(socket_.c_str(), 0777);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Exit 0 when the server hung up without answering the hello, 1 when it answered.
    const int fd = SocketAsOtherUser();
    if (::connect(fd, Address(), sizeof(sockaddr_un)) != 0) ::_exit(3);
    const std::string hello = internal::HelloPacket("ProgMan", "");
    ::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);
    char reply = 0;
    ::_exit(::recv(fd, &reply, 1, 0) == 1 ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(server.Events().empty());
}

TEST_F(ForeignUserTest, ClientRefusesAnotherUsersServer) {
  // The other user's listener answers every hello, so only the client's check refuses it.
  ::chmod(folder_.c_str(), 0777);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = SocketAsOtherUser();
    if (::bind(fd, Address(), sizeof(sockaddr_un)) != 0 || ::listen(fd, 4) != 0)
      ::_exit(3);
    ::write(ready[1], "r", 1);
    for (;;) {
      const int peer = ::accept(fd, nullptr, nullptr);
      char packet[512];
      if (peer >= 0 && ::recv(peer, packet, sizeof packet, 0) > 0)
        ::send(peer, &internal::kAccept, 1, MSG_NOSIGNAL);
    }
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);

  EXPECT_EQ(DdeConversation::Connect("ProgMan", ""), nullptr);

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

}  // namespace
}  // namespace w9x::dde::testing
