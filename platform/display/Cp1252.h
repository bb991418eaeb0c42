#pragma once
// Windows-1252 <-> Unicode, for the edges where texts leave or enter the platform
// (window titles, typed text, the clipboard, drawing).

#include <string>

namespace w9x::display {

char32_t CodePointFromCp1252(unsigned char byte);
// The Windows-1252 byte for a code point, or '?' when the code page has none.
unsigned char Cp1252FromCodePoint(char32_t cp);

std::string Utf8FromCp1252(const std::string& text);
// Malformed UTF-8 and characters outside the code page become '?'.
std::string Cp1252FromUtf8(const std::string& utf8);

}  // namespace w9x::display
