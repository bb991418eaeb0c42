#include "dde/SafeName.h"

#include "base/Cp1252.h"

#include <cstdint>

namespace w9x::dde {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool Kept(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// FNV-1a: stable across runs and builds, which a file name must be.
std::uint64_t Hash(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

std::string SafeFileName(std::string_view name, std::size_t maxLength) {
  std::string folded;
  folded.reserve(name.size());
  for (char c : name) folded += rtl::UpperCp1252(c);

  std::string out;
  for (char ch : folded) {
    const auto c = static_cast<unsigned char>(ch);
    if (Kept(c)) {
      out += ch;
    } else {
      out += '_';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  constexpr std::size_t kHashLength = 2 + 16;
  if (out.size() <= maxLength || maxLength <= kHashLength) return out;

  std::size_t keep = maxLength - kHashLength;
  // Never cut an escape in half: the hash marker _z must not follow a dangling _ or _X.
  for (std::size_t i = keep >= 2 ? keep - 2 : 0; i < keep; ++i)
    if (out[i] == '_') keep = i;
  out.resize(keep);
  out += "_z";
  const std::uint64_t h = Hash(folded);
  for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(h >> shift) & 15];
  return out;
}

}  // namespace w9x::dde
