/*
 * Answers which drives exist and of what type by asking Drive about each letter at the time of the
 * call, so a changed map shows at once. The bit mask is built from the same list of letters.
 */
#include "rtl/Drives.h"

#include <cctype>

#include "rtl/CurrentDir.h"
#include "rtl/DosPath.h"

namespace w9x::rtl {

std::vector<char> ExistingDrives() {
  std::vector<char> letters;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (Drive(c).kind != DriveKind::kNone) letters.push_back(c);
  return letters;
}

}  // namespace w9x::rtl

UINT GetDriveTypeA(LPCSTR rootPathName) {
  using namespace w9x::rtl;
  char letter;
  if (!rootPathName || !*rootPathName) {
    letter = CurrentDrive();
  } else if (std::isalpha(static_cast<unsigned char>(rootPathName[0])) && rootPathName[1] == ':') {
    letter = rootPathName[0];
  } else {
    return DRIVE_NO_ROOT_DIR;
  }
  switch (Drive(letter).kind) {
    case DriveKind::kFolder:
      // A: or B: mapped to a folder still reports as removable; the letter decides, not the
      // target.
      return BiosDriveOf(letter) >= 0 ? DRIVE_REMOVABLE : DRIVE_FIXED;
    case DriveKind::kDiskette:
    case DriveKind::kEmptyDiskette: return DRIVE_REMOVABLE;
    case DriveKind::kNone: break;
  }
  return DRIVE_NO_ROOT_DIR;
}

DWORD GetLogicalDrives() {
  DWORD mask = 0;
  // With just A:, B: and C: present the mask is 1 + 2 + 4 = 7.
  for (char c : w9x::rtl::ExistingDrives()) mask |= DWORD{1} << (c - 'A');
  return mask;
}
