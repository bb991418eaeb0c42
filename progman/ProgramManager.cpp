/*
 * Carries out Program Manager commands as transactions on the list of groups. Execute parses the
 * text, adds groups found only in the menu files, and lets Apply change a copy; Record saves that
 * copy before it replaces groups_, and SyncMenus then brings the menu files into line. Load has to
 * run before the first Execute: until then groups_ is empty while readable_ is true, so a save
 * would write a record without the groups already in it. After a failed Load, readable_ makes
 * Execute refuse everything.
 */
#include "progman/ProgramManager.h"

#include "base/Cp1252.h"
#include "base/Prefix.h"
#include "progman/AtomicFile.h"
#include "progman/Commands.h"
#include "progman/HostCommand.h"
#include "progman/MenuRecovery.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace w9x::progman {
namespace {

// One line a message; an execute is shown by its start, so that any client's garbage costs
// the log a line, never 64 KB.
void Log(const std::string& what, std::string_view text) {
  constexpr std::size_t kShown = 200;
  std::string shown(text.substr(0, kShown));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';  // a line break would forge a line
  std::fprintf(stderr, "progman: %s: %s%s\n", what.c_str(), rtl::Cp1252ToUtf8(shown).c_str(),
               text.size() > kShown ? " ..." : "");
}

// The caption Windows gives an item added without one: the program's file name without
// its extension.
std::string DefaultCaption(std::string_view commandLine) {
  // CALC.EXE /x gives CALC: MapCommandLine first removes the arguments, then stem drops the
  // extension. A stem that Windows-1252 cannot express gives an empty caption, which Apply
  // refuses.
  const auto stem = fs::path(MapCommandLine(commandLine).program).stem().string();
  return rtl::Utf8ToCp1252(stem).value_or("");
}

Item MakeItem(const std::vector<std::string>& args) {
  Item item;
  // The order is that of the AddItem arguments: argument i fills field i. Missing arguments leave
  // their fields empty, and those beyond the tenth are ignored.
  const std::array fields = {&Item::commandLine, &Item::name, &Item::iconPath, &Item::iconIndex,
                             &Item::x, &Item::y, &Item::workingDir, &Item::hotKey,
                             &Item::minimized, &Item::separateMemory};
  for (std::size_t i = 0; i < args.size() && i < fields.size(); ++i) item.*fields[i] = args[i];
  if (item.name.empty()) item.name = DefaultCaption(item.commandLine);
  return item;
}

}  // namespace

fs::path DefaultStateFile() { return rtl::PrefixDir() / "progman" / "groups"; }

// += extends the file name itself, groups to groups.damaged; /= would name something inside
// groups.
fs::path DamagedFile(const fs::path& stateFile) { return fs::path(stateFile) += ".damaged"; }

ProgramManager::ProgramManager(fs::path stateFile, MenuFolders menus)
    : stateFile_(std::move(stateFile)), menus_(std::move(menus)) {}

bool ProgramManager::Load() {
  groups_.clear();
  auto record = LoadGroups(stateFile_);
  readable_ = record.has_value();
  if (!readable_) {
    Log("cannot read the group record; nothing is changed until it can be", stateFile_.string());
    return false;
  }
  groups_ = std::move(record->groups);
  if (record->damaged.empty()) return true;
  // Set aside first: the record is written again only once its damaged lines are safe.
  const fs::path aside = DamagedFile(stateFile_);
  std::string lines;
  for (const auto& line : record->damaged) lines += line + '\n';
  // The order matters: || skips the save when the append fails, so the record keeps its damaged
  // lines until a copy of them exists.
  if (!AppendToFile(aside, lines) || !SaveGroups(stateFile_, groups_)) {
    Log("cannot set aside the damaged lines of the group record; nothing is changed", aside.string());
    // The sound groups stay visible through Groups(), but Execute now refuses to change them.
    readable_ = false;
    return false;
  }
  std::fprintf(stderr, "progman: %zu damaged line(s) of the group record set aside in %s; %zu group(s) kept\n",
               record->damaged.size(), aside.c_str(), groups_.size());
  return true;
}

