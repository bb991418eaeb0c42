// Any program of the user can connect to a service and send it packets: the server must
// answer a hello only when it is one, pass on execute commands only in an open conversation,
// drop what is too long, and end every conversation it opened. The input is the packets one
// client sends, each as a 16-bit little-endian length and its bytes; the length FFFFh stands
// for a packet one byte longer than the server reads.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Prefix.h"
#include "dde/DdeServer.h"
#include "dde/DdeSocket.h"
#include "testing/FuzzTempFolder.h"

namespace {

using namespace w9x::dde;
using namespace w9x::dde::internal;

w9x::testing::FuzzTempFolder folder("dde-packets-fuzz");
std::unique_ptr<DdeServer> server;
std::string socketPath;
std::set<ConversationId> open;

void Check(const std::vector<ServerEvent>& events) {
  for (const ServerEvent& e : events) {
    switch (e.kind) {
      case ServerEvent::Kind::Connected:
        if (!open.insert(e.conversation).second || e.topic != "PROGMAN") std::abort();
        break;
      case ServerEvent::Kind::Execute:
        if (!open.count(e.conversation) || e.command.find('\0') != std::string::npos ||
            e.command.size() >= kMaxPacket)
          std::abort();
        break;
      case ServerEvent::Kind::Disconnected:
        if (open.erase(e.conversation) != 1) std::abort();
        break;
    }
  }
}

void Step() { Check(server->Step(0)); }

// Whether the server has taken every connection and ended each.
bool Idle() {
  const std::vector<int> fds = server->Fds();
  pollfd listening{fds.front(), POLLIN, 0};
  return fds.size() == 1 && ::poll(&listening, 1, 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("W9X_PREFIX", (folder.Path() / "prefix").c_str(), 1);
  w9x::rtl::ResetPrefixCache();
  server = DdeServer::Register("PROGMAN", {"PROGMAN"});
  const auto services = ServiceFolder();
  if (!server || !services) std::abort();
  socketPath = SocketPath(*services, "PROGMAN").string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sockaddr_un address{};
  socklen_t length = 0;
  int folderFd = -1;
  const int fd = NewSocket();
  if (fd < 0 || !MakeAddress(socketPath, &address, &length, &folderFd) ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0)
    std::abort();
  if (folderFd >= 0) ::close(folderFd);

  std::size_t pos = 0;
  bool connected = true;
  while (connected && pos + 2 <= size) {
    const std::size_t declared = data[pos] | (data[pos + 1] << 8);
    pos += 2;
    std::string packet;
    if (declared == 0xFFFF) {
      packet.assign(kMaxPacket + 1, pos < size ? static_cast<char>(data[pos]) : kExecute);
    } else {
      const std::size_t n = declared < size - pos ? declared : size - pos;
      packet.assign(reinterpret_cast<const char*>(data + pos), n);
      pos += n;
    }
    // The framing alone: a hello read back is the hello its names make.
    std::string service, topic;
    if (ParseHello(packet, &service, &topic) && HelloPacket(service, topic) != packet) std::abort();
    for (int tries = 0;; ++tries) {
      if (::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(packet.size())) break;
      if ((errno != EAGAIN && errno != ENOBUFS) || tries > 1000) {
        connected = false;  // the server hung up, as it does on a bad hello
        break;
      }
      Step();
    }
  }
  ::close(fd);
  for (int steps = 0; !Idle(); ++steps) {
    if (steps > 10000) std::abort();  // a conversation the server never ends
    Step();
  }
  if (!open.empty()) std::abort();
  return 0;
}
