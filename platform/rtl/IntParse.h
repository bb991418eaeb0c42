#pragma once
// Integers in the platform's text form: any number of leading blanks, then either an
// optional sign and decimal digits, or `$` and hexadecimal digits (either case). Nothing may
// follow, not even a blank; an empty text is no number. Decimal numbers must lie in the
// signed 32-bit range; a hexadecimal number is a 32-bit pattern of up to FFFFFFFF (so
// $FFFFFFFF is -1), as the original library reads it. Anything larger is an overflow.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace w9x::rtl {

std::optional<std::int32_t> ParseInt(std::string_view text);

}  // namespace w9x::rtl

// `code` is 0 on success, else the 1-based position of the character where the text stops
// being a number (its length + 1 when it ends too early); `value` is then 0.
void Val(std::string_view text, std::int32_t& value, int& code);
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);
std::string IntToStr(std::int64_t value);
