#pragma once
// Groups as freedesktop.org menus: per group a directory entry (its name), a merge file in
// applications-merged/ (the submenu and what it holds) and one desktop entry per item. File
// names are derived from the names by escaping, so nothing is written outside these folders.

#include "progman/Groups.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace w9x::progman {

struct MenuFolders {
  std::filesystem::path applications;  // $XDG_DATA_HOME/applications
  std::filesystem::path directories;   // $XDG_DATA_HOME/desktop-directories
  std::filesystem::path merged;        // $XDG_CONFIG_HOME/menus/applications-merged

  // From $XDG_DATA_HOME and $XDG_CONFIG_HOME, or ~/.local/share and ~/.config when they are
  // unset, empty or not absolute.
  static MenuFolders FromEnvironment();
};

// The name the group's files are known by ("w9x-" and the escaped group name): its directory
// entry and merge file are named after it, its items' entries begin with ItemFilePrefix.
std::string GroupId(std::string_view groupName);
std::string ItemFilePrefix(std::string_view groupName);
std::filesystem::path DirectoryFile(const MenuFolders& folders, std::string_view groupName);
std::filesystem::path MergeFile(const MenuFolders& folders, std::string_view groupName);

// Every item entry of the group in the applications folder, whatever caption it was made
// for, in name order.
std::vector<std::filesystem::path> GroupItemEntries(const MenuFolders& folders, std::string_view groupName);

// Every file of the group, as it is now.
std::vector<std::filesystem::path> GroupFiles(const MenuFolders& folders, const Group& group);

// Writes the group's files; entries of items that `before` had and `group` has not are
// removed. False when a file could not be written.
bool WriteGroupMenu(const MenuFolders& folders, const Group* before, const Group& group);

// Removes every file the group has, the merge file first, so that no menu lists an entry
// that is about to vanish; item entries of the group that its items no longer name too.
void RemoveGroupMenu(const MenuFolders& folders, const Group& group);

}  // namespace w9x::progman