void ProgramManager::Recover(const std::vector<Command>& commands, std::vector<Group>& groups) const {
  for (const auto& command : commands) {
    // AddItem is skipped because its first argument is a command line, not a group name. A group
    // already in the list is never replaced by what its menu files say.
    if (command.verb == Command::Verb::AddItem || FindGroup(groups, command.args.front())) continue;
    if (auto group = RecoverGroupMenu(menus_, command.args.front())) {
      Log("recovered a group from its menu files", group->name);
      groups.push_back(std::move(*group));
    }
  }
}

bool ProgramManager::Record(const std::vector<Group>& groups, std::string_view text) {
  std::error_code ec;
  // Neither this result nor that of chmod is checked: a folder that cannot be used shows up as a
  // failed save below. The mode leaves the folder to its owner alone.
  fs::create_directories(stateFile_.parent_path(), ec);
  ::chmod(stateFile_.parent_path().c_str(), 0700);
  if (SaveGroups(stateFile_, groups)) return true;
  Log("cannot record the groups; ignored", text);
  return false;
}

// Changes only the copies Execute hands over, so a false return may leave them half changed;
// Execute then drops them. Every command must have at least one argument, as front() is called
// unchecked.
bool ProgramManager::Apply(const Command& command, std::vector<Group>& groups,
                           std::optional<std::string>* selected, std::string* error) const {
  const std::string& name = command.args.front();
  switch (command.verb) {
    case Command::Verb::CreateGroup:
      // Creating a group that exists keeps its items and merely selects it, under its stored
      // spelling: GAMES selects an existing Games.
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
      // Only this conversation's selection is cleared. Another one may still name the deleted
      // group; its next AddItem finds no such group and fails.
      if (*selected && rtl::SameTextCp1252(**selected, name)) selected->reset();
      groups.erase(it);
      return true;
    }
    case Command::Verb::AddItem: {
      // The selection is a name and is looked up each time, since a pointer would not survive the
      // copying of the groups or their deletion by another conversation.
      Group* group = *selected ? FindGroup(groups, **selected) : nullptr;
      if (!group) {
        *error = "no group selected";
        return false;
      }
      Item item = MakeItem(command.args);
      if (MapCommandLine(item.commandLine).program.empty() || item.name.empty()) {
        *error = "no program in the command line";
        return false;
      }
      // Items are known by their caption, as shortcuts are by their file name: the same
      // caption again replaces the item, so installing twice leaves one entry.
      for (auto& existing : group->items) {
        if (rtl::SameTextCp1252(existing.name, item.name)) {
          // The new item takes the old one's position and replaces all its fields, including those
          // the new command left empty.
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
  if (!readable_) {
    Log("ignored an execute (the group record cannot be read)", text);
    return false;
  }
  // The groups as they stand, those the record lacks but the menu still shows included.
  std::vector<Group> before = groups_;
  Recover(*commands, before);
  std::vector<Group> groups = before;
  // A copy as well, so that a failing execute leaves the conversation's selection as it was.
  std::optional<std::string> selection = *selected;
  for (const auto& command : *commands) {
    if (!Apply(command, groups, &selection, &error)) {
      Log("ignored an execute (" + error + ")", text);
      return false;
    }
  }
  // Compared with groups_, not with before: a recovered group has to reach the record even if the
  // commands changed nothing about it. Selecting an existing group leaves both equal and writes
  // nothing.
  if (groups != groups_ && !Record(groups, text)) return false;
  groups_ = std::move(groups);
  *selected = selection;
  // Compared with before this time, since a recovered group's menu files are there already and
  // need writing only if a command changed it.
  if (groups_ != before) SyncMenus(before);
  return true;
}

// If before holds A and B, and groups_ holds an unchanged B and a new C, then A's files are
// removed, B is skipped and C is written with a null old group.
void ProgramManager::SyncMenus(const std::vector<Group>& before) {
  for (const auto& old : before)
    if (!FindGroup(groups_, old.name)) RemoveGroupMenu(menus_, old);
  for (const auto& group : groups_) {
    const Group* old = FindGroup(before, group.name);
    if (old && *old == group) continue;
    // The record is already saved, so a failure here is only logged and Execute still returns
    // true. The group is not written again until a later execute changes it.
    if (!WriteGroupMenu(menus_, old, group)) Log("cannot write the menu files of group", group.name);
  }
}

}  // namespace w9x::progman
