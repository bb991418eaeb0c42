#include "progman/Groups.h"

#include "base/Cp1252.h"
#include "base/WholeFile.h"
#include "progman/AtomicFile.h"

#include <array>
#include <cerrno>
#include <sstream>

namespace w9x::progman {
namespace {

constexpr std::string_view kHeader = "w9x-progman-groups 1";

constexpr std::array kItemFields = {
    &Item::commandLine, &Item::name, &Item::iconPath, &Item::iconIndex, &Item::x, &Item::y,
    &Item::workingDir, &Item::hotKey, &Item::minimized, &Item::separateMemory};

// One record a line, fields split by tabs: tabs, line breaks and backslashes in a text are
// written as \t, \n, \r and \\.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<std::vector<std::string>> SplitFields(std::string_view line) {
  // Starts with one empty field, so fields[0] exists even for an empty line, which LoadGroups then
  // refuses.
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // A raw tab can only be a separator, because Escape writes a tab inside a text as \t.
    if (c == '\t') {
      fields.emplace_back();
    } else if (c != '\\') {
      fields.back() += c;
    } else if (++i < line.size()) {
      const char e = line[i];
      if (e != '\\' && e != 't' && e != 'n' && e != 'r') return std::nullopt;
      fields.back() += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : '\\';
    } else {
      return std::nullopt;
    }
  }
  return fields;
}

}  // namespace

// One body for const and mutable vectors; the result type follows the argument. The pointer refers
// into the vector and is lost when that grows or an earlier group is erased.
template <class Groups>
auto FindIn(Groups& groups, std::string_view name) -> decltype(&groups.front()) {
  for (auto& g : groups)
    if (rtl::SameTextCp1252(g.name, name)) return &g;
  return nullptr;
}

Group* FindGroup(std::vector<Group>& groups, std::string_view name) { return FindIn(groups, name); }

const Group* FindGroup(const std::vector<Group>& groups, std::string_view name) {
  return FindIn(groups, name);
}

namespace {

bool HasControl(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  return false;
}

}  // namespace

GroupRecord ParseGroupRecord(std::string_view text) {
  GroupRecord record;
  Group* current = nullptr;  // the group that item lines belong to
  const auto setAside = [&](std::string_view line) {
    record.damaged.emplace_back(line);
    // A damaged item line leaves its group in place; anything else could have been the line
    // of another group, whose items must not land in the one before.
    if (line.rfind("I\t", 0) != 0) current = nullptr;
  };
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const bool header = first && line == kHeader;
    first = false;
    if (header) continue;
    // Every line is written with its end: one without it was cut short.
    auto fields = end == std::string_view::npos ? std::nullopt : SplitFields(line);
    if (!fields) {
      setAside(line);
    } else if ((*fields)[0] == "G" && fields->size() == 2 && !(*fields)[1].empty() && !HasControl((*fields)[1]) &&
               !FindGroup(record.groups, (*fields)[1])) {
      record.groups.push_back(Group{(*fields)[1], {}});
      current = &record.groups.back();
    } else if ((*fields)[0] == "I" && fields->size() == kItemFields.size() + 1 && current) {
      Item item;
      for (std::size_t i = 0; i < kItemFields.size(); ++i) item.*kItemFields[i] = (*fields)[i + 1];
      current->items.push_back(std::move(item));
    } else {
      setAside(line);
    }
  }
  return record;
}

std::string FormatGroupRecord(const std::vector<Group>& groups) {
  std::ostringstream out;
  out << kHeader << '\n';
  for (const auto& g : groups) {
    out << "G\t" << Escape(g.name) << '\n';
    for (const auto& item : g.items) {
      out << 'I';
      for (auto field : kItemFields) out << '\t' << Escape(item.*field);
      out << '\n';
    }
  }
  return out.str();
}

std::optional<GroupRecord> LoadGroups(const std::filesystem::path& file) {
  int error = 0;
  const std::optional<std::string> read = rtl::ReadWholeFile(file, &error);
  if (!read) {
    if (error == ENOENT) return GroupRecord{};
    return std::nullopt;
  }
  const std::string& text = *read;
  // A later version's record is not ours to read, nor to write over.
  constexpr std::string_view kFamily = "w9x-progman-groups ";
  if (text.rfind(kFamily, 0) == 0 && std::string_view(text).substr(0, text.find('\n')) != kHeader) return std::nullopt;
  return ParseGroupRecord(text);
}

bool SaveGroups(const std::filesystem::path& file, const std::vector<Group>& groups) {
  return WriteFileAtomically(file, FormatGroupRecord(groups));
}

}  // namespace w9x::progman
