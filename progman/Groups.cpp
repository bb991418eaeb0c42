#include "progman/Groups.h"

#include "progman/AtomicFile.h"
#include "rtl/Cp1252.h"

#include <array>
#include <fstream>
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

std::optional<std::vector<Group>> LoadGroups(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::vector<Group>{};
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  std::vector<Group> groups;
  while (std::getline(in, line)) {
    auto fields = SplitFields(line);
    if (!fields) return std::nullopt;
    if ((*fields)[0] == "G" && fields->size() == 2) {
      groups.push_back(Group{(*fields)[1], {}});
    } else if ((*fields)[0] == "I" && fields->size() == kItemFields.size() + 1 && !groups.empty()) {
      Item item;
      for (std::size_t i = 0; i < kItemFields.size(); ++i) item.*kItemFields[i] = (*fields)[i + 1];
      // An item belongs to the latest G line above it, so the order of lines matters.
      groups.back().items.push_back(std::move(item));
    } else {
      return std::nullopt;
    }
  }
  return groups;
}

bool SaveGroups(const std::filesystem::path& file, const std::vector<Group>& groups) {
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
  return WriteFileAtomically(file, out.str());
}

}  // namespace w9x::progman
