#include "rtl/Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "rtl/Cp1252.h"
#include "rtl/DosPath.h"
#include "rtl/FatRoot.h"
#include "rtl/FileSearch.h"
#include "rtl/IoResult.h"
#include "rtl/OpenFiles.h"

namespace fs = std::filesystem;

namespace w9x::rtl {
namespace {

bool ParentExists(const fs::path& host) {
  struct stat st {};
  return ::stat(host.parent_path().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SameFile(const struct stat& a, const char* other) {
  struct stat b {};
  return ::stat(other, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Linux lets a running program's file or an open file be unlinked; the original platform
// does not, and a program that deletes the files of a package must not take itself away.
bool InUse(const fs::path& host, const struct stat& st) {
  if (SameFile(st, "/proc/self/exe") || IsOpenHere(st.st_dev, st.st_ino)) return true;
  // The kernel refuses to open a running program for writing, whoever runs it. The open
  // neither truncates nor changes the file.
  const int fd = ::open(host.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
  return fd < 0 && errno == ETXTBSY;
}

// The root directory's own entries, for the tests of what exists on a raw diskette.
const FatDirEntry* DisketteRootEntry(const ResolvedPath& r, const FatRootResult& root) {
  if (r.parts.size() != 1) return nullptr;
  for (const auto& e : root.entries)
    if (SameTextCp1252(e.name, r.parts[0])) return &e;
  return nullptr;
}

// What keeps a change of the file system at a resolved path from being tried: only names
// below the root of a folder drive can be made or deleted (a raw diskette's file system is
// only ever read here).
int WritableFolderError(const ResolvedPath& r) {
  switch (r.drive.kind) {
    case DriveKind::kFolder: return r.IsRoot() ? kIoAccessDenied : kIoOk;
    case DriveKind::kDiskette: return kIoAccessDenied;
    case DriveKind::kEmptyDiskette: return kIoNotReady;
    case DriveKind::kNone: break;
  }
  return kIoPathNotFound;
}

}  // namespace

int MakeFolder(const std::string& dosPath) {
  const ResolvedPath r = ResolveDosPath(dosPath);
  if (r.error) return r.error;
  if (const int error = WritableFolderError(r)) return error;
  if (::mkdir(r.host.c_str(), 0777) == 0) return kIoOk;
  const int err = errno;
  return err == ENOENT ? kIoPathNotFound : ErrnoToIoResult(err);
}

int RemoveFile(const std::string& dosPath) {
  // Both the path as given and the full path must fit: a long path must never come to name
  // another, shorter one.
  if (dosPath.size() > kMaxPath) return kIoNameTooLong;
  const ResolvedPath r = ResolveDosPath(dosPath);
  if (r.error) return r.error;
  if (r.Text().size() > kMaxPath) return kIoNameTooLong;
  if (const int error = WritableFolderError(r)) return error;
  struct stat st {};
  if (::lstat(r.host.c_str(), &st) != 0) return ErrnoToIoResult(errno, ParentExists(r.host));
  if (S_ISLNK(st.st_mode)) {
    // A link is deleted itself, never what it points at; the tests below are the target's.
    struct stat target {};
    if (::stat(r.host.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) return kIoAccessDenied;
  } else {
    if (S_ISDIR(st.st_mode)) return kIoAccessDenied;
    if (HostAttributes(r.host, r.parts.back(), st) & faReadOnly) return kIoAccessDenied;
    if (InUse(r.host, st)) return kIoSharingViolation;
  }
  if (::unlink(r.host.c_str()) != 0) return ErrnoToIoResult(errno);
  return kIoOk;
}

}  // namespace w9x::rtl

bool CreateDir(const std::string& dir) { return w9x::rtl::MakeFolder(dir) == 0; }

void MkDir(const std::string& dir) {
  if (w9x::rtl::PendingIoResult()) return;
  w9x::rtl::SetIoResult(w9x::rtl::MakeFolder(dir));
}

bool DeleteFile(const std::string& fileName) { return w9x::rtl::RemoveFile(fileName) == 0; }

bool DirectoryExists(const std::string& dir) {
  using namespace w9x::rtl;
  const ResolvedPath r = ResolveDosPath(dir);
  if (r.error) return false;
  switch (r.drive.kind) {
    case DriveKind::kFolder: {
      std::error_code ec;
      return fs::is_directory(r.host, ec);
    }
    case DriveKind::kDiskette: {
      const FatRootResult root = ReadFatRoot(BiosDriveOf(r.drive.letter));
      if (root.error) return false;
      if (r.IsRoot()) return true;
      const FatDirEntry* e = DisketteRootEntry(r, root);
      return e && (e->attr & faDirectory);
    }
    default: return false;
  }
}

bool FileExists(const std::string& fileName) {
  using namespace w9x::rtl;
  const ResolvedPath r = ResolveDosPath(fileName);
  if (r.error || r.IsRoot()) return false;
  switch (r.drive.kind) {
    case DriveKind::kFolder: {
      std::error_code ec;
      const auto st = fs::status(r.host, ec);
      return fs::exists(st) && !fs::is_directory(st);
    }
    case DriveKind::kDiskette: {
      const FatRootResult root = ReadFatRoot(BiosDriveOf(r.drive.letter));
      const FatDirEntry* e = root.error ? nullptr : DisketteRootEntry(r, root);
      return e && !(e->attr & faDirectory);
    }
    default: return false;
  }
}
