// A fault file is hand-written beside a diskette image: reading it must hold for any bytes,
// and the rules it yields must answer for any read of the medium.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/MediaFaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto rules = w9x::media::ParseFaultRules(text, "A.IMG.faults");

  // Every listed sector and track of a 1.44 MB diskette reads as unreadable, alone and
  // inside a whole-track read.
  const w9x::media::Geometry g{80, 2, 18};
  for (const std::uint32_t lba : rules.sectors) {
    if (lba >= g.TotalSectors()) continue;
    if (!rules.Unreadable(g, lba, 1)) std::abort();
    const std::uint32_t trackStart = lba - lba % g.sectorsPerTrack;
    if (!rules.Unreadable(g, trackStart, g.sectorsPerTrack)) std::abort();
  }
  for (const auto& [cylinder, head] : rules.tracks) {
    if (cylinder >= g.cylinders || head >= g.heads) continue;
    if (!rules.Unreadable(g, g.Lba(cylinder, head, 1), 1)) std::abort();
  }
  (void)rules.Unreadable(g, 0, g.TotalSectors());
  return 0;
}
