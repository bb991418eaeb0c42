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

// The record: empty when the file is missing; nullopt when it cannot be read as ours.
std::optional<std::vector<Group>> LoadGroups(const std::filesystem::path& file);
bool SaveGroups(const std::filesystem::path& file, const std::vector<Group>& groups);

}  // namespace w9x::progman
