#include "rtl/CurrentDir.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "base/Prefix.h"
#include "rtl/DosPath.h"
#include "rtl/FatRoot.h"
#include "rtl/IoResult.h"

namespace fs = std::filesystem;

namespace w9x::rtl {
namespace {

struct State {
  bool ready = false;
  unsigned generation = 0;
  char current = 'C';
  std::array<std::vector<std::string>, 26> dirs;
};

std::recursive_mutex gMutex;
State gState;

std::size_t Index(char letter) {
  return static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(letter)) - 'A');
}

// The folder drive and folder that the host's working directory is, when a drive covers it:
// the current drive while it still covers it (Z:\home\pkg stays so even where another drive
// maps /home/pkg), else the drive that covers most of it.
bool TakeHostCwd(State& s, bool keepDrive) {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (ec) return false;
  auto dos = keepDrive ? HostToDosOnDrive(s.current, cwd) : std::nullopt;
  if (!dos) dos = HostToDos(cwd);
  if (!dos) return false;
  const ResolvedPath r = ResolveDosPath(*dos);  // a full path: needs no current folder
  if (r.error) return false;
  s.current = r.drive.letter;
  s.dirs[Index(s.current)] = r.parts;
  return true;
}

// A fresh prefix means a fresh machine: every drive at its root, the current folder the
// host's. The host's working directory is also read again whenever the current drive is a
// folder drive, since whoever changed it (a test, a library) changed ours.
State& Sync() {
  State& s = gState;
  const unsigned generation = PrefixGeneration();
  if (!s.ready || s.generation != generation) {
    s = State{};
    s.ready = true;
    s.generation = generation;
    TakeHostCwd(s, false);
    return s;
  }
  if (Drive(s.current).kind == DriveKind::kFolder) TakeHostCwd(s, true);
  return s;
}

}  // namespace

char CurrentDrive() {
  std::lock_guard lock(gMutex);
  return Sync().current;
}

std::vector<std::string> DriveCurrentParts(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return {};
  std::lock_guard lock(gMutex);
  return Sync().dirs[Index(letter)];
}

std::string DriveCurrentDir(char letter) { return JoinDosPath(letter, DriveCurrentParts(letter)); }

int ChangeCurrentDir(const std::string& dosPath) {
  std::lock_guard lock(gMutex);
  State& s = Sync();
  const ResolvedPath r = ResolveDosPath(dosPath);
  if (r.error) return r.error;
  switch (r.drive.kind) {
    case DriveKind::kFolder: {
      std::error_code ec;
      if (!fs::is_directory(r.host, ec)) return kIoPathNotFound;
      if (::chdir(r.host.c_str()) != 0) return ErrnoToIoResult(errno, false);
      break;
    }
    case DriveKind::kDiskette:
      if (!r.IsRoot()) return kIoPathNotFound;
      if (ReadFatRoot(BiosDriveOf(r.drive.letter)).error) return kIoNotReady;
      break;
    case DriveKind::kEmptyDiskette: return kIoNotReady;
    case DriveKind::kNone: return kIoPathNotFound;
  }
  s.current = r.drive.letter;
  s.dirs[Index(s.current)] = r.parts;
  return kIoOk;
}

}  // namespace w9x::rtl

std::string GetCurrentDir() { return w9x::rtl::DriveCurrentDir(w9x::rtl::CurrentDrive()); }

bool SetCurrentDir(const std::string& dir) { return w9x::rtl::ChangeCurrentDir(dir) == 0; }

void ChDir(const std::string& dir) {
  if (w9x::rtl::PendingIoResult()) return;
  w9x::rtl::SetIoResult(w9x::rtl::ChangeCurrentDir(dir));
}

void GetDir(unsigned char drive, std::string& dir) {
  const char letter = drive == 0 ? w9x::rtl::CurrentDrive() : static_cast<char>('A' + drive - 1);
  dir = drive > 26 ? std::string() : w9x::rtl::DriveCurrentDir(letter);
}
