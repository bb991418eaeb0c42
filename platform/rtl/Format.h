#pragma once
// Format with the original library's directives: %s, %d, %u, %x and %%, each with optional
// "-" (left-justify), width and ".precision" (%d, %u, %x: least digits; %s: most
// characters), e.g. "%s: %d", "%-10s", "%.3d", "%8x".

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace w9x::rtl {

struct FormatArg {
  FormatArg(int v) : value(static_cast<std::int64_t>(v)) {}
  FormatArg(long v) : value(static_cast<std::int64_t>(v)) {}
  FormatArg(long long v) : value(static_cast<std::int64_t>(v)) {}
  FormatArg(unsigned v) : value(static_cast<std::int64_t>(v)) {}
  FormatArg(const char* v) : value(std::string(v ? v : "")) {}
  FormatArg(std::string_view v) : value(std::string(v)) {}
  FormatArg(const std::string& v) : value(v) {}
  std::variant<std::int64_t, std::string> value;
};

// Empty when a directive is malformed, lacks its argument or gets one of the wrong kind
// (where the original library raises a conversion error).
std::optional<std::string> TryFormat(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace w9x::rtl

// As TryFormat, but a directive that cannot be served stays in the result as written.
std::string Format(std::string_view format, std::initializer_list<w9x::rtl::FormatArg> args);
