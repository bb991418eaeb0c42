#include "rtl/FatRoot.h"

#include <algorithm>

#include "base/Media.h"
#include "rtl/IoResult.h"

namespace w9x::rtl {
namespace {

constexpr std::uint32_t kSector = 512;
constexpr std::uint32_t kEntrySize = 32;
constexpr std::uint8_t kLongNameAttr = 0x0F;
constexpr std::uint8_t kVolumeAttr = 0x08;

// Both readers put the value together byte by byte, low byte first, so neither alignment nor the
// host's byte order matters. The caller must make sure that the field lies within the span.
std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return Le16(b, at) | (Le16(b, at + 2) << 16);
}

std::string Trimmed(std::span<const std::uint8_t> field) {
  std::string s(field.begin(), field.end());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::optional<FatRootLayout> ParseBootSector(std::span<const std::uint8_t> sector) {
  if (sector.size() < kSector) return std::nullopt;
  const std::uint32_t bytesPerSector = Le16(sector, 11);
  const std::uint32_t reserved = Le16(sector, 14);
  const std::uint32_t fats = sector[16];
  const std::uint32_t rootEntries = Le16(sector, 17);
  std::uint32_t total = Le16(sector, 19);
  // The 16-bit sector count is 0 when the volume keeps its count in the 32-bit field.
  if (total == 0) total = Le32(sector, 32);
  const std::uint32_t perFat = Le16(sector, 22);
  if (bytesPerSector != kSector || reserved == 0 || fats == 0 || perFat == 0 || rootEntries == 0) return std::nullopt;
  FatRootLayout layout;
  // The root directory follows the reserved sectors and all copies of the FAT. With 1 reserved
  // sector and 2 FATs of 9 sectors it starts at sector 19.
  layout.firstSector = reserved + fats * perFat;
  layout.entryCount = rootEntries;
  // Rounded up to whole sectors: 224 entries take 7168 bytes, which is 14 sectors.
  layout.sectorCount = (rootEntries * kEntrySize + kSector - 1) / kSector;
  if (layout.firstSector + layout.sectorCount > total) return std::nullopt;
  return layout;
}

namespace {

// The files and folders of up to `entryCount` entries of `sectors`, appended to `entries`;
// false once the end mark is met, after which nothing was ever written.
bool AppendRootEntries(std::span<const std::uint8_t> sectors, std::size_t entryCount, std::vector<FatDirEntry>& entries) {
  const std::size_t n = std::min<std::size_t>(entryCount, sectors.size() / kEntrySize);
  for (std::size_t i = 0; i < n; ++i) {
    const auto e = sectors.subspan(i * kEntrySize, kEntrySize);
    if (e[0] == 0x00) return false;
    if (e[0] == 0xE5) continue;
    const std::uint8_t attr = e[11];
    if (attr == kLongNameAttr || (attr & kVolumeAttr)) continue;
    FatDirEntry entry;
    entry.name = Trimmed(e.subspan(0, 8));
    if (!entry.name.empty() && entry.name[0] == 0x05) entry.name[0] = static_cast<char>(0xE5);  // a real E5h
    const std::string ext = Trimmed(e.subspan(8, 3));
    if (!ext.empty()) entry.name += '.' + ext;
    if (entry.name.empty()) continue;
    entry.attr = attr & 0x3F;
    entry.time = (Le16(e, 24) << 16) | Le16(e, 22);
    entry.size = Le32(e, 28);
    entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace

std::vector<FatDirEntry> ParseRootEntries(std::span<const std::uint8_t> sectors, std::uint32_t entryCount) {
  std::vector<FatDirEntry> entries;
  AppendRootEntries(sectors, entryCount, entries);
  return entries;
}

FatRootResult ReadFatRoot(int biosDrive) {
  FatRootResult result;
  result.error = kIoNotReady;
  if (biosDrive != 0 && biosDrive != 1) return result;
  std::vector<std::uint8_t> boot(kSector);
  if (media::ReadForFileSystem(biosDrive, 0, 1, boot.data()) != media::kStatusOk) return result;
  const auto layout = ParseBootSector(boot);
  if (!layout) return result;
  // Sector by sector: one sector that cannot be read hides only its own entries. Every
  // sector is read, also past the end mark, so that a root that cannot be read whole is
  // always told (a worn diskette's end mark may sit before entries it lost).
  constexpr std::uint32_t kEntriesPerSector = kSector / kEntrySize;
  std::vector<std::uint8_t> sector(kSector);
  std::vector<FatDirEntry> entries;
  bool unreadable = false;
  bool ended = false;
  for (std::uint32_t i = 0; i < layout->sectorCount; ++i) {
    const std::uint8_t status = media::ReadForFileSystem(biosDrive, layout->firstSector + i, 1, sector.data());
    if (status == media::kStatusNotReady) return result;
    if (status != media::kStatusOk) {
      unreadable = true;
      continue;
    }
    const std::uint32_t inSector = std::min(kEntriesPerSector, layout->entryCount - i * kEntriesPerSector);
    if (!ended) ended = !AppendRootEntries(sector, inSector, entries);
  }
  result.error = kIoOk;
  result.unreadable = unreadable;
  result.entries = std::move(entries);
  return result;
}

}  // namespace w9x::rtl
