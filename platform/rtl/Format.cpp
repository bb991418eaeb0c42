/*
 * Expands a format text in one pass from left to right: ordinary characters are copied, and a
 * directive is parsed into a small record and converted with the next unused argument. Both public
 * functions run that same pass and differ in what they do with its failure count: one gives up the
 * whole result, the other ignores the count and returns the text with the failed directives still
 * in it.
 */
#include "rtl/Format.h"

#include <vector>

namespace w9x::rtl {
namespace {

struct Directive {
  bool left = false;
  int width = -1;
  int precision = -1;
  char type = 0;
};

// Reads a directive after its '%'; the index of its type character, or npos.
std::size_t ParseDirective(std::string_view f, std::size_t i, Directive& d) {
  if (i < f.size() && f[i] == '-') {
    d.left = true;
    ++i;
  }
  auto number = [&](int& out) {
    if (i >= f.size() || f[i] < '0' || f[i] > '9') return;
    // The loop stops once the value reaches 100000, so it stays at or below 999999 and cannot
    // overflow an int. A further digit is then taken for the type letter, which makes the
    // directive fail.
    out = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9' && out < 100000) out = out * 10 + (f[i++] - '0');
  };
  number(d.width);
  if (i < f.size() && f[i] == '.') {
    ++i;
    d.precision = 0;
    number(d.precision);
  }
  if (i >= f.size()) return std::string_view::npos;
  d.type = static_cast<char>(f[i] | 0x20);  // the type letter in either case
  return i;
}

std::optional<std::string> Convert(const Directive& d, const FormatArg& arg) {
  std::string body;
  if (d.type == 's') {
    const auto* s = std::get_if<std::string>(&arg.value);
    if (!s) return std::nullopt;
    body = d.precision >= 0 ? s->substr(0, static_cast<std::size_t>(d.precision)) : *s;
  } else {
    const auto* v = std::get_if<std::int64_t>(&arg.value);
    if (!v) return std::nullopt;
    std::string digits;
    bool negative = false;
    if (d.type == 'd') {
      negative = *v < 0;
      // Negating as unsigned gives the right magnitude for the lowest 64-bit value too, where -*v
      // would overflow.
      const std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(*v) : static_cast<std::uint64_t>(*v);
      digits = std::to_string(mag);
    } else {
      // %u and %x show the argument's 32-bit pattern, as they did for a 32-bit Integer.
      const auto bits = static_cast<std::uint32_t>(*v);
      if (d.type == 'u') {
        digits = std::to_string(bits);
      } else {
        static constexpr char kHex[] = "0123456789ABCDEF";
        // The lowest digit comes first, so each goes in at the front: 26 puts in A, then 1, giving
        // 1A. The test for empty digits lets 0 yield one "0".
        for (std::uint32_t b = bits; digits.empty() || b; b >>= 4) digits.insert(digits.begin(), kHex[b & 0xF]);
      }
    }
    // The sign is added after the zeros, so precision counts digits alone: -5 under %.3d gives
    // -005.
    if (d.precision > 0 && digits.size() < static_cast<std::size_t>(d.precision))
      digits.insert(0, static_cast<std::size_t>(d.precision) - digits.size(), '0');
    body = (negative ? "-" : "") + digits;
  }
  if (d.width > 0 && body.size() < static_cast<std::size_t>(d.width)) {
    const std::string pad(static_cast<std::size_t>(d.width) - body.size(), ' ');
    body = d.left ? body + pad : pad + body;
  }
  return body;
}

// Formats; each directive that cannot be served is kept as written and counted.
std::string Run(std::string_view f, std::initializer_list<FormatArg> args, int& failures) {
  const std::vector<FormatArg> list(args);
  std::string out;
  std::size_t next = 0;
  failures = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') {
      out += f[i];
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    Directive d;
    const std::size_t end = ParseDirective(f, i + 1, d);
    std::optional<std::string> text;
    // A known type uses up its argument even when Convert then rejects its kind; a malformed
    // directive or unknown type leaves the argument for the next directive.
    if (end != std::string_view::npos && (d.type == 's' || d.type == 'd' || d.type == 'u' || d.type == 'x') &&
        next < list.size())
      text = Convert(d, list[next++]);
    if (!text) {
      ++failures;
      const std::size_t stop = end == std::string_view::npos ? f.size() - 1 : end;
      out.append(f.substr(i, stop - i + 1));
      i = stop;
      continue;
    }
    out += *text;
    i = end;
  }
  return out;
}

}  // namespace

std::optional<std::string> TryFormat(std::string_view format, std::initializer_list<FormatArg> args) {
  int failures = 0;
  std::string out = Run(format, args, failures);
  if (failures) return std::nullopt;
  return out;
}

}  // namespace w9x::rtl

std::string Format(std::string_view format, std::initializer_list<w9x::rtl::FormatArg> args) {
  int failures = 0;
  return w9x::rtl::Run(format, args, failures);
}
