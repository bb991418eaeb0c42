/*
 * Exercises conversations from both ends: the test's thread is the client, while a ServerThread
 * steps the server in its own thread and collects events. Executes return without waiting for the
 * server, so a test first waits for a condition on the collected events and only then compares
 * them. Some tests bypass DdeConversation and use raw sockets, to send packets of their own making
 * or to leave a stale socket file. Each test has its own prefix, and with it its own service
 * folder.
 */
#include "DdeFixture.h"

#include "base/Prefix.h"
#include "dde/DdeClient.h"
#include "dde/DdeConversation.h"
#include "dde/DdeSocket.h"
#include "dde/SafeName.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace w9x::dde::testing {
namespace {

using Kind = ServerEvent::Kind;

// Counts over all events since the server started, not since the last wait. At least n, because
// one step can deliver several commands.
auto CommandCount(std::size_t n) {
  return [n](const std::vector<ServerEvent>& events) { return Commands(events).size() >= n; };
}

auto Has(Kind kind) {
  return [kind](const std::vector<ServerEvent>& events) {
    for (const auto& e : events)
      if (e.kind == kind) return true;
    return false;
  };
}

TEST_F(DdeTest, NoServerNoConversation) {
  EXPECT_EQ(DdeConversation::Connect("ProgMan", ""), nullptr);

  // The automatic connection starts the server program once, and when that does not help
  // forgets service and topic, so later attempts do nothing at all.
  std::vector<std::string> started;
  // The callback claims success though nothing was started, so the connection attempt after it
  // must still fail.
  DdeClient client([&](const std::string& line) {
    started.push_back(line);
    return true;
  });
  client.SetService("ProgMan");
  EXPECT_FALSE(client.ConnectAutomatic());
  EXPECT_EQ(started, std::vector<std::string>{"ProgMan "});
  EXPECT_EQ(client.Service(), "");
  EXPECT_FALSE(client.OpenLink());
  EXPECT_FALSE(client.ExecuteMacro("[CreateGroup(\"x\")]"));
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(DdeTest, ServerReceivesExecutesInOrder) {
  ServerThread server("ProgMan", {"ProgMan"});
  ASSERT_TRUE(server.Registered());
  // Names compare without regard to letter case, Windows-1252 letters included; an empty
  // topic takes the server's.
  auto conversation = DdeConversation::Connect("PROGMAN", "");
  ASSERT_NE(conversation, nullptr);
  // The e is written \x65 because a plain e after \xFC would be read as another digit of the same
  // escape.
  EXPECT_TRUE(conversation->Execute("[CreateGroup(\"Gr\xFC\x65n\")]"));
  // The explicit length 8 (3 + 1 + 4) keeps the zero and the tail in the string; without it the
  // constructor would stop at the zero itself.
  EXPECT_TRUE(conversation->Execute(std::string("[A]\0tail", 8)));  // up to the first zero
  EXPECT_TRUE(conversation->Execute(""));
  ASSERT_TRUE(server.WaitFor(CommandCount(3)));
  EXPECT_EQ(Commands(server.Events()),
            (std::vector<std::string>{"[CreateGroup(\"Gr\xFC\x65n\")]", "[A]", ""}));
  EXPECT_EQ(server.Events().front().topic, "ProgMan");

  conversation.reset();
  EXPECT_TRUE(server.WaitFor(Has(Kind::Disconnected)));
}

TEST_F(DdeTest, OversizedPacketsAreDroppedAndReportedOnce) {
  ServerThread server("ProgMan", {"ProgMan"});
  ASSERT_TRUE(server.Registered());
  const auto socket = internal::SocketPath(*internal::ServiceFolder(), "ProgMan");
  // Unlike NewSocket's, this socket blocks, so each send waits for room instead of failing with
  // EAGAIN.
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::testing::internal::CaptureStderr();
  const std::string hello = internal::HelloPacket("ProgMan", "ProgMan");
  // 65537 bytes, one more than the server reads. The first byte is a valid kind, so only the
  // length is wrong.
  const std::string oversized(internal::kMaxPacket + 1, internal::kExecute);
  const std::string last = std::string(1, internal::kExecute) + "[ShowGroup(A,1)]" + '\0';
  // Packets arrive in order, so once the last one is seen the three oversized ones have been
  // handled and their report is written.
  for (const std::string* packet : {&hello, &oversized, &oversized, &oversized, &last})
    ASSERT_EQ(::send(fd, packet->data(), packet->size(), MSG_NOSIGNAL), static_cast<ssize_t>(packet->size()));
  // Kept rather than asserted here, so that the socket is closed and the capture ended even when
  // the wait fails.
  const bool arrived = server.WaitFor(CommandCount(1));
  ::close(fd);
  const std::string reported = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(arrived);
  EXPECT_EQ(Commands(server.Events()), std::vector<std::string>{"[ShowGroup(A,1)]"});
  EXPECT_EQ(reported,
            "dde: dropped an oversized packet; more of this conversation's go unreported (service ProgMan)\n");
}

TEST_F(DdeTest, WrongServiceOrTopicIsRefused) {
  ServerThread server("Gr\xDC" "N", {"Topic"});  // "GrÜN"
  ASSERT_TRUE(server.Registered());
  EXPECT_NE(DdeConversation::Connect("gr\xFCn", "TOPIC"), nullptr);
  EXPECT_EQ(DdeConversation::Connect("gr\xFCn", "other"), nullptr);
  // Only letter case is folded, not accents: SafeFileName gives GR_DCN for the registered service
  // and GRUN for this one.
  EXPECT_EQ(DdeConversation::Connect("grun", "Topic"), nullptr);
}

TEST_F(DdeTest, ServiceTakenOrStale) {
  RegisterError error = RegisterError::None;
  auto first = DdeServer::Register("ProgMan", {""}, &error);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(DdeServer::Register("progman", {""}, &error), nullptr);
  EXPECT_EQ(error, RegisterError::Taken);
  // Frees the name; the bind below needs the path unoccupied.
  first.reset();

  // A server that died leaves its socket file behind; the next one replaces it.
  const auto socket = internal::SocketPath(*internal::ServiceFolder(), "ProgMan");
  const int fd = internal::NewSocket();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
  // Closing a bound Unix socket does not remove its file, which gives the same leftover as a
  // server that died.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  ASSERT_TRUE(std::filesystem::exists(socket));
  ServerThread second("ProgMan", {""});
  ASSERT_TRUE(second.Registered());
  EXPECT_NE(DdeConversation::Connect("ProgMan", ""), nullptr);
}

TEST_F(DdeTest, SocketNamesAreEscapedAndTheFolderPrivate) {
  // The 300 dots become 900 characters of _2E. The cut keeps 46, drops to 45 because position 45
  // starts an escape, and adds 18 for marker and hash: 63 in all.
  for (const std::string& name : std::vector<std::string>{"../../etc/x", "a/b", "\"q\"", std::string(300, '.'), ""}) {
    const std::string safe = SafeFileName(name);
    EXPECT_LE(safe.size(), 64u) << name;
    EXPECT_EQ(safe.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_abcdefghijklmnopqrstuvwxyz"),
              std::string::npos)
        << safe;
  }
  // Both are cut to the same 46 letters, so only the hash tells them apart.
  EXPECT_NE(SafeFileName(std::string(300, 'a')), SafeFileName(std::string(301, 'a')));
  EXPECT_EQ(SafeFileName("ProgMan"), SafeFileName("PROGMAN"));
  // The underscore is itself escaped, giving A_5F20 against A_20.
  EXPECT_NE(SafeFileName("a_20"), SafeFileName("a "));

  const auto folder = rtl::PrefixDir() / "dde";
  std::filesystem::create_directories(folder);
  // Set separately because the umask limits what create_directories grants.
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  ServerThread server("ProgMan", {""});
  ASSERT_TRUE(server.Registered());
  EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
}

TEST_F(DdeTest, LongPrefixStillWorks) {
  // Socket paths are limited to about a hundred bytes; a deep prefix must not break DDE.
  const auto deep = prefix->Dir() / std::string(120, 'p');
  setenv("W9X_PREFIX", deep.c_str(), 1);
  // Must follow the setenv, or the prefix cached earlier would stay in use.
  rtl::ResetPrefixCache();
  ServerThread server("ProgMan", {""});
  ASSERT_TRUE(server.Registered());
  auto conversation = DdeConversation::Connect("ProgMan", "");
  ASSERT_NE(conversation, nullptr);
  EXPECT_TRUE(conversation->Execute("x"));
  EXPECT_TRUE(server.WaitFor(CommandCount(1)));
}

TEST_F(DdeTest, ExecuteDoesNotWaitForAServerThatDoesNotRead) {
  ServerThread server("ProgMan", {""});
  ASSERT_TRUE(server.Registered());
  // Must come before the connect: the server thread reads the flag when it records the connection.
  server.FreezeAfterConnect();
  auto conversation = DdeConversation::Connect("ProgMan", "");
  ASSERT_NE(conversation, nullptr);
  // The server stops reading once it has seen the conversation begin; wait for that, or a
  // busy machine lets it drain the first commands before it freezes.
  ASSERT_TRUE(server.WaitFor(Has(Kind::Connected)));
  // Far more than any socket buffer holds: every call returns at once, the later ones with
  // false once the bounded queue is full.
  const std::string command(250, 'c');
  // The 5000 commands come to 1.25 MB; each accepted one adds 1.
  int accepted = 0;
  for (int i = 0; i < 5000; ++i) accepted += conversation->Execute(command);
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, 5000);
  EXPECT_TRUE(conversation->WantsWrite());
}

TEST_F(DdeTest, ClientConnectsAgainAfterTheServerEndedTheConversation) {
  ServerThread server("ProgMan", {""});
  ASSERT_TRUE(server.Registered());
  int starts = 0;
  DdeClient client([&](const std::string&) { return ++starts, false; });
  client.SetService("ProgMan");
  ASSERT_TRUE(client.ConnectAutomatic());
  // DisconnectAll ends only conversations the server thread has already recorded, so the
  // connection must be seen first.
  ASSERT_TRUE(server.WaitFor(Has(Kind::Connected)));
  server.DisconnectAll();
  EXPECT_FALSE(client.ExecuteMacro("lost"));  // nothing is sent while not open
  EXPECT_FALSE(client.IsOpen());
  EXPECT_TRUE(client.OpenLink());
  EXPECT_TRUE(client.ExecuteMacro("after"));
  ASSERT_TRUE(server.WaitFor(CommandCount(1)));
  EXPECT_EQ(Commands(server.Events()), std::vector<std::string>{"after"});
  // The reconnect reached the running server without calling the start callback.
  EXPECT_EQ(starts, 0);

  client.CloseLink();
  EXPECT_EQ(client.Service(), "");
  EXPECT_FALSE(client.OpenLink());
}

TEST_F(DdeTest, ClientStartsTheServerWhenNoneAnswers) {
  // Declared before the client, whose callback refers to it, so it outlives the client.
  std::unique_ptr<ServerThread> server;
  DdeClient client([&](const std::string& line) {
    server = std::make_unique<ServerThread>("ProgMan", std::vector<std::string>{""});
    return line == "ProgMan " && server->Registered();
  });
  client.SetService("ProgMan");
  ASSERT_TRUE(client.ConnectAutomatic());
  EXPECT_TRUE(client.ExecuteMacro("[CreateGroup(\"G\")]"));
  // Closes at once, before the server is known to have read the command, which must still arrive.
  client.CloseLink();
  ASSERT_TRUE(server->WaitFor(CommandCount(1)));
}

}  // namespace
}  // namespace w9x::dde::testing
