#pragma once
// The root directory of a raw FAT12 diskette, read as the file system would: by the
// diskette's own boot sector, through the diskette media (so that it works while this
// process holds the volume lock).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace w9x::rtl {

struct FatDirEntry {
  std::string name;         // "NAME.EXT" as stored, OEM bytes unchanged
  std::uint8_t attr = 0;    // the entry's attribute bits (faReadOnly ... faArchive)
  std::uint32_t size = 0;
  std::uint32_t time = 0;   // DOS date in the high word, DOS time in the low word
};

struct FatRootLayout {
  std::uint32_t firstSector = 0;  // logical sector of the root directory
  std::uint32_t sectorCount = 0;
  std::uint32_t entryCount = 0;
};

// The root directory's place by a boot sector; empty when the sector is no FAT boot sector
// that this code can follow (sector size other than 512, no FAT, no root directory, a root
// directory beyond the volume's end).
std::optional<FatRootLayout> ParseBootSector(std::span<const std::uint8_t> sector);

// The files and folders of root directory sectors, in directory order up to the end mark:
// deleted entries, long-name fragments and the volume label are left out.
std::vector<FatDirEntry> ParseRootEntries(std::span<const std::uint8_t> sectors, std::uint32_t entryCount);

struct FatRootResult {
  int error = 0;  // 0, or 21 (no diskette, boot sector unreadable, not FAT)
  // Some root sector could not be read: the entries are those of the readable ones, and
  // the root may hold more.
  bool unreadable = false;
  std::vector<FatDirEntry> entries;
};

// Reads the root directory of BIOS drive 0 (A:) or 1 (B:), sector by sector.
FatRootResult ReadFatRoot(int biosDrive);

}  // namespace w9x::rtl
