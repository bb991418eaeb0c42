/*
 * Rebuilds one group from the menu files it left behind, only reading them. RecoverGroupMenu
 * gathers the directory entry, the merge file and the item entries, puts the entries in the merge
 * file's order and turns each into an Item through ItemOf. EntryKeys does the parsing for both the
 * group's name and its items. What an entry is not asked for here, such as the icon index, the
 * place in the window and the hot key, stays empty in a recovered item.
 */
#include "progman/MenuRecovery.h"

#include "base/Cp1252.h"
#include "base/WholeFile.h"
#include "progman/AtomicFile.h"
#include "progman/HostCommand.h"
#include "rtl/DosPath.h"

#include <algorithm>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace w9x::progman {
namespace {

// A string value of a key file with its escapes undone.
std::string Unescaped(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has nothing to escape and is kept. Before a character not
    // listed below, the backslash is dropped, which also turns a doubled one into one.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (const char e = value[++i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      default: out += e;
    }
  }
  return out;
}

// The keys of the entry's [Desktop Entry] group.
std::map<std::string, std::string> EntryKeys(const fs::path& file) {
  std::map<std::string, std::string> keys;
  int error = 0;
  const auto text = rtl::ReadWholeFile(file, &error);
  if (!text) return keys;
  bool inEntry = false;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.front() == '[') {
      // Other groups in the same file can hold a Name and an Exec of their own, so keys count only
      // while this header is the latest one seen.
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    const auto equals = line.find('=');
    if (!inEntry || equals == std::string_view::npos) continue;
    std::string_view key = line.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    // emplace leaves an existing key alone, so the first of two equal keys wins.
    keys.emplace(std::string(key), Unescaped(value));
  }
  return keys;
}

std::string Get(const std::map<std::string, std::string>& keys, const char* key) {
  const auto it = keys.find(key);
  return it == keys.end() ? std::string() : it->second;
}

std::string DosOf(const std::string& hostPath) {
  // An icon may be given as a theme name instead of a path; that, like a path HostToDos cannot
  // map, becomes an empty text.
  if (hostPath.empty() || hostPath.front() != '/') return {};
  return rtl::HostToDos(hostPath).value_or("");
}

Item ItemOf(const fs::path& entry) {
  const auto keys = EntryKeys(entry);
  Item item;
  item.name = rtl::Utf8ToCp1252Lossy(Get(keys, "Name"));
  // Two layers of escaping are undone in turn: EntryKeys has removed the key file's, and
  // CommandLineOfExec now removes the quoting of the Exec value.
  item.commandLine = CommandLineOfExec(Get(keys, "Exec"));
  // The folder the entry starts in is the program's own unless the item named another.
  const std::string path = Get(keys, "Path");
  if (!path.empty() && path != MapCommandLine(item.commandLine).folder) item.workingDir = DosOf(path);
  item.iconPath = DosOf(Get(keys, "Icon"));
  return item;
}

// The entries the merge file lists, in its order.
std::vector<std::string> ListedEntries(const fs::path& merge) {
  std::vector<std::string> names;
  int error = 0;
  const auto text = rtl::ReadWholeFile(merge, &error);
  if (!text) return names;
  constexpr std::string_view kOpen = "<Filename>", kClose = "</Filename>";
  for (std::size_t at = text->find(kOpen); at != std::string::npos; at = text->find(kOpen, at)) {
    at += kOpen.size();
    const std::size_t end = text->find(kClose, at);
    // An opening tag without its closing one ends the list; the names before it still count.
    if (end == std::string::npos) break;
    names.push_back(text->substr(at, end - at));
  }
  return names;
}

}  // namespace

std::optional<Group> RecoverGroupMenu(const MenuFolders& folders, std::string_view name) {
  std::error_code ec;
  const fs::path directory = DirectoryFile(folders, name);
  const fs::path merge = MergeFile(folders, name);
  std::vector<fs::path> entries = GroupItemEntries(folders, name);
  // Any one of the three is enough, so a group whose item entries are all gone comes back empty
  // instead of not at all. The error code keeps exists from throwing.
  if (!fs::exists(directory, ec) && !fs::exists(merge, ec) && entries.empty()) return std::nullopt;

  Group group{std::string(name), {}};
  // The name as it was first given, when the directory entry still tells it.
  const std::string shown = rtl::Utf8ToCp1252Lossy(Get(EntryKeys(directory), "Name"));
  // The spelling in the file is taken only if it differs from the requested name in letter case at
  // most, so that the caller's FindGroup finds the group under the name it asked for.
  if (rtl::SameTextCp1252(shown, name)) group.name = shown;
  // The menu's order first, then what only the folder holds.
  const auto listed = ListedEntries(merge);
  // An entry the list lacks ranks as listed.size(), after the listed ones, and the stable sort
  // keeps such entries in their given order. With b, a listed and a, b, c found, the ranks are 1,
  // 0 and 2, giving b, a, c.
  std::stable_sort(entries.begin(), entries.end(), [&](const fs::path& a, const fs::path& b) {
    const auto rank = [&](const fs::path& p) {
      return std::find(listed.begin(), listed.end(), p.filename().string()) - listed.begin();
    };
    return rank(a) < rank(b);
  });
  for (const auto& entry : entries) {
    Item item = ItemOf(entry);
    const bool known = std::any_of(group.items.begin(), group.items.end(),
                                   [&](const Item& i) { return rtl::SameTextCp1252(i.name, item.name); });
    // A caption identifies an item within its group, so of two entries with the same one the first
    // in menu order stays, and an entry without a name is left out.
    if (!item.name.empty() && !known) group.items.push_back(std::move(item));
  }
  return group;
}

}  // namespace w9x::progman
