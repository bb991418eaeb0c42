#pragma once
// The current folder, kept per drive as DOS keeps it: each drive remembers its own folder,
// and one drive is the current one. While the current drive is a folder drive, the host's
// working directory is the current folder (it follows every change, and a change made to it
// directly shows here); a raw diskette's root can be current without the host knowing.

#include <string>
#include <vector>

namespace w9x::rtl {

// The current drive letter, upper case.
char CurrentDrive();
// The names below the root of a drive's current folder (letter case ignored).
std::vector<std::string> DriveCurrentParts(char letter);
// The current folder of a drive as a full DOS path ("C:\" or "C:\PACK"); a drive that was
// never visited is at its root.
std::string DriveCurrentDir(char letter);

// Makes a folder current (and its drive the current drive). 0, or 3 for a folder that does
// not exist or a drive that is not mapped, 21 for a diskette drive that cannot be read,
// 123 for an invalid name. A raw diskette offers only its root.
int ChangeCurrentDir(const std::string& dosPath);

}  // namespace w9x::rtl

// The original run-time library's names.
std::string GetCurrentDir();
bool SetCurrentDir(const std::string& dir);
// Sets IOResult: 0 or the error of ChangeCurrentDir.
void ChDir(const std::string& dir);
// The current folder of drive `drive`: 0 the current drive, 1 A:, 2 B:, ...
void GetDir(unsigned char drive, std::string& dir);
