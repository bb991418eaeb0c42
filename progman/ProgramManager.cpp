/*
 * Applies each execute as one transaction and carries the result to the record and the menus.
 * Execute runs the parsed commands through Apply on copies of the groups and the selection, saves
 * the record, then takes the copies over and calls SyncMenus. A failure up to the save leaves
 * groups_, the caller's selection and the menus alone. The menu files are derived from the groups,
 * so trouble writing them is only logged. Load belongs before the first Execute, because a save
 * replaces the whole record with what is in memory.
 */
#include "progman/ProgramManager.h"

#include "progman/Commands.h"
#include "progman/HostCommand.h"
#include "rtl/Cp1252.h"
#include "rtl/Prefix.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace w9x::progman {
namespace {

void Log(const std::string& what, std::string_view text) {
  std::fprintf(stderr, "progman: %s: %s\n", what.c_str(), rtl::Cp1252ToUtf8(text).c_str());
}

// The caption Windows gives an item added without one: the program's file name without
// its extension.
std::string DefaultCaption(std::string_view commandLine) {
  // "NOTEPAD.EXE /p" gives NOTEPAD. A name that Windows-1252 cannot express gives an empty
  // caption, which Apply refuses.
  const auto stem = fs::path(MapCommandLine(commandLine).program).stem().string();
  return rtl::Utf8ToCp1252(stem).value_or("");
}

Item MakeItem(const std::vector<std::string>& args) {
  Item item;
  // In the order of AddItem's arguments; those not given leave their fields empty.
  const std::array fields = {&Item::commandLine, &Item::name, &Item::iconPath, &Item::iconIndex,
                             &Item::x, &Item::y, &Item::workingDir, &Item::hotKey,
                             &Item::minimized, &Item::separateMemory};
  for (std::size_t i = 0; i < args.size() && i < fields.size(); ++i) item.*fields[i] = args[i];
  if (item.name.empty()) item.name = DefaultCaption(item.commandLine);
  return item;
}

}  // namespace

fs::path DefaultStateFile() { return rtl::PrefixDir() / "progman" / "groups"; }

ProgramManager::ProgramManager(fs::path stateFile, MenuFolders menus)
    : stateFile_(std::move(stateFile)), menus_(std::move(menus)) {}

bool ProgramManager::Load() {
  auto groups = LoadGroups(stateFile_);
  if (!groups) {
    Log("cannot read the group record", stateFile_.string());
    groups_.clear();
    return false;
  }
  groups_ = std::move(*groups);
  return true;
}

bool ProgramManager::Apply(const Command& command, std::vector<Group>& groups,
                           std::optional<std::string>* selected, std::string* error) const {
  // ParseExecute lets no command through without a first argument that has text, so front() is
  // valid here.
  const std::string& name = command.args.front();
  switch (command.verb) {
    case Command::Verb::CreateGroup:
      // A group that exists is only selected, under its stored spelling: "games" after "Games"
      // leaves one group.
      if (!FindGroup(groups, name)) groups.push_back(Group{name, {}});
      *selected = FindGroup(groups, name)->name;
      return true;
    case Command::Verb::DeleteGroup: {
      const auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
        return rtl::SameTextCp1252(g.name, name);
      });
      if (it == groups.end()) {
        *error = "no group of that name";
        return false;
      }
      // Otherwise a later AddItem would still name the deleted group, and would fill a new one of
      // that name without its having been selected.
      if (*selected && rtl::SameTextCp1252(**selected, name)) selected->reset();
      groups.erase(it);
      return true;
    }
    case Command::Verb::AddItem: {
      // Looked up by name each time, since another conversation may have deleted the group after
      // it was selected here.
      Group* group = *selected ? FindGroup(groups, **selected) : nullptr;
      if (!group) {
        *error = "no group selected";
        return false;
      }
      Item item = MakeItem(command.args);
      // A command line of one quoted blank passes the parser's test for empty text but leaves no
      // program after trimming.
      if (MapCommandLine(item.commandLine).program.empty() || item.name.empty()) {
        *error = "no program in the command line";
        return false;
      }
      // Items are known by their caption, as shortcuts are by their file name: the same
      // caption again replaces the item, so installing twice leaves one entry.
      for (auto& existing : group->items) {
        if (rtl::SameTextCp1252(existing.name, item.name)) {
          existing = std::move(item);
          return true;
        }
      }
      group->items.push_back(std::move(item));
      return true;
    }
  }
  return false;
}

bool ProgramManager::Execute(std::string_view text, std::optional<std::string>* selected) {
  std::string error;
  const auto commands = ParseExecute(text, &error);
  if (!commands) {
    Log("ignored a malformed execute (" + error + ")", text);
    return false;
  }
  // Later commands see the effect of earlier ones in these copies, so CreateGroup followed by
  // AddItem works in one text, yet a failing third command undoes both.
  std::vector<Group> groups = groups_;
  std::optional<std::string> selection = *selected;
  for (const auto& command : *commands) {
    if (!Apply(command, groups, &selection, &error)) {
      Log("ignored an execute (" + error + ")", text);
      return false;
    }
  }
  // Creating a group that already exists changes nothing but the selection, so neither the record
  // nor the menus are written.
  if (groups == groups_) {
    *selected = selection;
    return true;
  }
  std::error_code ec;
  fs::create_directories(stateFile_.parent_path(), ec);
  ::chmod(stateFile_.parent_path().c_str(), 0700);
  // Saved before memory and menus change: if this fails, all three still agree on the old state.
  if (!SaveGroups(stateFile_, groups)) {
    Log("cannot record the groups; ignored", text);
    return false;
  }
  // SyncMenus needs the old groups to tell which files have become stale.
  const std::vector<Group> before = std::move(groups_);
  groups_ = std::move(groups);
  *selected = selection;
  SyncMenus(before);
  return true;
}

void ProgramManager::SyncMenus(const std::vector<Group>& before) {
  // Uses the old copy of a deleted group, the only one that still lists the items whose files must
  // go.
  for (const auto& old : before)
    if (!FindGroup(groups_, old.name)) RemoveGroupMenu(menus_, old);
  for (const auto& group : groups_) {
    const Group* old = FindGroup(before, group.name);
    // Groups that did not change keep their files untouched; for the others, old tells
    // WriteGroupMenu which entries to drop.
    if (old && *old == group) continue;
    if (!WriteGroupMenu(menus_, old, group)) Log("cannot write the menu files of group", group.name);
  }
}

}  // namespace w9x::progman
