#pragma once
// File name patterns as a directory search matches them: `*` any run of characters, `?` any
// one character, letter case ignored; "*.*" matches every name, also one without a dot,
// "NAME.*" also matches NAME, and a pattern ending in a dot matches names without one.

#include <string_view>

namespace w9x::rtl {

bool HasWildcards(std::string_view pattern);
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace w9x::rtl
