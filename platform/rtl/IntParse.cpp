/*
 * Reads an integer in one scan that stops at the first character that does not fit; the optional
 * and fallback forms wrap that scan and drop the position.
 */
#include "rtl/IntParse.h"

namespace {

int Digit(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void Val(std::string_view text, std::int32_t& value, int& code) {
  value = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false, hex = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i++] == '-';
  } else if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  }
  // The negative range reaches one further, so -2147483648 passes and 2147483648 does not.
  const std::int64_t limit = hex ? 0xFFFFFFFFLL : negative ? 0x80000000LL : 0x7FFFFFFFLL;
  const std::size_t first = i;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    const int d = Digit(text[i], hex);
    if (d < 0) break;
    v = v * (hex ? 16 : 10) + d;
    // Testing after each digit keeps v within 36 bits, so the 64-bit sum cannot overflow.
    if (v > limit) {
      code = static_cast<int>(i) + 1;
      return;
    }
  }
  // "12a" stops at index 2 and gives code 3; a lone "-" has no digits and gives 2.
  if (i == first || i < text.size()) {
    code = static_cast<int>(i) + 1;
    return;
  }
  value = hex ? static_cast<std::int32_t>(static_cast<std::uint32_t>(v)) : static_cast<std::int32_t>(negative ? -v : v);
  code = 0;
}

std::optional<std::int32_t> w9x::rtl::ParseInt(std::string_view text) {
  std::int32_t value;
  int code;
  Val(text, value, code);
  if (code != 0) return std::nullopt;
  return value;
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
  return w9x::rtl::ParseInt(text).value_or(fallback);
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }
