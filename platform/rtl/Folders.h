#pragma once
// Folders and files by DOS path: creation, deletion and the tests for what exists, with the
// results the original platform gives.

#include <string>

namespace w9x::rtl {

// The path length the file deletion takes; a longer path deletes nothing.
inline constexpr std::size_t kMaxPath = 259;

// 0 when the folder was made; 183 when the name exists already, 3 when a folder on the way
// is missing or the drive is not mapped, 5 when it may not be made (also on a raw diskette,
// whose file system is not written here), 21 for an empty diskette drive.
int MakeFolder(const std::string& dosPath);

// 0 when the file was deleted; 2 when it is missing, 3 when a folder on the way is missing
// or the drive is not mapped, 5 for a folder, a read-only file (no write permission or no
// write permission bit), anything but a regular file or a link (a device, a pipe) or a
// raw diskette, 32 for a file in use (this program's own
// file, a file this program holds open, a program that is running), 206 for a path longer
// than kMaxPath (nothing is deleted).
int RemoveFile(const std::string& dosPath);

// As RemoveFile for the path folderDos + "\" + name, but the file is never reached outside
// the folder: the name must be relative (no drive, no leading backslash, no ".." or other
// name of dots alone; 3 otherwise), and no folder on its way may be a symbolic link (3).
// A link that is itself the named file is deleted, never what it points at. A folder that is a drive letter and
// colon alone ("A:") is that drive's root; any other folder must be a full path ("C:\PKG").
int RemoveFileBelow(const std::string& folderDos, const std::string& name);

}  // namespace w9x::rtl

// The original run-time library's names.
bool CreateDir(const std::string& dir);
void MkDir(const std::string& dir);  // sets IOResult
bool DeleteFile(const std::string& fileName);
bool DirectoryExists(const std::string& dir);
bool FileExists(const std::string& fileName);
