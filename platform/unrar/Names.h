#pragma once
// Stored names: decoding them to UTF-8, reporting them to the caller, and mapping them to a
// path below the destination folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace w9x::unrar {

// A RAR 1.5-4.x name field as UTF-8. With the Unicode flag the field holds an 8-bit name, a
// zero and the packed UTF-16 name (or UTF-8 alone when there is no zero). Without it, names
// made on MS-DOS, OS/2 and Windows are in the OEM code page (437); others are UTF-8, or
// Latin-1 when they are not valid UTF-8.
std::string Rar4NameToUtf8(std::string_view field, bool unicodeFlag, std::uint32_t hostOS);

// The name as reported in FileName: Windows-1252, '?' for what it lacks (and for bytes that
// are not UTF-8), '\' between folders.
std::string ReportedName(std::string_view utf8);

// The folders and file name that a stored name maps to below the destination, or false when
// it must not be written: empty, absolute, with a drive letter, with a '..' component, not
// UTF-8 or with control characters. Both '\' and '/' separate folders; '.' and empty
// components are dropped.
bool SplitSafeName(std::string_view utf8, std::vector<std::string>& components);

}  // namespace w9x::unrar
