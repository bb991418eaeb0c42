#include "progman/Detach.h"

#include "rtl/ProgramStart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace w9x::progman {
namespace {

void CloseInheritedDescriptors() {
  // The readiness pipe stays until the service signals on it; everything else the starter
  // left open (its pipes, its sockets) goes.
  const int keep = rtl::ReadyFd();
  if (keep > 3) ::close_range(3, static_cast<unsigned>(keep) - 1, 0);
  ::close_range(keep >= 3 ? static_cast<unsigned>(keep) + 1 : 3, UINT_MAX, 0);
}

}  // namespace

ServerLog::ServerLog(fs::path file, std::size_t limit) : file_(std::move(file)), limit_(limit) {}

void ServerLog::Detach() {
  ::setsid();  // fails only for a group leader, which has no starter's session to leave
  CloseInheritedDescriptors();
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);  // until the log is open, and for good if it cannot be
    ::close(null);
  }
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  ::chmod(file_.parent_path().c_str(), 0700);
  KeepBounded();
  OpenLog();
}

void ServerLog::OpenLog() {
  const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
}

void ServerLog::KeepBounded() {
  struct stat st {};
  if (::stat(file_.c_str(), &st) != 0 || static_cast<std::size_t>(st.st_size) <= limit_) return;
  fs::path old = file_;
  old += ".old";
  if (::rename(file_.c_str(), old.c_str()) == 0) OpenLog();
}

}  // namespace w9x::progman
