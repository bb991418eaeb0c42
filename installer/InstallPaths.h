#pragma once
// Folder texts of the installer and the uninstaller: the program's own folder, the one
// trailing backslash the installer cuts from its fields, and a destination made with every
// missing parent.

#include <string>

namespace w9x::installer {

// Everything in front of the last backslash of a program file's DOS path: "A:\SETUP.EXE"
// gives "A:", "C:\PACK\SETUP.EXE" gives "C:\PACK", a path without a backslash gives "".
std::string FolderOfProgram(const std::string& programFile);

// The program's own folder, from its own file.
std::string OwnFolder();

// The text without its last character when that is a backslash; one only, and an empty
// text stays empty.
std::string WithoutTrailingBackslash(const std::string& text);

// The folder a field's text names: a drive letter and colon alone ("C:", what is left of
// "C:\") is that drive's root, not the drive's current folder.
std::string FolderPath(const std::string& field);

// Creates the folder `dir`; when that fails, every folder on its way (each prefix in front
// of a backslash past the third character, so that a drive's root and the two backslashes
// of a network path are passed over), then `dir` once more. No result is looked at: a folder
// that exists already or can't be made is passed over, and the I/O result is left clear.
void CreateFolderChain(const std::string& dir);

}  // namespace w9x::installer
