#pragma once
// The Program Manager's groups and items, and their record in the prefix, which lets the
// groups outlive the program. Texts are Windows-1252, as the commands gave them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w9x::progman {

struct Item {
  std::string commandLine;
  std::string name;        // the caption
  std::string iconPath;
  std::string iconIndex;
  std::string x, y;        // place in the group window
  std::string workingDir;
  std::string hotKey;
  std::string minimized;
  std::string separateMemory;

  bool operator==(const Item&) const = default;
};

struct Group {
  std::string name;
  std::vector<Item> items;

  bool operator==(const Group&) const = default;
};

// Group names and captions compare as Windows compares them: letter case ignored.
Group* FindGroup(std::vector<Group>& groups, std::string_view name);
const Group* FindGroup(const std::vector<Group>& groups, std::string_view name);

// What a record's text holds: every sound group, and the lines that could not be read (each
// without its line end), so that one damaged line costs no more than itself. Items that
// follow a damaged group line go with it: they belong to a group that cannot be named.
struct GroupRecord {
  std::vector<Group> groups;
  std::vector<std::string> damaged;
};
GroupRecord ParseGroupRecord(std::string_view text);
std::string FormatGroupRecord(const std::vector<Group>& groups);

// The record in a file: empty when the file is missing; nullopt when it exists but cannot be
// read, or is a record of another version, which must then not be written over either.
std::optional<GroupRecord> LoadGroups(const std::filesystem::path& file);
bool SaveGroups(const std::filesystem::path& file, const std::vector<Group>& groups);

}  // namespace w9x::progman
