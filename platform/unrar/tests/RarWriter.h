#pragma once
// A store-only writer of the two public RAR block formats, for fixtures.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace w9x::unrar::testing {

struct RarItem {
  std::string name;  // as stored: RAR 4 with '\', RAR 5 with '/' between folders
  std::string data;
  bool dir = false;
  std::uint32_t hostOS = 2;     // 2 Windows, 3 Unix
  std::uint32_t attr = 0x20;    // Windows attributes, or a Unix mode for host 3
  bool badHeaderCrc = false;    // damages this header
  bool badDataCrc = false;      // stores a CRC that the data does not have
  // Declares this unpacked size instead of the data's (RAR 4 with its large-size fields
  // when it needs more than 32 bits).
  std::optional<std::uint64_t> declaredSize;
};

enum class RarFormat { Rar4, Rar5 };
// The format by its name, as the parameterised tests name their cases and print their
// parameter.
inline void PrintTo(RarFormat format, std::ostream* out) { *out << (format == RarFormat::Rar4 ? "Rar4" : "Rar5"); }

std::string WriteRar(RarFormat format, const std::vector<RarItem>& items, bool solid = false);
// Writes bytes to path (replacing it); false on failure.
bool WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace w9x::unrar::testing
