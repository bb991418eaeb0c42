// The RAR 1.5-4.x block format: a 7-byte marker, then blocks of
//   HEAD_CRC(2) HEAD_TYPE(1) HEAD_FLAGS(2) HEAD_SIZE(2) [ADD_SIZE(4) when flags & 0x8000]
// each followed by ADD_SIZE bytes of data.
#include <cstring>

#include "unrar/Catalogue.h"
#include "unrar/Names.h"
#include "unrar/Unrar.h"

namespace w9x::unrar {

namespace {

constexpr std::uint64_t kMarkerSize = 7;
constexpr unsigned kTypeMain = 0x73;
constexpr unsigned kTypeFile = 0x74;
constexpr unsigned kTypeNewSub = 0x7A;
constexpr unsigned kTypeEnd = 0x7B;

constexpr unsigned kLongBlock = 0x8000;
constexpr unsigned kMainSolid = 0x0008;
constexpr unsigned kMainEncryptedHeaders = 0x0080;
constexpr unsigned kFileLarge = 0x0100;
constexpr unsigned kFileUnicode = 0x0200;

// Fixed part of a file header, up to the name.
constexpr std::size_t kFileFixed = 32;
// Old archives cover only the fixed main header (13 bytes from the start) by its CRC.
constexpr std::size_t kMainFixed = 13;

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The stored CRC is the low half of the CRC32 of the header after the CRC field. RAR 1.5 and
// 2.x archives with embedded comments cover only the part before the comment.
bool CrcMatches(const std::vector<unsigned char>& h, std::size_t alternativeEnd) {
  std::uint16_t stored = U16(h.data());
  if ((Crc32(h.data() + 2, h.size() - 2) & 0xFFFF) == stored) return true;
  return alternativeEnd > 2 && alternativeEnd <= h.size() &&
         (Crc32(h.data() + 2, alternativeEnd - 2) & 0xFFFF) == stored;
}

bool ParseFileHeader(const std::vector<unsigned char>& h, std::uint64_t offset, Entry& e) {
  if (h.size() < kFileFixed) return false;
  unsigned flags = U16(h.data() + 3);
  std::size_t pos = kFileFixed;
  std::uint64_t highPack = 0, highUnp = 0;
  if (flags & kFileLarge) {
    if (h.size() < pos + 8) return false;
    highPack = U32(h.data() + pos);
    highUnp = U32(h.data() + pos + 4);
    pos += 8;
  }
  std::size_t nameSize = U16(h.data() + 26);
  if (h.size() < pos + nameSize) return false;
  if (!CrcMatches(h, pos + nameSize)) return false;
  std::string field(reinterpret_cast<const char*>(h.data() + pos), nameSize);

  e.flags = flags & 0x00FF;
  e.packSize = (highPack << 32) | U32(h.data() + 7);
  e.unpSize = (highUnp << 32) | U32(h.data() + 11);
  e.hostOS = h[15];
  e.crc = U32(h.data() + 16);
  e.crcKnown = true;
  e.dosTime = U32(h.data() + 20);
  e.mtime = DosTimeToUnix(e.dosTime);
  e.unpVer = h[24];
  e.method = h[25];
  e.attr = U32(h.data() + 28);
  e.name = Rar4NameToUtf8(field, (flags & kFileUnicode) != 0, e.hostOS);
  e.isDir = (flags & kFlagDirectory) == kFlagDirectory;
  if (e.hostOS == kHostUnix) {
    unsigned type = e.attr & 0xF000;
    if (type == 0x4000) e.isDir = true;
    e.isLink = type == 0xA000;
    e.isDevice = type == 0x1000 || type == 0x2000 || type == 0x6000 || type == 0xC000;
  }
  e.blockOffset = offset;
  return true;
}

}  // namespace

int ReadRar4Headers(int fd, std::uint64_t fileSize, Catalogue& out) {
  std::uint64_t pos = kMarkerSize;
  bool sawMain = false;
  for (;;) {
    if (pos == fileSize) {  // cut off after a whole block: nothing lost
      if (!sawMain) return ERAR_BAD_DATA;
      out.endCode = ERAR_END_ARCHIVE;
      break;
    }
    unsigned char base[7];
    if (pos > fileSize || fileSize - pos < sizeof base || !ReadAt(fd, pos, base, sizeof base)) {
      if (!sawMain) return ERAR_BAD_DATA;
      out.endCode = ERAR_BAD_DATA;
      break;
    }
    unsigned type = base[2];
    unsigned flags = U16(base + 3);
    std::size_t size = U16(base + 5);
    std::vector<unsigned char> h(size);
    bool ok = size >= sizeof base && (!(flags & kLongBlock) || size >= 11) &&
              fileSize - pos >= size && ReadAt(fd, pos, h.data(), size);
    std::uint64_t dataSize = 0;
    if (ok && (flags & kLongBlock)) dataSize = U32(h.data() + 7);

    if (!sawMain) {
      if (!ok || type != kTypeMain || !CrcMatches(h, kMainFixed)) return ERAR_BAD_DATA;
      if (flags & kMainEncryptedHeaders) return ERAR_UNKNOWN_FORMAT;
      out.solid = (flags & kMainSolid) != 0;
      sawMain = true;
    } else if (!ok) {
      out.endCode = ERAR_BAD_DATA;
      break;
    } else if (type == kTypeFile) {
      Entry e;
      if (!ParseFileHeader(h, pos, e)) {
        out.endCode = ERAR_BAD_DATA;
        break;
      }
      dataSize = e.packSize;
      e.dataOffset = pos + size;
      out.entries.push_back(std::move(e));
    } else if (type == kTypeEnd) {
      out.endCode = ERAR_END_ARCHIVE;
      break;
    } else if (type == kTypeNewSub) {
      // Service blocks share the file header's layout; only their data size matters here.
      if (!CrcMatches(h, 0) || h.size() < kFileFixed) {
        out.endCode = ERAR_BAD_DATA;
        break;
      }
      if (flags & kFileLarge) {
        if (h.size() < kFileFixed + 8) {
          out.endCode = ERAR_BAD_DATA;
          break;
        }
        dataSize |= static_cast<std::uint64_t>(U32(h.data() + kFileFixed)) << 32;
      }
    }
    // Any other block (old comments, recovery records, owner blocks) is passed over by size.
    pos += size;
    if (dataSize > fileSize - pos) {
      // The data runs past the end: the entry stays listed (its decoding will fail), but
      // no further header can be read.
      pos = fileSize + 1;
    } else {
      pos += dataSize;
    }
  }
  return 0;
}

}  // namespace w9x::unrar
