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

  // Reads the record. Damaged lines are appended to the file beside it (DamagedFile) and
  // the record is written again without them; every sound group stays. False when the
  // record cannot be read at all: then no execute is carried out, so that a record that
  // may hold groups is never written over with fewer.
  bool Load();

  // Carries out one execute. `selected` is the conversation's current group (CreateGroup
  // selects, AddItem adds to it), kept between the executes of one conversation. Problems
  // are written to standard error; false when the execute was ignored.
  bool Execute(std::string_view text, std::optional<std::string>* selected);

  const std::vector<Group>& Groups() const { return groups_; }

 private:
  bool Apply(const struct Command& command, std::vector<Group>& groups,
             std::optional<std::string>* selected, std::string* error) const;
  void Recover(const std::vector<struct Command>& commands, std::vector<Group>& groups) const;
  bool Record(const std::vector<Group>& groups, std::string_view text);
  void SyncMenus(const std::vector<Group>& before);

  std::filesystem::path stateFile_;
  MenuFolders menus_;
  std::vector<Group> groups_;
  bool readable_ = true;
};

// The record's place in the prefix, and where its damaged lines are set aside.
std::filesystem::path DefaultStateFile();
std::filesystem::path DamagedFile(const std::filesystem::path& stateFile);

}  // namespace w9x::progman
