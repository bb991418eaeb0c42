/*
 * Reads text files line by line through a buffer over a host descriptor. Reset resolves the DOS
 * name, opens the host file and reports its device and inode to NoteOpened; Release closes it and
 * reports the same pair to NoteClosed. ReadLn and Eof share buffer_, pos_ and ended_: Fill appends
 * host bytes, pos_ marks the next unread one, and ended_ stays set until Release. Errors go to the
 * I/O result.
 */
#include "rtl/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "rtl/DosPath.h"
#include "rtl/Folders.h"
#include "rtl/IoResult.h"
#include "rtl/OpenFiles.h"

using namespace w9x::rtl;

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEofMark = '\x1A';

bool Pending() { return PendingIoResult() != 0; }

// Whether the parent folder exists goes along with errno, so that a missing file can be told from
// a missing path.
int OpenError(int err, const std::filesystem::path& host) {
  struct stat st {};
  return ErrnoToIoResult(err, ::stat(host.parent_path().c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

}  // namespace

TextFile::~TextFile() { Release(); }

// Leaves the host alone when no file is open, so AssignFile, Reset and the destructor call it
// unconditionally. The name and the assignment stay, which lets Reset start the same file again
// from its beginning.
void TextFile::Release() {
  if (fd_ >= 0) {
    ::close(fd_);
    NoteClosed(dev_, ino_);
  }
  fd_ = -1;
  buffer_.clear();
  pos_ = 0;
  ended_ = false;
}

bool TextFile::Fill() {
  // Only the bytes before pos_ are dropped; unread ones move to the front and the new chunk goes
  // behind them.
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_));
  pos_ = 0;
  const std::size_t had = buffer_.size();
  buffer_.resize(had + kChunk);
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.data() + had, kChunk);
  } while (n < 0 && errno == EINTR);
  buffer_.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
  if (n < 0) SetIoResult(kIoDiskReadError);
  return n > 0;
}

int TextFile::Peek() {
  if (pos_ >= buffer_.size() && !Fill()) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

void AssignFile(TextFile& f, const std::string& name) {
  f.Release();
  f.name_ = name;
  f.assigned_ = true;
}

void Reset(TextFile& f) {
  if (Pending()) return;
  if (!f.assigned_) return SetIoResult(kIoFileNotAssigned);
  f.Release();
  const ResolvedPath r = ResolveDosPath(f.name_);
  if (r.error) return SetIoResult(r.error);
  switch (r.drive.kind) {
    case DriveKind::kFolder: break;
    case DriveKind::kEmptyDiskette: return SetIoResult(kIoNotReady);
    default: return SetIoResult(kIoAccessDenied);  // a raw diskette offers its root listing only
  }
  if (r.IsRoot()) return SetIoResult(kIoAccessDenied);
  // Non-blocking, so that a pipe with no writer cannot hang the open; it is refused below.
  const int fd = ::open(r.host.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return SetIoResult(OpenError(errno, r.host));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return SetIoResult(kIoAccessDenied);  // folders and devices are no text files
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  f.fd_ = fd;
  f.dev_ = st.st_dev;
  f.ino_ = st.st_ino;
  NoteOpened(f.dev_, f.ino_);
}

void ReadLn(TextFile& f, std::string& s) {
  s.clear();
  if (Pending()) return;
  if (!f.IsOpen()) return SetIoResult(kIoFileNotOpen);
  while (!f.ended_) {
    if (f.pos_ >= f.buffer_.size() && !f.Fill()) {
      f.ended_ = true;
      break;
    }
    const char* begin = f.buffer_.data() + f.pos_;
    const std::size_t avail = f.buffer_.size() - f.pos_;
    std::size_t n = 0;
    while (n < avail && begin[n] != kCr && begin[n] != kEofMark) ++n;
    s.append(begin, n);
    f.pos_ += n;
    // The buffer ran out inside the line: go round for more, keeping what `s` already holds.
    if (n == avail) continue;
    if (begin[n] == kEofMark) {
      f.ended_ = true;
      break;
    }
    ++f.pos_;  // the carriage return, and a line feed right behind it
    // Peek refills when the carriage return was the buffer's last byte, so a pair split between
    // two chunks still counts as one line end.
    if (f.Peek() == kLf) ++f.pos_;
    break;
  }
}

void ReadLn(TextFile& f) {
  std::string ignored;
  ReadLn(f, ignored);
}

bool Eof(TextFile& f) {
  if (Pending()) return true;
  if (!f.IsOpen()) {
    SetIoResult(kIoFileNotOpen);
    return true;
  }
  if (f.ended_) return true;
  const int next = f.Peek();
  // A read error also makes Peek return -1, so a loop that runs until Eof ends then too.
  if (next < 0 || next == kEofMark) f.ended_ = true;
  return f.ended_;
}

void CloseFile(TextFile& f) {
  // Asked before Release, which makes IsOpen false.
  const bool wasOpen = f.IsOpen();
  f.Release();
  if (!wasOpen) SetIoResult(kIoFileNotOpen);
}

void Erase(TextFile& f) {
  if (Pending()) return;
  if (!f.assigned_) return SetIoResult(kIoFileNotAssigned);
  SetIoResult(RemoveFile(f.name_));
}
