#pragma once
// Host file names derived from names that come from other programs (DDE services, Program
// Manager groups and items). Such a name is never used as a path: every byte that is not a
// letter or digit is escaped, so '/', '..' and quotes cannot reach the file system.

#include <cstddef>
#include <string>
#include <string_view>

namespace w9x::dde {

// Letters of the name in one letter case (the names compare case-insensitively, so "ProgMan"
// and "PROGMAN" give one file name), A-Z a-z 0-9 kept, every other byte written as _XX in hex.
// A result longer than maxLength is cut and ends in _z and a hash of the whole name, so that
// it stays within file-name and socket-path limits and two long names still differ.
std::string SafeFileName(std::string_view name, std::size_t maxLength = 64);

}  // namespace w9x::dde
