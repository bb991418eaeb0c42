#pragma once
// The fault file beside a diskette image (NAME.faults), so that every path of a check can be
// shown on a real file: one rule a line, `#` starts a comment.
//   track C H               reads touching cylinder C, head H fail (10h); writes succeed
//   sector LBA              reads touching logical sector LBA fail (10h); writes succeed
//   readonly                every write fails as on a write-protected diskette (03h)
//   removed-after-reads N   the diskette vanishes after N device reads (80h for everything)

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "base/MediaGeometry.h"

namespace w9x::media {

struct FaultRules {
  std::set<std::pair<unsigned, unsigned>> tracks;  // (cylinder, head)
  std::set<std::uint32_t> sectors;
  bool readOnly = false;
  std::optional<std::uint64_t> removedAfterReads;

  // Whether a read of `count` sectors from `lba` touches an unreadable sector.
  bool Unreadable(const Geometry& g, std::uint32_t lba, std::uint32_t count) const;
};

// Parses the rules. A malformed line is reported on standard error, naming `source` and the
// line number, and otherwise ignored; past the first few, malformed lines are only counted.
FaultRules ParseFaultRules(std::string_view text, const std::string& source);

}  // namespace w9x::media
