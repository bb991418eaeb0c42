/*
 * Points the process at a fresh prefix while a test runs. The constructor saves the old state,
 * makes the folder and switches W9X_PREFIX over; the destructor puts the state back and deletes
 * the folder. The variable and the cached prefix belong to the whole process, so objects with
 * overlapping lives must end in reverse order of creation.
 */
#include "base/tests/TempPrefix.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "base/Prefix.h"

namespace fs = std::filesystem;

namespace w9x::rtl::testing {

TempPrefix::TempPrefix() {
  std::error_code ec;
  oldCwd_ = fs::current_path(ec);
  if (const char* old = std::getenv("W9X_PREFIX")) oldPrefix_ = old;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/w9x-test-XXXXXX";
  // mkdtemp writes the name it chose over the X's, so pattern holds the real path afterwards.
  if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder: " << pattern;
  // Canonical, so that host paths the system hands back (getcwd, /proc) compare equal.
  dir_ = fs::weakly_canonical(pattern, ec);
  fs::create_directories(Prefix(), ec);
  ::setenv("W9X_PREFIX", Prefix().c_str(), 1);
  ResetPrefixCache();
  PrefixDir();
}

TempPrefix::~TempPrefix() {
  std::error_code ec;
  // A test may have moved into the folder, so the process leaves it before it is deleted.
  fs::current_path(oldCwd_, ec);
  if (oldPrefix_) ::setenv("W9X_PREFIX", oldPrefix_->c_str(), 1);
  else ::unsetenv("W9X_PREFIX");
  ResetPrefixCache();
  // Read-only files inside are no obstacle to their owner's folder removal.
  fs::remove_all(dir_, ec);
}

fs::path TempPrefix::DriveC() const { return Prefix() / "drive_c"; }

fs::path TempPrefix::Work() const {
  std::error_code ec;
  fs::create_directories(dir_ / "work", ec);
  return dir_ / "work";
}

void TempPrefix::MapDrive(char letter, const fs::path& target) const {
  const char name[3] = {static_cast<char>(std::tolower(static_cast<unsigned char>(letter))), ':', 0};
  const fs::path link = Prefix() / "dosdevices" / name;
  std::error_code ec;
  // create_symlink fails on a name that exists, so an old mapping goes first; removing a missing
  // one is no error.
  fs::remove(link, ec);
  if (!target.empty()) fs::create_symlink(target, link, ec);
  if (ec) ADD_FAILURE() << "cannot map " << letter << ": to " << target << ": " << ec.message();
}

}  // namespace w9x::rtl::testing
