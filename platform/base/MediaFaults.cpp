/*
 * Turns the text of a fault file into a FaultRules value and answers whether a read touches a
 * sector those rules make unreadable. ParseFaultRules takes the text line by line, drops comments,
 * splits the rest with Words and hands it to Apply, which converts the arguments with Number.
 * Rules accumulate over the lines, and their numbers are not checked against a geometry, so a
 * track or sector beyond the medium just never matches.
 */
#include "base/MediaFaults.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace w9x::media {
namespace {

// The views point into the text behind line, which must outlive them. Treating a carriage return
// as a blank lets files with CRLF line ends parse.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <typename T>
std::optional<T> Number(std::string_view word) {
  T value{};
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: for an unsigned type 12x, -1 and an overflowing value are all
  // refused.
  if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Applies one rule; false when the line is not a rule.
bool Apply(const std::vector<std::string_view>& w, FaultRules& rules) {
  // w[0] needs at least one word, which the caller ensures by skipping empty lines.
  if (w[0] == "readonly" && w.size() == 1) {
    rules.readOnly = true;
    return true;
  }
  if (w[0] == "track" && w.size() == 3) {
    const auto c = Number<unsigned>(w[1]);
    const auto h = Number<unsigned>(w[2]);
    if (!c || !h) return false;
    rules.tracks.emplace(*c, *h);
    return true;
  }
  if (w[0] == "sector" && w.size() == 2) {
    const auto lba = Number<std::uint32_t>(w[1]);
    if (!lba) return false;
    rules.sectors.insert(*lba);
    return true;
  }
  if (w[0] == "removed-after-reads" && w.size() == 2) {
    const auto n = Number<std::uint64_t>(w[1]);
    if (!n) return false;
    rules.removedAfterReads = *n;
    return true;
  }
  return false;
}

}  // namespace

bool FaultRules::Unreadable(const Geometry& g, std::uint32_t lba, std::uint32_t count) const {
  for (std::uint32_t s = lba; s < lba + count; ++s) {
    if (sectors.count(s)) return true;
    if (!tracks.empty() && g.sectorsPerTrack && g.heads) {
      // With 18 sectors per track and 2 heads, sector 37 is on track 2, which is cylinder 1, head
      // 0.
      const std::uint32_t track = s / g.sectorsPerTrack;
      if (tracks.count({track / g.heads, track % g.heads})) return true;
    }
  }
  return false;
}

FaultRules ParseFaultRules(std::string_view text, const std::string& source) {
  // A file that is no fault file at all must not flood the log: the first few lines are
  // named, cut to a readable length, and the rest only counted.
  constexpr unsigned kReported = 5;
  constexpr int kShown = 60;
  FaultRules rules;
  unsigned lineNumber = 0;
  unsigned bad = 0;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    ++lineNumber;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = Words(line);
    if (words.empty() || Apply(words, rules)) continue;
    // With 8 bad lines, 5 are named and the closing message counts the other 3.
    if (++bad > kReported) continue;
    const bool cut = line.size() > static_cast<std::size_t>(kShown);
    std::fprintf(stderr, "%s:%u: not a fault rule, ignored: %.*s%s\n", source.c_str(), lineNumber,
                 cut ? kShown : static_cast<int>(line.size()), line.data(), cut ? "..." : "");
  }
  if (bad > kReported)
    std::fprintf(stderr, "%s: %u more lines that are not fault rules, ignored\n", source.c_str(),
                 bad - kReported);
  return rules;
}

}  // namespace w9x::media
