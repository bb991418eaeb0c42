/*
 * Maps Windows-1252 bytes to characters and back, builds the UTF-8 conversions on that, and
 * compares texts without regard to case. Both directions use one table for 80h to 9Fh, so a byte
 * made into a character returns as the same byte.
 */
#include "base/Cp1252.h"

#include <array>
#include <cstdint>

namespace w9x::rtl {
namespace {

// 80h to 9Fh, the only range where Windows-1252 differs from Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char b) { return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b; }

std::optional<char> CodePointToCp1252(char32_t cp) {
  // Characters 80h to 9Fh must go through the table: U+0081 is found there and gives 81h, U+0080
  // is not and gives nothing.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  return std::nullopt;
}

namespace {

// Three bytes are enough, as no character of the code page lies above FFFFh. U+20AC becomes E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

namespace {

// One walk over UTF-8 for both policies: `replacement` 0 refuses the whole text at the first
// malformed sequence or unmapped character; any other byte stands in for each of them.
std::optional<std::string> DecodeUtf8(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // 0 marks a byte that cannot start a sequence, such as a continuation byte.
    std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    bool sound = len != 0 && i + len <= text.size();
    // The shift leaves the lead's payload bits: 1Fh for two bytes, 0Fh for three, 07h for four.
    char32_t cp = sound ? (len == 1 ? lead : lead & (0x7F >> len)) : 0;
    for (std::size_t k = 1; sound && k < len; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      sound = (cont & 0xC0) == 0x80;
      cp = (cp << 6) | (cont & 0x3F);
    }
    // Smallest character that needs each length; C0 80 decodes to 0, below 80h, and is refused.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    sound = sound && cp >= kLeast[len];  // an overlong form could smuggle in a NUL
    const auto ch = sound ? CodePointToCp1252(cp) : std::nullopt;
    if (!ch && replacement == 0) return std::nullopt;
    out += ch ? *ch : replacement;
    // A malformed sequence is skipped one byte at a time, so a text ending in E2 82 yields two
    // replacements; a well-formed character the code page lacks yields one.
    i += sound ? len : 1;
  }
  return out;
}

}  // namespace

std::optional<std::string> Utf8ToCp1252(std::string_view text) { return DecodeUtf8(text, 0); }

// Dereferencing is sound because a replacement other than 0 never gives an empty result.
std::string Utf8ToCp1252Lossy(std::string_view text) { return *DecodeUtf8(text, '?'); }

char UpperCp1252(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  // F7h is the division sign, not a letter, and stays as it is.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  switch (b) {
    // These four have their capitals outside the 20h distance.
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
  }
}

bool SameTextCp1252(std::string_view a, std::string_view b) {
  // Case folding maps byte to byte, so texts of different length cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperCp1252(a[i]) != UpperCp1252(b[i])) return false;
  return true;
}

}  // namespace w9x::rtl
