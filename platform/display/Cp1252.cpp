#include "display/Cp1252.h"

#include "rtl/Cp1252.h"

namespace w9x::display {

// The code page itself is the run-time library's; this side only adds the lossy policy that
// the screen and the keyboard want ('?' instead of a refusal).
char32_t CodePointFromCp1252(unsigned char byte) { return rtl::Cp1252ToCodePoint(byte); }

unsigned char Cp1252FromCodePoint(char32_t cp) {
  return static_cast<unsigned char>(rtl::CodePointToCp1252(cp).value_or('?'));
}

std::string Utf8FromCp1252(const std::string& text) { return rtl::Cp1252ToUtf8(text); }

std::string Cp1252FromUtf8(const std::string& utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= utf8.size())) {
      out += '?';
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out += '?';
      ++i;
      continue;
    }
    out += static_cast<char>(Cp1252FromCodePoint(cp));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace w9x::display
