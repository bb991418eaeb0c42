#pragma once
// DOS paths ("C:\PACK\SETUP.EXE", "a:", "..\data") and their meeting with the host, through
// the prefix's drive map (dosdevices/). `\` and `/` separate alike; letter case of drive
// letters is ignored, the rest of a path is taken as it is. Texts are Windows-1252; host
// paths are UTF-8.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w9x::rtl {

enum class DriveKind {
  kNone,           // not mapped: the drive does not exist
  kFolder,         // a host folder: a drive with a file system
  kDiskette,       // A: or B: mapped to an image file or block device: a raw diskette
  kEmptyDiskette,  // A: or B: not mapped: a diskette drive with no diskette in it
};

struct DriveInfo {
  char letter = 0;  // upper case
  DriveKind kind = DriveKind::kNone;
  std::filesystem::path target;  // the host folder, image file or device; empty otherwise
};

// The drive of a letter, either case; anything but a letter is kNone.
DriveInfo Drive(char letter);

// BIOS drive number of a diskette drive letter (A: 0, B: 1), or -1.
int BiosDriveOf(char letter);

struct ResolvedPath {
  int error = 0;  // 0, 3 (unmapped drive, network path, empty path) or 123 (invalid name)
  DriveInfo drive;
  std::vector<std::string> parts;  // the folders and the name below the root, in order
  std::filesystem::path host;      // the host path, for kFolder drives only

  bool IsRoot() const { return parts.empty(); }
  std::string Text() const;  // the full DOS path: "C:\" or "C:\PACK\SETUP.EXE"
};

// A DOS path made full: a path without drive letter or one with a letter but no leading
// backslash is taken from the current folder of its drive; "." and ".." are resolved as
// text, and ".." at a drive's root stays at the root, so no path ever leaves its drive.
// Trailing dots and blanks of a name are dropped, as the original file system drops them.
// A drive that is not mapped answers 3 (path not found); the path is not checked against
// what exists.
ResolvedPath ResolveDosPath(std::string_view dosPath);

// The DOS path of a host path, through the folder drives of the map: the mapping that
// covers the longest part of the path wins, z: only when no other covers it. Empty when no
// drive covers it or a name in it has no Windows-1252 form.
std::optional<std::string> HostToDos(const std::filesystem::path& hostPath);
// The same through one given drive only; empty when that drive does not cover the path.
std::optional<std::string> HostToDosOnDrive(char letter, const std::filesystem::path& hostPath);

// "C:\" or "C:\A\B" for a drive letter and the names below its root.
std::string JoinDosPath(char letter, const std::vector<std::string>& parts);

}  // namespace w9x::rtl
