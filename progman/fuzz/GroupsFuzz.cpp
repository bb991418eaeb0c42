// The group record lies in the prefix, where a crash, a full disk or another program may
// have damaged it: reading it must hold for any bytes, keep every group it can, set aside
// only whole lines of the input, and what it kept must come back the same once written.

#include "base/Cp1252.h"
#include "progman/Groups.h"
#include "testing/FuzzTempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

w9x::testing::FuzzTempFolder folder("progman-groups-fuzz");

bool IsLineOf(std::string_view text, std::string_view line) {
  for (std::size_t at = text.find(line); at != std::string_view::npos; at = text.find(line, at + 1)) {
    const bool starts = at == 0 || text[at - 1] == '\n';
    const bool ends = at + line.size() == text.size() || text[at + line.size()] == '\n';
    if (starts && ends) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace w9x::progman;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const GroupRecord record = ParseGroupRecord(text);

  for (std::size_t i = 0; i < record.groups.size(); ++i) {
    if (record.groups[i].name.empty()) std::abort();
    for (std::size_t j = 0; j < i; ++j)
      if (w9x::rtl::SameTextCp1252(record.groups[i].name, record.groups[j].name)) std::abort();
  }
  for (const auto& line : record.damaged)
    if (line.find('\n') != std::string::npos || !IsLineOf(text, line)) std::abort();

  // Written and read again, the kept groups are all there, and nothing is damaged.
  const GroupRecord again = ParseGroupRecord(FormatGroupRecord(record.groups));
  if (again.groups != record.groups || !again.damaged.empty()) std::abort();

  // Read from a file, the record is the same, unless it is one of another version.
  const std::filesystem::path file = folder.Path() / "groups";
  std::FILE* out = std::fopen(file.c_str(), "wbe");
  if (!out || (size && std::fwrite(data, 1, size, out) != size) || std::fclose(out) != 0) std::abort();
  const auto loaded = LoadGroups(file);
  if (loaded && (loaded->groups != record.groups || loaded->damaged != record.damaged)) std::abort();
  if (!loaded && text.rfind("w9x-progman-groups ", 0) != 0) std::abort();
  return 0;
}
