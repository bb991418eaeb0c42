#include "rtl/ProgramStart.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/Cp1252.h"
#include "rtl/DosPath.h"
#include "rtl/IoResult.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr UINT kStarted = 33;
constexpr UINT kNoResources = 0;
constexpr UINT kBadFormat = 11;
constexpr auto kReadyTimeout = std::chrono::seconds(5);

// Blank-separated words; double quotes group and are dropped.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool IsProgram(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file of `folder` whose name is `name` in either letter case (the exact name first).
std::optional<fs::path> FindInFolder(const fs::path& folder, std::string_view name) {
  std::vector<std::string> names{std::string(name)};
  if (name.size() > 4 && w9x::rtl::SameTextCp1252(name.substr(name.size() - 4), ".exe"))
    names.emplace_back(name.substr(0, name.size() - 4));
  for (const auto& n : names)
    if (IsProgram(folder / w9x::rtl::Cp1252ToUtf8(n))) return folder / w9x::rtl::Cp1252ToUtf8(n);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<fs::path> found;
  while (const dirent* e = ::readdir(dir)) {
    const auto entry = w9x::rtl::Utf8ToCp1252(e->d_name);
    if (!entry) continue;
    for (const auto& n : names) {
      if (w9x::rtl::SameTextCp1252(*entry, n) && IsProgram(folder / e->d_name)) {
        found = folder / e->d_name;
        break;
      }
    }
    if (found) break;
  }
  ::closedir(dir);
  return found;
}

// The host file of the program a command line's first word names, or the WinExec error.
std::pair<std::optional<fs::path>, UINT> FindProgram(const std::string& word) {
  if (word.find_first_of("\\/:") != std::string::npos) {
    const auto r = w9x::rtl::ResolveDosPath(word);
    if (r.error || r.drive.kind != w9x::rtl::DriveKind::kFolder || r.IsRoot())
      return {std::nullopt, w9x::rtl::kIoPathNotFound};
    std::error_code ec;
    if (!fs::is_directory(r.host.parent_path(), ec)) return {std::nullopt, w9x::rtl::kIoPathNotFound};
    if (auto p = FindInFolder(r.host.parent_path(), r.parts.back())) return {p, 0};
    return {std::nullopt, w9x::rtl::kIoFileNotFound};
  }
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    if (auto p = FindInFolder(self.parent_path(), word)) return {p, 0};
  // An empty PATH entry would mean the current folder; that is not searched, on purpose.
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const auto cut = rest.find(':');
    const std::string_view dir = rest.substr(0, cut);
    rest.remove_prefix(cut == std::string_view::npos ? rest.size() : cut + 1);
    if (dir.empty() || dir.front() != '/') continue;
    if (auto p = FindInFolder(fs::path(dir), word)) return {p, 0};
  }
  return {std::nullopt, w9x::rtl::kIoFileNotFound};
}

UINT ExecError(int err) {
  switch (err) {
    case ENOEXEC: return kBadFormat;
    case EACCES:
    case EPERM: return w9x::rtl::kIoAccessDenied;
    case ENOMEM:
    case EAGAIN: return kNoResources;
    default: return w9x::rtl::kIoFileNotFound;
  }
}

// Waits for the started program's byte, its end, or the time-out; which of them does not
// matter to the caller.
void AwaitReady(int fd) {
  const auto deadline = std::chrono::steady_clock::now() + kReadyTimeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd p{fd, POLLIN, 0};
    const int n = ::poll(&p, 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    char byte;
    const ssize_t got = ::read(fd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    return;
  }
}

}  // namespace

UINT WinExec(LPCSTR cmdLine, UINT /*cmdShow*/) {
  const auto words = SplitWords(cmdLine ? cmdLine : "");
  if (words.empty()) return w9x::rtl::kIoFileNotFound;
  const auto [program, error] = FindProgram(words[0]);
  if (!program) return error;

  // Everything the child needs is made before fork, which leaves it only async-signal-safe calls.
  int ready[2], report[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return kNoResources;
  if (::pipe2(report, O_CLOEXEC) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return kNoResources;
  }
  std::vector<std::string> args{program->string()};
  for (std::size_t i = 1; i < words.size(); ++i) args.push_back(w9x::rtl::Cp1252ToUtf8(words[i]));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string readyVar = std::string(w9x::rtl::kReadyFdVariable) + "=" + std::to_string(ready[1]);
  const std::string readyPrefix = std::string(w9x::rtl::kReadyFdVariable) + "=";
  std::vector<char*> envp;
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, readyPrefix.c_str(), readyPrefix.size()) != 0) envp.push_back(*e);
  envp.push_back(const_cast<char*>(readyVar.c_str()));
  envp.push_back(nullptr);

  const pid_t middle = ::fork();
  if (middle == 0) {
    // The middle process ends at once, so the program is nobody's child to wait for.
    const pid_t child = ::fork();
    if (child != 0) {
      if (child < 0) {
        const int err = errno;
        (void)!::write(report[1], &err, sizeof err);
      }
      ::_exit(0);
    }
    ::setsid();
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0 && null != STDIN_FILENO) {
      ::dup2(null, STDIN_FILENO);
      ::close(null);
    }
    ::fcntl(ready[1], F_SETFD, 0);  // the one descriptor the program inherits from us
    ::execve(argv[0], argv.data(), envp.data());
    const int err = errno;
    (void)!::write(report[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(ready[1]);
  ::close(report[1]);
  UINT result = kStarted;
  if (middle < 0) {
    result = kNoResources;
  } else {
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    while ((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof err)) result = ExecError(err);
    else AwaitReady(ready[0]);
  }
  ::close(ready[0]);
  ::close(report[0]);
  return result;
}

int w9x::rtl::ReadyFd() {
  const char* value = std::getenv(kReadyFdVariable);
  if (!value) return -1;
  char* end = nullptr;
  const long fd = std::strtol(value, &end, 10);
  if (end == value || *end != '\0' || fd < 0 || fd > 1 << 20) return -1;
  // Only a pipe is written to: a stale or forged number must not send a byte into a file.
  struct stat st {};
  if (::fstat(static_cast<int>(fd), &st) != 0 || !S_ISFIFO(st.st_mode)) return -1;
  return static_cast<int>(fd);
}

void w9x::rtl::SignalReady() {
  const int fd = ReadyFd();
  ::unsetenv(kReadyFdVariable);  // once only, and not for the programs this one starts
  if (fd < 0) return;
  // If WinExec has given up waiting, the pipe has no reader; that must not kill us.
  sigset_t pipeSignal, old;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
  const char byte = 'R';
  if (::write(fd, &byte, 1) < 0 && errno == EPIPE) {
    const timespec now{};
    sigtimedwait(&pipeSignal, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  ::close(fd);
}
