#pragma once
// Windows-1252, the code page of every text inside the programs, and its meeting with the
// host, whose file names and terminals speak UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace w9x::rtl {

// The character of a byte, and the byte of a character (empty when the code page lacks it).
char32_t Cp1252ToCodePoint(unsigned char byte);
std::optional<char> CodePointToCp1252(char32_t cp);

// Every byte has a character: the five bytes that Windows-1252 leaves undefined become the
// C1 control characters of the same value, as Windows itself maps them, so that any byte
// string survives the way to UTF-8 and back.
std::string Cp1252ToUtf8(std::string_view text);

// Empty when the text is not valid UTF-8 or holds a character that Windows-1252 lacks.
std::optional<std::string> Utf8ToCp1252(std::string_view text);
// Malformed UTF-8 and characters that Windows-1252 lacks become '?', as the screen and the
// keyboard want them.
std::string Utf8ToCp1252Lossy(std::string_view text);

// Letter case as Windows compares file names: A-Z and the accented letters of the code page.
char UpperCp1252(char c);
bool SameTextCp1252(std::string_view a, std::string_view b);

}  // namespace w9x::rtl
