#include "base/HostMedium.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Media.h"

namespace w9x::media {
namespace {

bool WriteRefused(int error) { return error == EACCES || error == EROFS || error == EPERM; }

int OpenMode(HostMedium::Kind kind) {
  // A diskette write is done when the BIOS call returns; a block device must not keep it
  // in the page cache until someone pulls the diskette.
  return O_CLOEXEC | (kind == HostMedium::Kind::kBlockDevice ? O_SYNC : 0);
}

bool MediumAbsent(int error) { return error == ENOMEDIUM || error == ENXIO; }

// A record lock over the whole image, of the open file description: it conflicts with the
// fcntl locks of other processes, classic and open-file-description ones alike, which is
// how several disk tools claim an image. Locks for writing when the image may be written.
// False only when another holder has a conflicting lock; a file system without record
// locks leaves the claim to flock.
bool LockRecords(int fd, bool writable) {
  struct flock range {};
  range.l_type = static_cast<short>(writable ? F_WRLCK : F_RDLCK);
  range.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_SETLK, &range) == 0) return true;
  return errno != EAGAIN && errno != EACCES;
}

void UnlockRecords(int fd) {
  struct flock range {};
  range.l_type = F_UNLCK;
  range.l_whence = SEEK_SET;
  fcntl(fd, F_OFD_SETLK, &range);
}

// pread/pwrite until the whole range is done; 0, an errno, or -1 for the end of the medium.
template <typename Io, typename Ptr>
int Transfer(Io io, int fd, Ptr data, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = io(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return -1;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

std::uint64_t MediumSize(int fd, HostMedium::Kind kind) {
  if (kind == HostMedium::Kind::kBlockDevice) {
    std::uint64_t size = 0;
    return ioctl(fd, BLKGETSIZE64, &size) == 0 ? size : 0;
  }
  struct stat st {};
  return fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

}  // namespace

std::uint8_t StatusForHostError(int error, bool writing) {
  if (error == -1) return kStatusSectorNotFound;
  if (error == EFAULT) return kStatusBadCommand;  // the caller's buffer, not the diskette
  if (error == EIO) return kStatusReadError;
  if (MediumAbsent(error)) return kStatusNotReady;
  if (writing && WriteRefused(error)) return kStatusWriteProtected;
  return kStatusControllerFailure;
}

std::unique_ptr<HostMedium> HostMedium::Open(const std::filesystem::path& path, Kind kind) {
  bool writable = true;
  int fd = open(path.c_str(), O_RDWR | OpenMode(kind));
  if (fd < 0 && WriteRefused(errno)) {
    writable = false;
    fd = open(path.c_str(), O_RDONLY | OpenMode(kind));
  }
  if (fd < 0) {
    if (!MediumAbsent(errno))
      std::fprintf(stderr, "diskette %s: %s; the drive is empty\n", path.c_str(), std::strerror(errno));
    return nullptr;
  }
  const std::uint64_t size = MediumSize(fd, kind);
  std::array<std::uint8_t, kSectorSize> boot{};
  const bool bootRead = size >= kSectorSize && Transfer(pread, fd, boot.data(), boot.size(), 0) == 0;
  const auto geometry = GeometryFor(size, bootRead ? std::span<const std::uint8_t>(boot) : std::span<const std::uint8_t>());
  if (!geometry) {
    std::fprintf(stderr, "diskette %s: %llu bytes is no diskette format; the drive is empty\n", path.c_str(),
                 static_cast<unsigned long long>(size));
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<HostMedium>(new HostMedium(path, kind, fd, writable, *geometry));
}

HostMedium::HostMedium(std::filesystem::path path, Kind kind, int fd, bool writable, Geometry g)
    : path_(std::move(path)), kind_(kind), fd_(fd), writable_(writable), geometry_(g) {}

HostMedium::~HostMedium() {
  Unlock();
  close(fd_);
}

std::uint8_t HostMedium::Read(std::uint32_t lba, std::uint32_t count, std::uint8_t* out) const {
  const int err = Transfer(pread, fd_, out, std::size_t{count} * kSectorSize, off_t{lba} * kSectorSize);
  return err == 0 ? kStatusOk : StatusForHostError(err, false);
}

std::uint8_t HostMedium::Write(std::uint32_t lba, std::uint32_t count, const std::uint8_t* in) const {
  if (!writable_) return kStatusWriteProtected;
  const int err = Transfer(pwrite, fd_, in, std::size_t{count} * kSectorSize, off_t{lba} * kSectorSize);
  return err == 0 ? kStatusOk : StatusForHostError(err, true);
}

bool HostMedium::Lock() {
  if (locked_) return false;
  if (kind_ == Kind::kImage) {
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) return false;
    if (!LockRecords(fd_, writable_)) {
      flock(fd_, LOCK_UN);
      return false;
    }
  } else {
    exclusiveFd_ = open(path_.c_str(), (writable_ ? O_RDWR : O_RDONLY) | O_EXCL | OpenMode(kind_));
    if (exclusiveFd_ < 0) return false;
  }
  locked_ = true;
  return true;
}

void HostMedium::Unlock() {
  if (!locked_) return;
  if (kind_ == Kind::kImage) {
    UnlockRecords(fd_);
    flock(fd_, LOCK_UN);
  } else {
    close(exclusiveFd_);
    exclusiveFd_ = -1;
  }
  locked_ = false;
}

}  // namespace w9x::media
