#pragma once
// The machine's drives as the drive list and the programs see them: A: and B: are always
// there (diskette drives, empty when not mapped); C: to Z: are there when mapped to a folder.

#include <string>
#include <vector>

#include "base/Win32Types.h"

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;
inline constexpr UINT DRIVE_RAMDISK = 6;

namespace w9x::rtl {

// The letters of the existing drives, upper case, in order.
std::vector<char> ExistingDrives();

}  // namespace w9x::rtl

// The kind of the drive a root path names ("A:\", "c:", "C:\PACK" counts by its drive;
// null: the current drive): DRIVE_REMOVABLE for A: and B:, DRIVE_FIXED for a folder drive,
// DRIVE_NO_ROOT_DIR for one that does not exist.
UINT GetDriveTypeA(LPCSTR rootPathName);
// Bit 0 for A:, bit 1 for B:, ... one for each existing drive.
DWORD GetLogicalDrives();
