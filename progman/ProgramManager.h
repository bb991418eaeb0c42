#pragma once
// The Program Manager's work, apart from DDE: an execute is read whole, carried out on a
// copy of the groups, and only when every command of it succeeded do the record in the
// prefix and the menu files follow. A malformed execute changes nothing.

#include "progman/DesktopMenu.h"
#include "progman/Groups.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w9x::progman {

class ProgramManager {
 public:
  // `stateFile` is the record of the groups ($W9X_PREFIX/progman/groups).
  ProgramManager(std::filesystem::path stateFile, MenuFolders menus);

  // Reads the record; false (and no groups) when it is unreadable.
  bool Load();

  // Carries out one execute. `selected` is the conversation's current group (CreateGroup
  // selects, AddItem adds to it), kept between the executes of one conversation. Problems
  // are written to standard error; false when the execute was ignored.
  bool Execute(std::string_view text, std::optional<std::string>* selected);

  const std::vector<Group>& Groups() const { return groups_; }

 private:
  bool Apply(const struct Command& command, std::vector<Group>& groups,
             std::optional<std::string>* selected, std::string* error) const;
  void SyncMenus(const std::vector<Group>& before);

  std::filesystem::path stateFile_;
  MenuFolders menus_;
  std::vector<Group> groups_;
};

// The record's place in the prefix.
std::filesystem::path DefaultStateFile();

}  // namespace w9x::progman
