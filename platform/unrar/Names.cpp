/*
 * Turns name bytes stored in an archive into UTF-8, and UTF-8 names into either Windows-1252 text
 * or checked path components. Rar4NameToUtf8 chooses between the packed UTF-16 decoder and the
 * 8-bit fallback, and both build converted text through AppendUtf8. ReportedName and SplitSafeName
 * do not rely on their input being valid: both go through NextCodePoint, which decides what counts
 * as well-formed. No state is kept between calls.
 */
#include "unrar/Names.h"

#include <optional>

#include "base/Cp1252.h"
#include "unrar/Catalogue.h"

namespace w9x::unrar {

namespace {

// Indexed by the byte minus 0x80: byte 0x81 gives entry 1, U+00FC. Bytes below 0x80 are ASCII and
// do not reach the table.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Checks nothing: the caller must pass no surrogate and nothing above 0x10FFFF. U+00E9 takes the
// two-byte branch and gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Next code point of UTF-8 text, or -1 (and one byte consumed) for a malformed sequence.
long NextCodePoint(std::string_view s, std::size_t& i) {
  // Needs i < s.size(). The index moves past the lead byte at once and past the rest only on
  // success, so a scan resumes right after a bad lead byte.
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  // Lead bytes 0x80 to 0xC1 give -1: they are continuation bytes or could only start overlong
  // forms. 0xF5 and above get 2 here and are refused on the next line.
  int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  if (extra < 0 || b >= 0xF5 || i + static_cast<std::size_t>(extra) > s.size()) return -1;
  long c = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((n & 0xC0) != 0x80) return -1;
    c = (c << 6) | (n & 0x3F);
  }
  // The smallest value that needs each length: 0xE0 0x80 0x80 decodes to 0, below 0x800, and is
  // refused as overlong.
  static constexpr long kMin[4] = {0, 0x80, 0x800, 0x10000};
  if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
  i += static_cast<std::size_t>(extra);
  return c;
}

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();)
    if (NextCodePoint(s, i) < 0) return false;
  return true;
}

std::string Utf16ToUtf8(const std::u16string& u) {
  std::string out;
  for (std::size_t i = 0; i < u.size(); ++i) {
    char32_t c = u[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
      // The pair 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      // An unpaired surrogate has no UTF-8 form; the replacement character keeps the result valid.
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// The packed UTF-16 name: a high byte for the whole name, then groups of four 2-bit
// commands (one flag byte each): a low byte with high byte 0, a low byte with the common
// high byte, a full 16-bit unit, or a run taken from the 8-bit name (optionally shifted).
std::u16string UnpackUnicodeName(std::string_view narrow, std::string_view packed) {
  std::u16string out;
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(packed[i]); };
  std::size_t pos = 0;
  if (packed.empty()) return out;
  char16_t high = static_cast<char16_t>(at(pos++) << 8);
  unsigned flags = 0;
  int flagBits = 0;
  while (pos < packed.size() && out.size() < 0x10000) {
    if (flagBits == 0) {
      flags = at(pos++);
      flagBits = 8;
      // A flag byte at the very end has no operands. Stopping here lets each case below read its
      // first byte without a check.
      if (pos >= packed.size()) break;
    }
    flagBits -= 2;
    // Commands come from the top bits down: flag byte 0x1B gives 0, 1, 2, 3.
    switch ((flags >> flagBits) & 3) {
      case 0:
        out += static_cast<char16_t>(at(pos++));
        break;
      case 1:
        out += static_cast<char16_t>(high | at(pos++));
        break;
      case 2:
        if (pos + 1 >= packed.size()) return out;
        out += static_cast<char16_t>(at(pos) | (at(pos + 1) << 8));
        pos += 2;
        break;
      default: {
        unsigned length = at(pos++);
        if (length & 0x80) {
          if (pos >= packed.size()) return out;
          unsigned correction = at(pos++);
          // The length is stored less 2, so 0x83 means 5 units. Each unit comes from the narrow
          // name at the position being written, so the run ends where that name ends. The
          // correction wraps within 8 bits before the high byte is added.
          for (length = (length & 0x7F) + 2; length > 0 && out.size() < narrow.size(); --length)
            out += static_cast<char16_t>(
                high | ((static_cast<unsigned char>(narrow[out.size()]) + correction) & 0xFF));
        } else {
          for (length += 2; length > 0 && out.size() < narrow.size(); --length)
            out += static_cast<char16_t>(static_cast<unsigned char>(narrow[out.size()]));
        }
      }
    }
  }
  return out;
}

std::string EightBitToUtf8(std::string_view s, std::uint32_t hostOS) {
  bool oem = hostOS == kHostMsDos || hostOS == 1 /* OS/2 */ || hostOS == kHostWin32;
  // OEM names skip this test, as code page 437 bytes can happen to form valid UTF-8.
  if (!oem && IsUtf8(s)) return std::string(s);
  std::string out;
  for (char ch : s) {
    auto b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b < 0x80 ? b : oem ? kCp437High[b - 0x80] : b);
  }
  return out;
}

}  // namespace

std::string Rar4NameToUtf8(std::string_view field, bool unicodeFlag, std::uint32_t hostOS) {
  // When the field has no zero and is not UTF-8, or the packed part yields nothing, control falls
  // through to the 8-bit name.
  if (unicodeFlag) {
    std::size_t zero = field.find('\0');
    if (zero == std::string_view::npos) {
      if (IsUtf8(field)) return std::string(field);
    } else {
      std::u16string wide = UnpackUnicodeName(field.substr(0, zero), field.substr(zero + 1));
      if (!wide.empty()) return Utf16ToUtf8(wide);
      field = field.substr(0, zero);
    }
  }
  return EightBitToUtf8(field.substr(0, field.find('\0')), hostOS);
}

std::string ReportedName(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    long c = NextCodePoint(utf8, i);
    if (c == '/') {
      out += '\\';
    } else {
      std::optional<char> mapped;
      if (c >= 0) mapped = rtl::CodePointToCp1252(static_cast<char32_t>(c));
      out += mapped.value_or('?');
    }
  }
  return out;
}

// On false, components may still hold the parts accepted before the refusal, so use it only on
// true.
bool SplitSafeName(std::string_view utf8, std::vector<std::string>& components) {
  components.clear();
  if (utf8.empty() || !IsUtf8(utf8)) return false;
  if (utf8[0] == '/' || utf8[0] == '\\') return false;
  if (utf8.size() >= 2 && utf8[1] == ':' &&
      ((utf8[0] >= 'A' && utf8[0] <= 'Z') || (utf8[0] >= 'a' && utf8[0] <= 'z')))
    return false;
  std::string part;
  // Runs at each separator and once after the last byte. A '..' is refused, not resolved, so
  // a/../b fails, while a//./b gives a and b.
  auto flush = [&]() {
    if (part == "..") return false;
    if (!part.empty() && part != ".") components.push_back(part);
    part.clear();
    return true;
  };
  // Going byte by byte cannot split a character: in valid UTF-8 the bytes of a longer sequence are
  // all 0x80 or above.
  for (char ch : utf8) {
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return false;
    if (ch == '/' || ch == '\\') {
      if (!flush()) return false;
    } else {
      part += ch;
    }
  }
  if (!flush()) return false;
  // A name such as './' passes every check but leaves nothing to create.
  return !components.empty();
}

}  // namespace w9x::unrar
