#include "unrar/Decoder.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "unrar/Unrar.h"
#include "unrar/Wire.h"

namespace w9x::unrar {

namespace {
std::atomic<int> silenceLimitMs{30000};
std::atomic<std::size_t> helpersStarted{0};
}  // namespace

void SetDecodeSilenceLimit(int milliseconds) { silenceLimitMs = milliseconds; }
std::size_t HelperProcessCount() { return helpersStarted; }

bool SendAll(int socket, const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t put = send(socket, p, n, MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

bool RecvAll(int socket, void* data, std::size_t n, int timeoutMs) {
  auto* p = static_cast<char*>(data);
  while (n > 0) {
    pollfd pfd{socket, POLLIN, 0};
    int ready = poll(&pfd, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    ssize_t got = recv(socket, p, n, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

Decoder::Decoder(int fd, std::shared_ptr<const Catalogue> catalogue)
    : fd_(fd), catalogue_(std::move(catalogue)) {}

Decoder::~Decoder() { Stop(true); }

bool Decoder::Start() {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
  pid_t pid = fork();
  if (pid < 0) {
    close(sv[0]);
    close(sv[1]);
    return false;
  }
  if (pid == 0) {
    close(sv[0]);
    DecoderChildMain(sv[1], fd_, *catalogue_);
  }
  close(sv[1]);
  ++helpersStarted;
  socket_ = sv[0];
  pid_ = pid;
  next_ = 0;
  return true;
}

void Decoder::Stop(bool killChild) {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
  if (pid_ > 0) {
    if (killChild) kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

int Decoder::Read(std::size_t index, const Sink& sink) {
  if (index >= catalogue_->entries.size()) return ERAR_UNKNOWN;
  const Entry& e = catalogue_->entries[index];
  if (Running() && index < next_) Stop(true);
  if (!Running() && !Start()) return ERAR_NO_MEMORY;
  auto request = static_cast<std::uint32_t>(index);
  if (!SendAll(socket_, &request, sizeof request)) {
    Stop(true);
    return ERAR_BAD_DATA;
  }
  next_ = index + 1;
  // A child that dies, stalls or breaks the framing has met data it cannot handle.
  auto broken = [this]() {
    Stop(true);
    return ERAR_BAD_DATA;
  };
  std::vector<char> buffer(kChunkSize);
  std::uint64_t total = 0;
  std::uint32_t crc = 0;
  int status = 0;
  for (;;) {
    std::uint32_t length = 0;
    if (!RecvAll(socket_, &length, sizeof length, silenceLimitMs)) return broken();
    if (length == kEndOfEntry) {
      if (!RecvAll(socket_, &status, sizeof status, silenceLimitMs)) return broken();
      break;
    }
    if (length == 0 || length > kChunkSize) return broken();
    if (!RecvAll(socket_, buffer.data(), length, silenceLimitMs)) return broken();
    total += length;
    if (e.unpSizeKnown && total > e.unpSize) return broken();
    crc = Crc32(buffer.data(), length, crc);
    if (!sink(buffer.data(), length)) {
      Stop(true);
      return ERAR_EWRITE;
    }
  }
  if (status != 0) return status;
  if (e.unpSizeKnown && total != e.unpSize) return ERAR_BAD_DATA;
  if (e.crcKnown && crc != e.crc) return ERAR_BAD_DATA;
  return 0;
}

}  // namespace w9x::unrar
