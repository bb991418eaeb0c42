/*
 * Serves one DDE service on a Unix socket, single-threaded and driven by its caller. Register
 * takes a lock, then binds the socket; Step polls, accepts new peers and passes readable ones to
 * Read, which turns packets into events. A peer enters the map when accepted but counts as a
 * conversation once its hello has been answered. Lock, socket and peers belong to the object, and
 * its destructor also cleans up after a Register that failed halfway.
 */
#include "dde/DdeServer.h"

#include "base/Cp1252.h"
#include "dde/DdeSocket.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace w9x::dde {
namespace {

using namespace internal;

void Report(const char* what, const std::string& service) {
  std::fprintf(stderr, "dde: %s (service %s)\n", what, service.c_str());
}

// Bind and listen; the folder descriptor MakeAddress may need lives only for the call.
int Listen(const std::string& path) {
  sockaddr_un address{};
  socklen_t length = 0;
  int folderFd = -1;
  if (!MakeAddress(path, &address, &length, &folderFd)) return -1;
  int fd = NewSocket();
  if (fd >= 0) {
    ::unlink(address.sun_path);  // a dead server's socket; the lock says no one else owns it
    // The socket file must be gone before this, since bind fails with EADDRINUSE on an existing
    // path.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 16) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  if (folderFd >= 0) ::close(folderFd);
  return fd;
}

}  // namespace

std::unique_ptr<DdeServer> DdeServer::Register(const std::string& service,
                                               std::vector<std::string> topics,
                                               RegisterError* error) {
  // Stands in for a null error, so that the code below can write the result without checking.
  RegisterError ignored;
  if (!error) error = &ignored;
  *error = RegisterError::Failed;
  const auto folder = ServiceFolder();
  if (!folder) {
    Report("the service folder is missing or not ours", service);
    return nullptr;
  }
  std::unique_ptr<DdeServer> server(new DdeServer);
  server->service_ = service;
  server->topics_ = std::move(topics);
  server->socketPath_ = SocketPath(*folder, service).string();

  // The lock, held for the server's life, tells a live server from the socket file of a
  // dead one, and keeps two servers starting at once from replacing each other's socket.
  const std::string lockPath = server->socketPath_ + ".lock";
  // O_CLOEXEC matters here: a flock belongs to the open file, so a child that inherited the
  // descriptor would keep the service taken after this server has gone.
  server->lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (server->lockFd_ < 0) {
    Report("cannot open the service lock", service);
    return nullptr;
  }
  // LOCK_NB makes a running server show at once as EWOULDBLOCK instead of waiting for it to end.
  // On this return listenFd_ is still -1, so the destructor leaves the running server's socket
  // file alone.
  if (::flock(server->lockFd_, LOCK_EX | LOCK_NB) != 0) {
    *error = errno == EWOULDBLOCK ? RegisterError::Taken : RegisterError::Failed;
    return nullptr;
  }
  server->listenFd_ = Listen(server->socketPath_);
  if (server->listenFd_ < 0) {
    Report("cannot listen on the service socket", service);
    return nullptr;
  }
  *error = RegisterError::None;
  return server;
}

// The lock is released last: were it freed before the unlink, a new server could bind its socket
// in between and have it deleted here. The lock file itself stays on disk.
DdeServer::~DdeServer() {
  for (auto& [id, peer] : peers_) ::close(peer.fd);
  if (listenFd_ >= 0) {
    ::unlink(socketPath_.c_str());
    ::close(listenFd_);
  }
  if (lockFd_ >= 0) ::close(lockFd_);
}

// The listening socket must come first, because Step takes index 0 for it and the rest for peers.
std::vector<int> DdeServer::Fds() const {
  std::vector<int> fds{listenFd_};
  for (const auto& [id, peer] : peers_) fds.push_back(peer.fd);
  return fds;
}

std::size_t DdeServer::ConversationCount() const {
  std::size_t n = 0;
  for (const auto& [id, peer] : peers_) n += peer.open;
  return n;
}

// Queues no event, as the caller already knows. An unknown id is ignored. The erase ends the life
// of the Peer, so a reference to it must not be used afterwards.
void DdeServer::Disconnect(ConversationId conversation) {
  const auto it = peers_.find(conversation);
  if (it == peers_.end()) return;
  ::close(it->second.fd);
  peers_.erase(it);
}

void DdeServer::AcceptAll() {
  for (;;) {
    // The listening socket does not block, so the loop ends with EAGAIN once the backlog is empty.
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (!PeerIsOwnUser(fd)) {
      Report("dropped a connection from another user", service_);
      ::close(fd);
      continue;
    }
    peers_[nextId_++] = Peer{fd, false};
  }
}

// An empty topic takes the first entry of the list. The text handed back is the server's own
// spelling, so a client asking for "SYSTEM" where "System" is registered is reported as "System".
bool DdeServer::TopicAccepted(const std::string& topic, std::string* chosen) const {
  for (const auto& t : topics_) {
    if (topic.empty() || rtl::SameTextCp1252(topic, t)) {
      *chosen = t;
      return true;
    }
  }
  return false;
}

// Reads until the socket is empty or the peer is dropped. One recv yields one packet, since the
// sockets are SOCK_SEQPACKET and keep packet boundaries.
void DdeServer::Read(ConversationId id, Peer& peer, std::vector<ServerEvent>& events) {
  std::string packet(kMaxPacket, '\0');
  for (;;) {
    // With MSG_TRUNC the result is the packet's real length even when it exceeds the buffer, which
    // is how the check below spots a packet that was cut.
    const ssize_t n = ::recv(peer.fd, packet.data(), packet.size(), MSG_TRUNC);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) {
      // The event is queued before Disconnect, which destroys the object peer refers to. A peer
      // that leaves before its hello was answered produces no event.
      if (peer.open) events.push_back({ServerEvent::Kind::Disconnected, id, {}, {}});
      Disconnect(id);
      return;
    }
    if (static_cast<std::size_t>(n) > packet.size()) {
      if (!peer.droppedOversized)
        Report("dropped an oversized packet; more of this conversation's go unreported", service_);
      peer.droppedOversized = true;
      continue;
    }
    const std::string_view data(packet.data(), static_cast<std::size_t>(n));
    if (!peer.open) {
      std::string service, topic, chosen;
      // The tests run in this order so that the accept byte goes out once service and topic both
      // match; if it cannot be sent, the peer is dropped.
      if (!ParseHello(data, &service, &topic) || !rtl::SameTextCp1252(service, service_) ||
          !TopicAccepted(topic, &chosen) || ::send(peer.fd, &kAccept, 1, MSG_NOSIGNAL) != 1) {
        Disconnect(id);
        return;
      }
      peer.open = true;
      events.push_back({ServerEvent::Kind::Connected, id, chosen, {}});
    } else if (data.front() == kExecute) {
      std::string_view command = data.substr(1);
      // Without a zero, find gives npos and the whole rest is taken; text after a first zero is
      // ignored.
      command = command.substr(0, command.find('\0'));
      events.push_back({ServerEvent::Kind::Execute, id, {}, std::string(command)});
    }
  }
}

std::vector<ServerEvent> DdeServer::Step(int timeoutMs) {
  std::vector<pollfd> fds;
  for (int fd : Fds()) fds.push_back({fd, POLLIN, 0});
  std::vector<ServerEvent> events;
  if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return events;
  // Peers accepted here are not in fds, so their hellos are read by a later Step.
  if (fds[0].revents) AcceptAll();
  for (std::size_t i = 1; i < fds.size(); ++i) {
    if (!fds[i].revents) continue;
    // Peers are looked up again by descriptor because Read may erase one; for the same reason the
    // loop must stop after the call, when the iterator may be invalid.
    for (auto it = peers_.begin(); it != peers_.end(); ++it) {
      if (it->second.fd == fds[i].fd) {
        Read(it->first, it->second, events);
        break;
      }
    }
  }
  return events;
}

}  // namespace w9x::dde
