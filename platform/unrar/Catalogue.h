#pragma once
// What an archive's headers say, read by our own parser of the two public block formats.
// Header parsing never decompresses anything, so it runs in the calling process; only the
// decoding libraries are kept at arm's length (see Decoder.h).

#include <cstdint>
#include <string>
#include <vector>

namespace w9x::unrar {

enum class Format { Rar4, Rar5 };

// Header flags as the RAR 1.5-4.x file header has them; RAR5 entries are mapped onto them.
inline constexpr std::uint32_t kFlagSplitBefore = 0x01;
inline constexpr std::uint32_t kFlagSplitAfter = 0x02;
inline constexpr std::uint32_t kFlagEncrypted = 0x04;
inline constexpr std::uint32_t kFlagSolid = 0x10;
inline constexpr std::uint32_t kFlagDirectory = 0xE0;

// The method byte of a file stored without compression.
inline constexpr std::uint32_t kMethodStored = 0x30;

inline constexpr std::uint32_t kHostMsDos = 0;
inline constexpr std::uint32_t kHostWin32 = 2;
inline constexpr std::uint32_t kHostUnix = 3;

struct Entry {
  std::string name;      // UTF-8, folders separated by '\' or '/' as stored
  std::string reported;  // as FileName gives it (see ReportedName)
  std::uint32_t flags = 0;
  std::uint64_t packSize = 0;
  std::uint64_t unpSize = 0;
  bool unpSizeKnown = true;
  std::uint32_t hostOS = 0;
  std::uint32_t crc = 0;
  bool crcKnown = false;
  std::uint32_t dosTime = 0;  // MS-DOS date and time, local
  std::int64_t mtime = 0;     // seconds since 1970, for the extracted file
  std::uint32_t unpVer = 0;
  std::uint32_t method = 0;
  std::uint32_t attr = 0;
  bool isDir = false;
  bool isLink = false;    // symbolic or hard link, junction, file copy
  bool isDevice = false;  // device, FIFO, socket
  std::uint64_t blockOffset = 0;  // RAR4: where the file header starts (unarr's entry offset)
  std::uint64_t dataOffset = 0;   // where the packed bytes start, packSize of them
  std::uint32_t ordinal = 0;      // RAR5: index among file headers (libarchive's entries)
};

// Whether the entry has bytes that a decoder can give: not a folder or device, not
// encrypted, not split across volumes.
inline bool HasData(const Entry& e) {
  return !e.isDir && !e.isDevice &&
         !(e.flags & (kFlagEncrypted | kFlagSplitBefore | kFlagSplitAfter));
}

// Whether the entry's bytes are the archive's own, stored as they are, with the sizes and
// the CRC that check them: such an entry is read from the archive without a decoder.
inline bool StoredInPlace(const Entry& e) {
  return HasData(e) && e.method == kMethodStored && e.unpSizeKnown && e.crcKnown && e.packSize == e.unpSize;
}

struct Catalogue {
  Format format = Format::Rar4;
  bool solid = false;
  std::vector<Entry> entries;
  int endCode = 0;  // what the header read after the last entry answers
};

// Reads every header of the archive. Returns 0, or the open error (ERAR_EOPEN,
// ERAR_BAD_ARCHIVE, ERAR_UNKNOWN_FORMAT, ERAR_BAD_DATA). A damaged header after good ones
// is not an open error: the entries before it are kept and endCode says ERAR_BAD_DATA.
int ReadCatalogue(int fd, std::uint64_t fileSize, Catalogue& out);

// The two format parsers, given the file after its signature.
int ReadRar4Headers(int fd, std::uint64_t fileSize, Catalogue& out);
int ReadRar5Headers(int fd, std::uint64_t fileSize, Catalogue& out);

// Reads exactly n bytes at offset; false when the file is shorter or unreadable.
bool ReadAt(int fd, std::uint64_t offset, void* buffer, std::size_t n);

std::uint32_t Crc32(const void* data, std::size_t n, std::uint32_t crc = 0);

// MS-DOS local date and time <-> seconds since 1970.
std::int64_t DosTimeToUnix(std::uint32_t dosTime);
std::uint32_t UnixToDosTime(std::int64_t t);

}  // namespace w9x::unrar
