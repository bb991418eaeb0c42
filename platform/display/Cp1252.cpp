#include "display/Cp1252.h"

#include "base/Cp1252.h"

namespace w9x::display {

// The code page itself is the run-time library's; this side only adds the lossy policy that
// the screen and the keyboard want ('?' instead of a refusal).
char32_t CodePointFromCp1252(unsigned char byte) { return rtl::Cp1252ToCodePoint(byte); }

unsigned char Cp1252FromCodePoint(char32_t cp) {
  return static_cast<unsigned char>(rtl::CodePointToCp1252(cp).value_or('?'));
}

std::string Utf8FromCp1252(const std::string& text) { return rtl::Cp1252ToUtf8(text); }

std::string Cp1252FromUtf8(const std::string& utf8) { return rtl::Utf8ToCp1252Lossy(utf8); }

}  // namespace w9x::display
