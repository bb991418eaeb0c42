/*
 * Works out the per-user folder once, creates its layout and resolves drive letters through the
 * symbolic links in dosdevices. The cached path and the generation are shared under gMutex, which
 * DriveTarget takes only through PrefixDir.
 */
#include "base/Prefix.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace w9x::rtl {
namespace {

std::mutex gMutex;
std::optional<fs::path> gPrefix;
unsigned gGeneration = 0;

fs::path ComputePrefix() {
  // An empty variable counts as unset.
  if (const char* env = std::getenv("W9X_PREFIX"); env && *env) return fs::path(env);
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".w9x";
}

void EnsureLink(const fs::path& link, const fs::path& target) {
  std::error_code ec;
  // symlink_status does not follow the link, so one that dangles or was pointed elsewhere is kept.
  if (fs::is_symlink(fs::symlink_status(link, ec))) return;
  if (fs::exists(fs::symlink_status(link, ec))) return;
  fs::create_symlink(target, link, ec);
}

void Populate(const fs::path& prefix) {
  std::error_code ec;
  fs::create_directories(prefix / "dosdevices", ec);
  fs::create_directories(prefix / "drive_c", ec);
  EnsureLink(prefix / "dosdevices" / "c:", "../drive_c");
  EnsureLink(prefix / "dosdevices" / "z:", "/");
}

}  // namespace

fs::path PrefixDir() {
  // gMutex is not recursive, so nothing called while it is held may call PrefixDir again.
  std::lock_guard lock(gMutex);
  if (!gPrefix) {
    gPrefix = ComputePrefix();
    Populate(*gPrefix);
  }
  return *gPrefix;
}

void ResetPrefixCache() {
  std::lock_guard lock(gMutex);
  gPrefix.reset();
  ++gGeneration;
}

unsigned PrefixGeneration() {
  std::lock_guard lock(gMutex);
  return gGeneration;
}

std::optional<fs::path> DriveTarget(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  const char name[3] = {static_cast<char>(std::tolower(static_cast<unsigned char>(letter))), ':', 0};
  const fs::path link = PrefixDir() / "dosdevices" / name;
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(link, ec))) return std::nullopt;
  fs::path target = fs::read_symlink(link, ec);
  if (ec) return std::nullopt;
  // A relative link counts from dosdevices: ../drive_c becomes PREFIX/dosdevices/../drive_c, which
  // lexically_normal shortens to PREFIX/drive_c.
  if (target.is_relative()) target = link.parent_path() / target;
  if (!fs::exists(target, ec)) return std::nullopt;
  return target.lexically_normal();
}

}  // namespace w9x::rtl
