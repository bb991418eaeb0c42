#pragma once
// An item's command line ("C:\PROG\X.EXE /q", Windows-1252) as the host runs it: the program
// mapped through the prefix's drive map, and the Exec line of a desktop entry.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w9x::progman {

struct HostCommand {
  std::string program;            // host path (UTF-8), or the name as given when not a DOS path
  std::vector<std::string> args;  // UTF-8
  std::string folder;             // the program's host folder; empty when not mapped
  bool viaOpener = false;         // a document, not a program: opened with xdg-open
};

// The program is the quoted first part, or else the longest part up to a blank that names
// an existing file (a folder in the path may hold blanks, unquoted, as installers send it),
// or else the longest part ending in .EXE, .COM, .BAT or .PIF, or else the first word.
// The rest is split into arguments as Windows splits a command line.
HostCommand MapCommandLine(std::string_view commandLine);

// The host path of an absolute DOS path (X:\...) on a folder drive, UTF-8.
std::optional<std::string> HostPathOf(std::string_view dosPath);

// The Exec value, quoted as desktop entries want it: arguments with reserved characters in
// quotation marks with ", `, $ and \ escaped, every % doubled. (The key file's own escaping
// of backslashes comes on top, when the value is written.)
std::string DesktopExec(const HostCommand& command);

// The command line an Exec value of DesktopExec's came from, as far as the host can tell:
// the program as a DOS path where the drive map covers it, in quotation marks, then the
// arguments quoted as Windows splits them. Mapped again, it gives the same Exec value.
std::string CommandLineOfExec(std::string_view exec);

}  // namespace w9x::progman
