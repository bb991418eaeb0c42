#include "rtl/Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/Cp1252.h"
#include "rtl/DosPath.h"
#include "rtl/FatRoot.h"
#include "rtl/FileSearch.h"
#include "rtl/IoResult.h"
#include "rtl/OpenFiles.h"

namespace fs = std::filesystem;

namespace w9x::rtl {
namespace {

bool SameFile(const struct stat& a, const char* other) {
  struct stat b {};
  return ::stat(other, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Linux lets a running program's file or an open file be unlinked; the original platform
// does not, and a program that deletes the files of a package must not take itself away.
bool InUse(int dirFd, const char* name, const struct stat& st) {
  if (SameFile(st, "/proc/self/exe") || IsOpenHere(st.st_dev, st.st_ino)) return true;
  // The kernel refuses to open a running program for writing, whoever runs it. The open
  // neither truncates nor changes the file.
  const int fd = ::openat(dirFd, name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) ::close(fd);
  return fd < 0 && errno == ETXTBSY;
}

// Deletes the entry `hostName` of the open folder `dirFd`, as the file deletion does:
// a link goes itself, a folder, a read-only file or one in use stays.
int RemoveEntryAt(int dirFd, const std::string& hostName, const std::string& dosName) {
  struct stat st {};
  if (::fstatat(dirFd, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return ErrnoToIoResult(errno);
  if (S_ISLNK(st.st_mode)) {
    // The tests below are the target's.
    struct stat target {};
    if (::fstatat(dirFd, hostName.c_str(), &target, 0) == 0 && S_ISDIR(target.st_mode)) return kIoAccessDenied;
  } else {
    if (!S_ISREG(st.st_mode)) return kIoAccessDenied;
    const fs::path here = "/proc/self/fd/" + std::to_string(dirFd);
    if (HostAttributes(here / hostName, dosName, st) & faReadOnly) return kIoAccessDenied;
    if (InUse(dirFd, hostName.c_str(), st)) return kIoSharingViolation;
  }
  if (::unlinkat(dirFd, hostName.c_str(), 0) != 0) return ErrnoToIoResult(errno);
  return kIoOk;
}

// "..", "..." and the like: names of a folder above, once trailing dots and blanks go.
bool NamesAFolderAbove(std::string_view name) {
  return name.find_first_not_of(". ") == std::string_view::npos &&
         std::count(name.begin(), name.end(), '.') >= 2;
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
  const int folder = ::open(r.host.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return ErrnoToIoResult(errno, false);
  const int result = RemoveEntryAt(folder, r.host.filename().string(), r.parts.back());
  ::close(folder);
  return result;
}

int RemoveFileBelow(const std::string& folderDos, const std::string& name) {
  if (folderDos.size() + 1 + name.size() > kMaxPath) return kIoNameTooLong;
  // The folder is a full path: one taken from the current folder is no folder of anyone's.
  const bool full = folderDos.size() >= 2 && folderDos[1] == ':' &&
                    (folderDos.size() == 2 || folderDos[2] == '\\' || folderDos[2] == '/');
  if (!full) return kIoPathNotFound;
  if (name.empty() || name.find(':') != std::string::npos || name.front() == '\\' || name.front() == '/')
    return kIoPathNotFound;
  std::vector<std::string> below;
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t end = name.find_first_of("\\/", start);
    if (end == std::string::npos) end = name.size();
    const std::string_view part = std::string_view(name).substr(start, end - start);
    if (NamesAFolderAbove(part)) return kIoPathNotFound;
    if (!part.empty()) below.emplace_back(part);
    start = end + 1;
  }
  // "A:" is the folder of a program at the drive's root; with the backslash it is that
  // root, not the drive's current folder.
  const ResolvedPath folder = ResolveDosPath(folderDos + "\\");
  if (folder.error) return folder.error;
  if (folder.drive.kind != DriveKind::kFolder) return WritableFolderError(folder);
  // The whole path, read as text, checks every name and drops what the file system drops
  // (trailing dots and blanks, "."); with no ".." in it, its names below the folder are
  // the ones to walk.
  std::vector<std::string> parts = folder.parts;
  parts.insert(parts.end(), below.begin(), below.end());
  const ResolvedPath whole = ResolveDosPath(JoinDosPath(folder.drive.letter, parts));
  if (whole.error) return whole.error;
  if (whole.Text().size() > kMaxPath) return kIoNameTooLong;
  if (whole.parts.size() <= folder.parts.size()) return kIoPathNotFound;
  int dir = ::open(folder.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return ErrnoToIoResult(errno, false);
  int result = kIoOk;
  for (std::size_t i = folder.parts.size(); i + 1 < whole.parts.size() && result == kIoOk; ++i) {
    const int next = ::openat(dir, Cp1252ToUtf8(whole.parts[i]).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A link on the way (ELOOP, or ENOTDIR for one to a file) is as good as no folder.
    if (next < 0) result = errno == ELOOP || errno == ENOTDIR ? kIoPathNotFound : ErrnoToIoResult(errno, false);
    ::close(dir);
    dir = next;
  }
  if (result == kIoOk) result = RemoveEntryAt(dir, Cp1252ToUtf8(whole.parts.back()), whole.parts.back());
  if (dir >= 0) ::close(dir);
  return result;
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
