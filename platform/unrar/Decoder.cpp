#include "unrar/Decoder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "unrar/DecodingLibraries.h"
#include "unrar/Unrar.h"
#include "unrar/Wire.h"

namespace w9x::unrar {

namespace {
std::atomic<int> silenceLimitMs{30000};
// Lines of one child's standard error passed on; the rest is counted.
constexpr unsigned kForwardedLines = 40;
std::atomic<std::size_t> helpersStarted{0};

// Helpers told to end but not waited for yet. Tearing down a process that shares its
// parent's pages takes a while; waiting for it on the spot would cost every close that.
std::mutex reapLock;
// Guarded by reapLock and shared by all decoders, so any later Start or Stop may collect a helper
// that another decoder ended.
std::vector<pid_t> ending;

void ReapEnded() {
  std::lock_guard<std::mutex> lock(reapLock);
  for (auto it = ending.begin(); it != ending.end();) {
    pid_t r = waitpid(*it, nullptr, WNOHANG);
    // ECHILD means there is no such child left to wait for, so the pid is dropped too; otherwise
    // it would stay in the list for good.
    if (r == *it || (r < 0 && errno == ECHILD)) it = ending.erase(it);
    else ++it;
  }
}
}  // namespace

void SetDecodeSilenceLimit(int milliseconds) { silenceLimitMs = milliseconds; }
std::size_t HelperProcessCount() { return helpersStarted; }

bool SendAll(int socket, const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    // MSG_NOSIGNAL turns a write to a dead peer into an error return instead of a SIGPIPE that
    // would end the process.
    ssize_t put = send(socket, p, n, MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

// The time-out applies to each wait for data, not to the whole transfer, so a slow but steady
// sender is never cut off. A negative value waits for ever, as the helper does between requests.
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

Decoder::~Decoder() { Stop(); }

bool Decoder::Start() {
  ReapEnded();
  LoadDecodingLibraries();  // here, so that every helper finds them loaded
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
  // Without the pipe the child's reports are lost, not its work.
  int err[2] = {-1, -1};
  if (pipe2(err, O_CLOEXEC) != 0) err[0] = err[1] = -1;
  pid_t pid = fork();
  if (pid < 0) {
    for (int fd : {sv[0], sv[1], err[0], err[1]})
      if (fd >= 0) close(fd);
    return false;
  }
  if (pid == 0) {
    close(sv[0]);
    if (err[1] >= 0) {
      dup2(err[1], STDERR_FILENO);
      // A child that says more than the pipe holds before it is read loses the rest
      // rather than waiting for the caller.
      fcntl(STDERR_FILENO, F_SETFL, O_NONBLOCK);
    }
    DecoderChildMain(sv[1], fd_, *catalogue_);
  }
  close(sv[1]);
  if (err[1] >= 0) {
    close(err[1]);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
  }
  errors_ = err[0];
  // Room for several chunks in flight, so that the two sides seldom wait for each other.
  int room = 4 * static_cast<int>(kChunkSize);
  setsockopt(sv[0], SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
  ++helpersStarted;
  socket_ = sv[0];
  pid_ = pid;
  next_ = 0;
  return true;
}

void Decoder::Stop() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    std::lock_guard<std::mutex> lock(reapLock);
    ending.push_back(pid_);
  }
  pid_ = -1;
  ForwardErrors(true);
  ReapEnded();
}

void Decoder::ForwardErrors(bool last) {
  if (errors_ < 0) return;
  char chunk[4096];
  for (;;) {
    ssize_t n = read(errors_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    errorText_.append(chunk, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t end; (end = errorText_.find('\n', start)) != std::string::npos; start = end + 1)
      ForwardLine(std::string_view(errorText_).substr(start, end - start));
    errorText_.erase(0, start);
    if (errorText_.size() > sizeof chunk) {  // no line is that long: pass it on as it is
      ForwardLine(errorText_);
      errorText_.clear();
    }
  }
  if (!last) return;
  if (!errorText_.empty()) ForwardLine(errorText_);
  if (errorLines_ > kForwardedLines)
    std::fprintf(stderr, "unrar helper: %u more lines\n", errorLines_ - kForwardedLines);
  close(errors_);
  errors_ = -1;
  errorText_.clear();
  errorLines_ = 0;
}

void Decoder::ForwardLine(std::string_view line) {
  if (++errorLines_ > kForwardedLines) return;
  std::fprintf(stderr, "unrar helper: %.*s\n", static_cast<int>(line.size()), line.data());
}

int Decoder::Request(std::size_t from, std::uint32_t flags) {
  if (Running() && from < next_) Stop();
  if (!Running() && !Start()) return ERAR_NO_MEMORY;
  // Index and flag share one 32-bit word, so the index must stay clear of the flag's bit.
  std::uint32_t request = static_cast<std::uint32_t>(from) | flags;
  if (!SendAll(socket_, &request, sizeof request)) {
    Stop();
    return ERAR_BAD_DATA;
  }
  return 0;
}

int Decoder::Receive(std::size_t index, const Sink& sink) {
  const Entry& e = catalogue_->entries[index];
  next_ = index + 1;
  // A child that dies, stalls or breaks the framing has met data it cannot handle.
  auto broken = [this]() {
    Stop();
    return ERAR_BAD_DATA;
  };
  buffer_.resize(kChunkSize);
  char* buffer = buffer_.data();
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
    if (!RecvAll(socket_, buffer, length, silenceLimitMs)) return broken();
    total += length;
    if (e.unpSizeKnown && total > e.unpSize) return broken();
    crc = Crc32(buffer, length, crc);
    if (!sink(buffer, length)) {
      Stop();
      return ERAR_EWRITE;
    }
  }
  ForwardErrors(false);
  if (status != 0) return status;
  if (e.unpSizeKnown && total != e.unpSize) return ERAR_BAD_DATA;
  if (e.crcKnown && crc != e.crc) return ERAR_BAD_DATA;
  return 0;
}

int Decoder::Read(std::size_t index, const Sink& sink) {
  if (index >= catalogue_->entries.size()) return ERAR_UNKNOWN;
  int r = Request(index, 0);
  return r != 0 ? r : Receive(index, sink);
}

void Decoder::ReadAll(const EntrySink& sink, const EntryDone& done) {
  const std::vector<Entry>& entries = catalogue_->entries;
  // The stream starts at entry 0 and needs a helper that has not moved yet.
  if (Running()) Stop();
  if (Request(0, kStreamRequest) != 0) return;
  for (std::size_t i = 0; i < entries.size() && Running(); ++i) {
    // Must be the same test that the helper applies when streaming: replies carry no index, so
    // order alone ties them to entries.
    if (!HasData(entries[i])) continue;
    // A refusing sink stops the helper inside Receive; done still gets that entry's ERAR_EWRITE,
    // then the loop ends.
    int r = Receive(i, [&](const char* p, std::size_t n) { return sink(i, p, n); });
    done(i, r);
  }
}

}  // namespace w9x::unrar
