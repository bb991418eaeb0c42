#include "unrar/Output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

#include "unrar/Unrar.h"

namespace w9x::unrar {

MadeFolders::~MadeFolders() {
  for (auto& [fd, name] : made_) close(fd);
}

void MadeFolders::Note(int parentFd, std::string name) {
  const int fd = fcntl(parentFd, F_DUPFD_CLOEXEC, 0);
  if (fd >= 0) made_.emplace_back(fd, std::move(name));
}

void MadeFolders::Remove() {
  // Removing a folder that is not empty fails, and so keeps what others put there.
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) unlinkat(it->first, it->second.c_str(), AT_REMOVEDIR);
}

int OpenFolderBelow(int rootFd, const std::vector<std::string>& folders, MadeFolders* made) {
  int fd = fcntl(rootFd, F_DUPFD_CLOEXEC, 0);
  for (const std::string& name : folders) {
    if (fd < 0) return -1;
    if (mkdirat(fd, name.c_str(), 0777) == 0) {
      if (made) made->Note(fd, name);
    } else if (errno != EEXIST) {
      close(fd);
      return -1;
    }
    int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    close(fd);
    fd = next;
  }
  return fd;
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) close(fd_);
  if (!tempName_.empty()) unlinkat(dirFd_, tempName_.c_str(), 0);
  if (dirFd_ >= 0) close(dirFd_);
}

bool OutputFile::Open(int dirFd, std::string name) {
  static std::atomic<unsigned> counter{0};
  // Named only once complete: where the folder's file system makes unnamed files (O_TMPFILE)
  // and the process can name one (through /proc), the file has no name until Commit links
  // it in, one change to the folder instead of a temporary name and a rename.
  static const bool canLink = access("/proc/self/fd", F_OK) == 0;
  dirFd_ = dirFd;
  name_ = std::move(name);
  if (dirFd_ < 0) return false;
  if (canLink) {
    fd_ = openat(dirFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) return true;
  }
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    std::string temp = ".unrar-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".part";
    fd_ = openat(dirFd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0) tempName_ = temp;
    else if (errno != EEXIST) return false;
  }
  return fd_ >= 0;
}

bool OutputFile::Write(const char* data, std::size_t n) {
  while (n > 0) {
    ssize_t put = write(fd_, data, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

int OutputFile::Commit(mode_t mode, std::int64_t mtime) {
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, mode & ~mask & 07777);
  timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_NOW;
  times[1].tv_sec = static_cast<time_t>(mtime);
  times[1].tv_nsec = 0;
  futimens(fd_, times);
  const bool unnamed = tempName_.empty();
  if (!unnamed) {
    int rc = close(fd_);
    fd_ = -1;
    if (rc != 0) return ERAR_EWRITE;
  }
  // The old file goes first: a name cannot be linked over it, and renaming over it would
  // make ext4 flush the new one to disk at once (its guard for replace-by-rename), which
  // costs more than the whole extraction.
  struct stat st {};
  if (fstatat(dirFd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
    unlinkat(dirFd_, name_.c_str(), 0);
  if (unnamed) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    bool linked = linkat(AT_FDCWD, self.c_str(), dirFd_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                  linkat(fd_, "", dirFd_, name_.c_str(), AT_EMPTY_PATH) == 0;
    int rc = close(fd_);
    fd_ = -1;
    if (!linked) return ERAR_ECREATE;
    if (rc != 0) {  // the bytes may not all be there: the name goes again
      unlinkat(dirFd_, name_.c_str(), 0);
      return ERAR_EWRITE;
    }
    return 0;
  }
  if (renameat(dirFd_, tempName_.c_str(), dirFd_, name_.c_str()) != 0) return ERAR_ECREATE;
  tempName_.clear();
  return 0;
}

}  // namespace w9x::unrar
