#pragma once
// The geometry of a diskette medium, from its size or, for other sizes, its boot sector.

#include <cstdint>
#include <optional>
#include <span>

namespace w9x::media {

struct Geometry {
  unsigned cylinders = 0;
  unsigned heads = 0;
  unsigned sectorsPerTrack = 0;

  std::uint32_t TotalSectors() const { return cylinders * heads * sectorsPerTrack; }
  // Logical sector of a BIOS address; the caller has checked the address against the geometry.
  std::uint32_t Lba(unsigned cylinder, unsigned head, unsigned sector) const {
    return (cylinder * heads + head) * sectorsPerTrack + sector - 1;
  }
  bool operator==(const Geometry&) const = default;
};

// The standard diskette sizes (160 KB to 2.88 MB) by their byte count. Any other size is
// taken by the boot sector's own fields (512-byte sectors, 1 or 2 heads, 1 to 63 sectors per
// track, the size a whole number of cylinders, 1 to 1024 of them); otherwise none.
std::optional<Geometry> GeometryFor(std::uint64_t sizeBytes, std::span<const std::uint8_t> bootSector);

}  // namespace w9x::media
