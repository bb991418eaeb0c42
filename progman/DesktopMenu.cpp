/*
 * Turns a group and its items into the text of freedesktop.org menu files and keeps those files in
 * step with the group. File names come from the escaped group and item names alone, so writing,
 * listing and removing find the same files without any stored index. Writing builds the item
 * entries first, then the directory entry and the merge file, and only then drops entries the
 * group no longer has. Removal runs the other way, starting with the merge file.
 */
#include "progman/DesktopMenu.h"

#include "base/Cp1252.h"
#include "dde/SafeName.h"
#include "progman/AtomicFile.h"
#include "progman/HostCommand.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace fs = std::filesystem;

namespace w9x::progman {
namespace {

fs::path BaseFolder(const char* variable, const char* fallback) {
  if (const char* v = std::getenv(variable); v && *v == '/') return v;
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/") / fallback;
}

std::string ItemFile(const Group& group, const Item& item) {
  return ItemFilePrefix(group.name) + dde::SafeFileName(item.name) + ".desktop";
}

// A string value of a key file: UTF-8, with the key file's escapes.
std::string Value(std::string_view utf8) {
  // Only a space at the very start needs its escape, since readers of a key file drop blanks after
  // the equals sign. A backslash is doubled: a\b becomes a\\b.
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c == ' ' && i == 0) out += "\\s";
    else out += c;
  }
  return out;
}

std::string Text(std::string_view cp1252) { return Value(rtl::Cp1252ToUtf8(cp1252)); }

bool IsIconFile(const std::string& path) {
  const auto ext = fs::path(path).extension().string();
  for (const char* e : {".png", ".svg", ".xpm", ".ico", ".PNG", ".SVG", ".XPM", ".ICO"})
    if (ext == e) return true;
  return false;
}

std::string DesktopEntry(const Item& item) {
  const HostCommand command = MapCommandLine(item.commandLine);
  std::string out = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  out += "Name=" + Text(item.name) + "\n";
  // The command line is a string value like the others, so backslashes in what DesktopExec returns
  // are doubled once more here.
  out += "Exec=" + Value(DesktopExec(command)) + "\n";
  std::string folder = command.folder;
  // The item's own working folder wins; the one that came with the command stays when the item's
  // maps to no host path.
  if (const auto dir = HostPathOf(item.workingDir)) folder = *dir;
  if (!folder.empty()) out += "Path=" + Value(folder) + "\n";
  // An icon path that maps to no host file name, or to one without an image extension such as
  // .exe, leaves the entry without an Icon line.
  if (const auto icon = HostPathOf(item.iconPath); icon && IsIconFile(*icon))
    out += "Icon=" + Value(*icon) + "\n";
  out += "Terminal=false\n";
  return out;
}

std::string DirectoryEntry(const Group& group) {
  return "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=" + Text(group.name) +
         "\nIcon=folder\n";
}

std::string MergeMenu(const Group& group) {
  // Only escaped ids appear here, so nothing in the XML needs quoting.
  const std::string id = GroupId(group.name);
  std::string out =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
      "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" + id + "</Name>\n"
      "    <Directory>" + id + ".directory</Directory>\n    <Include>\n";
  for (const auto& item : group.items) out += "      <Filename>" + ItemFile(group, item) + "</Filename>\n";
  out += "    </Include>\n  </Menu>\n</Menu>\n";
  return out;
}

}  // namespace

// Desktop file ids are file names below applications/ with '-' joining the parts; the
// escaped names never hold a '-', so group and item cannot run into each other.
std::string GroupId(std::string_view groupName) { return "w9x-" + dde::SafeFileName(groupName); }
std::string ItemFilePrefix(std::string_view groupName) { return GroupId(groupName) + "-"; }
fs::path DirectoryFile(const MenuFolders& f, std::string_view groupName) {
  return f.directories / (GroupId(groupName) + ".directory");
}
fs::path MergeFile(const MenuFolders& f, std::string_view groupName) {
  return f.merged / (GroupId(groupName) + ".menu");
}

std::vector<fs::path> GroupItemEntries(const MenuFolders& folders, std::string_view groupName) {
  std::vector<fs::path> found;
  const std::string prefix = ItemFilePrefix(groupName);
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives an empty list; an error midway ends the walk
  // with what was found so far.
  for (fs::directory_iterator it(folders.applications, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The 8 is the length of ".desktop", so at least one character must stand between prefix and
    // ending. The prefix ends in '-', so "w9x-Games-" does not take in "w9x-Games2-Chess.desktop".
    if (name.size() > prefix.size() + 8 && name.rfind(prefix, 0) == 0 && name.ends_with(".desktop"))
      found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

MenuFolders MenuFolders::FromEnvironment() {
  const fs::path data = BaseFolder("XDG_DATA_HOME", ".local/share");
  const fs::path config = BaseFolder("XDG_CONFIG_HOME", ".config");
  return {data / "applications", data / "desktop-directories",
          config / "menus" / "applications-merged"};
}

std::vector<fs::path> GroupFiles(const MenuFolders& folders, const Group& group) {
  // The merge file must stay first: RemoveGroupMenu deletes in this order.
  std::vector<fs::path> files{MergeFile(folders, group.name), DirectoryFile(folders, group.name)};
  for (const auto& item : group.items) files.push_back(folders.applications / ItemFile(group, item));
  return files;
}

bool WriteGroupMenu(const MenuFolders& folders, const Group* before, const Group& group) {
  bool ok = true;
  std::set<std::string> kept;
  for (const auto& item : group.items) {
    kept.insert(ItemFile(group, item));
    // The call stands left of && so that one failed file does not keep the rest from being
    // written.
    ok = WriteFileAtomically(folders.applications / ItemFile(group, item), DesktopEntry(item)) && ok;
  }
  ok = WriteFileAtomically(DirectoryFile(folders, group.name), DirectoryEntry(group)) && ok;
  ok = WriteFileAtomically(MergeFile(folders, group.name), MergeMenu(group)) && ok;
  if (before) {
    std::error_code ec;
    // Compared by file name, and after the new merge file is out. With A and B before and B and C
    // now, B and C are written and only A's entry goes. A failed removal does not change the
    // result.
    for (const auto& item : before->items)
      if (!kept.count(ItemFile(*before, item))) fs::remove(folders.applications / ItemFile(*before, item), ec);
  }
  return ok;
}

void RemoveGroupMenu(const MenuFolders& folders, const Group& group) {
  std::error_code ec;
  for (const auto& file : GroupFiles(folders, group)) fs::remove(file, ec);
  // Entries that no item of the record names any more (an item set aside as damaged).
  for (const auto& file : GroupItemEntries(folders, group.name)) fs::remove(file, ec);
}

}  // namespace w9x::progman
