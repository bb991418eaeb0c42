/*
 * Matches names against patterns in two layers: Glob handles the plain wildcards, and
 * MatchesWildcard first settles the DOS special cases around dots, then falls back to Glob.
 */
#include "rtl/Wildcard.h"

#include "base/Cp1252.h"

namespace w9x::rtl {
namespace {

bool Glob(std::string_view p, std::string_view n) {
  std::size_t pi = 0, ni = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (ni < n.size()) {
    if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      resume = ni;
    } else if (pi < p.size() && (p[pi] == '?' || UpperCp1252(p[pi]) == UpperCp1252(n[ni]))) {
      ++pi;
      ++ni;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and matching resumes behind it:
      // "*ab" on "aab" fails at the second "a", then succeeds from index 1.
      pi = star + 1;
      ni = ++resume;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace

bool HasWildcards(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (pattern == "*" || pattern == "*.*") return true;
  // "*." becomes "*" once names containing a dot are ruled out; a pattern ending in two dots is
  // left alone.
  if (pattern.size() > 1 && pattern.back() == '.' && pattern[pattern.size() - 2] != '.') {
    if (name.find('.') != std::string_view::npos) return false;
    pattern.remove_suffix(1);
  }
  if (Glob(pattern, name)) return true;
  if (pattern.size() > 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
    return Glob(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

}  // namespace w9x::rtl
