#include "dde/DdeConversation.h"

#include "dde/DdeSocket.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace w9x::dde {
namespace {

using namespace internal;
using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Connects to the socket and checks who listens there before anything is said.
int Dial(const std::string& path, Clock::time_point deadline) {
  sockaddr_un address{};
  socklen_t length = 0;
  int folderFd = -1;
  if (!MakeAddress(path, &address, &length, &folderFd)) return -1;
  int fd = NewSocket();
  // A server whose backlog is full (it does not accept) answers EAGAIN; trying again until
  // the deadline is part of waiting for the hello's answer.
  while (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
    if ((errno != EAGAIN && errno != EINTR) || RemainingMs(deadline) == 0) {
      ::close(fd);
      fd = -1;
    } else {
      ::poll(nullptr, 0, 10);
    }
  }
  if (folderFd >= 0) ::close(folderFd);
  if (fd >= 0 && !PeerIsOwnUser(fd)) {
    ::close(fd);
    fd = -1;
  }
  return fd;
}

bool AwaitAccept(int fd, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, RemainingMs(deadline)) != 1) return false;
    char reply = 0;
    const ssize_t n = ::recv(fd, &reply, 1, 0);
    if (n == 1) return reply == kAccept;
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) return false;
  }
}

}  // namespace

std::unique_ptr<DdeConversation> DdeConversation::Connect(const std::string& service,
                                                          const std::string& topic,
                                                          std::chrono::milliseconds timeout) {
  const auto folder = ServiceFolder();
  if (!folder) return nullptr;
  const auto deadline = Clock::now() + timeout;
  const int fd = Dial(SocketPath(*folder, service).string(), deadline);
  if (fd < 0) return nullptr;
  std::unique_ptr<DdeConversation> conversation(new DdeConversation(fd));
  const std::string hello = HelloPacket(service, topic);
  if (::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
          static_cast<ssize_t>(hello.size()) ||
      !AwaitAccept(fd, deadline))
    return nullptr;
  return conversation;
}

DdeConversation::~DdeConversation() {
  // The server may simply be busy: give it a while to take the rest, as long as it takes
  // something now and then, but never wait long on one that has stopped reading.
  constexpr int kStallMs = 250;
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  while (fd_ >= 0 && Flush() && !queue_.empty()) {
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, std::min(kStallMs, RemainingMs(deadline))) != 1) break;
  }
  Hangup();
}

void DdeConversation::Hangup() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  queue_.clear();
  queued_ = 0;
}

bool DdeConversation::Flush() {
  while (!queue_.empty()) {
    const std::string& packet = queue_.front();
    const ssize_t n = ::send(fd_, packet.data(), packet.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR || errno == ENOBUFS)) return true;
    if (n < 0) {
      Hangup();
      return false;
    }
    queued_ -= packet.size();
    queue_.pop_front();
  }
  return true;
}

bool DdeConversation::IsConnected() {
  if (fd_ < 0) return false;
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR))) {
    Hangup();
    return false;
  }
  // The server says nothing after its answer to the hello; read whatever it might.
  char discard[256];
  while (::recv(fd_, discard, sizeof discard, MSG_DONTWAIT) > 0) {
  }
  return true;
}

void DdeConversation::Step() {
  if (IsConnected()) Flush();
}

bool DdeConversation::Execute(const std::string& command) {
  if (!IsConnected() || !Flush()) return false;
  std::string packet(1, kExecute);
  packet.append(command.c_str());
  packet += '\0';
  if (queued_ + packet.size() > kQueueLimit) return false;
  queued_ += packet.size();
  queue_.push_back(std::move(packet));
  return Flush();
}

}  // namespace w9x::dde
