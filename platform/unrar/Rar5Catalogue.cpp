// The RAR5 block format: an 8-byte signature, then headers of
//   CRC32(4) size(vint) type(vint) flags(vint) [extra size(vint)] [data size(vint)] ...
// where size counts the bytes after itself and the CRC covers them and the size field.
#include <cstring>

#include "unrar/Catalogue.h"
#include "unrar/Unrar.h"

namespace w9x::unrar {

namespace {

constexpr std::uint64_t kSignatureSize = 8;
// Bounds the buffer allocated for one header. Three size bytes hold 21 bits, at most 2097151, so
// raising this limit also needs a longer first read in ReadRar5Headers.
constexpr std::uint64_t kMaxHeaderSize = 2 * 1024 * 1024;

constexpr std::uint64_t kTypeMain = 1;
constexpr std::uint64_t kTypeFile = 2;
constexpr std::uint64_t kTypeEncryption = 4;
constexpr std::uint64_t kTypeEnd = 5;

// These first two bits say which size fields follow the header flags, the extra size before the
// data size.
constexpr std::uint64_t kHeadExtra = 0x0001;
constexpr std::uint64_t kHeadData = 0x0002;
constexpr std::uint64_t kHeadSplitBefore = 0x0008;
constexpr std::uint64_t kHeadSplitAfter = 0x0010;

constexpr std::uint64_t kMainSolid = 0x0004;
constexpr std::uint64_t kMainVolumeNumber = 0x0002;

constexpr std::uint64_t kFileDirectory = 0x0001;
constexpr std::uint64_t kFileTime = 0x0002;
constexpr std::uint64_t kFileCrc = 0x0004;
constexpr std::uint64_t kFileSizeUnknown = 0x0008;

constexpr std::uint64_t kExtraEncryption = 1;
constexpr std::uint64_t kExtraTime = 3;
constexpr std::uint64_t kExtraRedirection = 5;

constexpr std::uint64_t kHostWindows = 0;
constexpr std::uint64_t kHostUnix5 = 1;

// A cursor over one header that fails softly: reading past the end leaves it not ok.
struct Cursor {
  // Borrowed, not owned: the header buffer must outlive the cursor.
  const unsigned char* p;
  std::size_t n;
  std::size_t pos = 0;
  bool ok = true;

  // Seven bits per byte, lowest first, the top bit set on all but the last: 0x80 0x01 gives 128.
  // At most ten bytes are read. A failure returns 0 and clears ok, which no later read sets again,
  // so callers can read several fields and test once.
  std::uint64_t Vint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (pos >= n) break;
      unsigned char b = p[pos++];
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    ok = false;
    return 0;
  }
  std::uint64_t Fixed(int bytes) {
    if (n - pos < static_cast<std::size_t>(bytes) || pos > n) {
      ok = false;
      pos = n;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(p[pos + i]) << (8 * i);
    pos += static_cast<std::size_t>(bytes);
    return v;
  }
  std::string Bytes(std::uint64_t count) {
    // Compared with what is left instead of added to pos, because count comes from the archive and
    // a sum could wrap.
    if (count > n - pos) {
      ok = false;
      pos = n;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(p + pos), static_cast<std::size_t>(count));
    pos += static_cast<std::size_t>(count);
    return s;
  }
};

// Walks records of size, type and data. The cursor is a copy, and a bad record size ends the walk
// without failing the header.
void ReadExtraArea(Cursor c, Entry& e) {
  while (c.ok && c.pos < c.n) {
    std::uint64_t size = c.Vint();
    if (!c.ok || size == 0 || size > c.n - c.pos) return;
    // Each record gets its own cursor and c steps over it first, so unknown types are skipped and
    // no read runs into the next record.
    Cursor r{c.p + c.pos, static_cast<std::size_t>(size)};
    c.pos += static_cast<std::size_t>(size);
    std::uint64_t type = r.Vint();
    if (type == kExtraEncryption) {
      e.flags |= kFlagEncrypted;
    } else if (type == kExtraRedirection) {
      e.isLink = true;
    } else if (type == kExtraTime) {
      std::uint64_t tflags = r.Vint();
      if (tflags & 0x0002) {  // modification time present
        if (tflags & 0x0001) {
          e.mtime = static_cast<std::int64_t>(r.Fixed(4));
        } else {  // Windows FILETIME: 100 ns since 1601
          std::uint64_t ft = r.Fixed(8);
          // A value of 116444736000000000 gives 11644473600 - 11644473600 = 0, the Unix epoch.
          // Fractions of a second are dropped.
          if (r.ok) e.mtime = static_cast<std::int64_t>(ft / 10000000ULL) - 11644473600LL;
        }
        if (r.ok) e.dosTime = UnixToDosTime(e.mtime);
      }
    }
  }
}

}  // namespace

// Goes from header to header, checking each CRC before using the fields; the first header must be
// the main one. A nonzero result means that the main header was not read. After it, the reason for
// stopping goes into out.endCode and the result is 0, so the entries gathered so far remain
// usable.
int ReadRar5Headers(int fd, std::uint64_t fileSize, Catalogue& out) {
  std::uint64_t pos = kSignatureSize;
  bool sawMain = false;
  std::uint32_t ordinal = 0;
  auto fail = [&](int code) {
    if (!sawMain) return code;
    out.endCode = code;
    return 0;
  };
  for (;;) {
    // An archive that stops exactly after a block, without an end header, still counts as
    // complete.
    if (pos == fileSize) {
      out.endCode = ERAR_END_ARCHIVE;
      return sawMain ? 0 : ERAR_BAD_DATA;
    }
    // The CRC and at most 3 bytes of size (headers are limited to 2 MiB).
    unsigned char start[7] = {};
    // The least that can be read is the CRC and one size byte; near the end of the file the first
    // read shrinks from 7 bytes to what is left.
    if (pos > fileSize || fileSize - pos < 5) return fail(ERAR_BAD_DATA);
    std::size_t startLen = fileSize - pos < sizeof start ? static_cast<std::size_t>(fileSize - pos)
                                                        : sizeof start;
    if (!ReadAt(fd, pos, start, startLen)) return fail(ERAR_EREAD);
    Cursor sc{start + 4, startLen - 4};
    std::uint64_t size = sc.Vint();
    if (!sc.ok || size == 0 || size > kMaxHeaderSize) return fail(ERAR_BAD_DATA);
    std::size_t sizeLen = sc.pos;
    // A size byte of 0x0D gives sizeLen 1 and total 4 + 1 + 13 = 18.
    std::uint64_t total = 4 + sizeLen + size;
    if (total > fileSize - pos) return fail(ERAR_BAD_DATA);
    std::vector<unsigned char> h(static_cast<std::size_t>(total));
    if (!ReadAt(fd, pos, h.data(), h.size())) return fail(ERAR_EREAD);
    std::uint32_t stored = static_cast<std::uint32_t>(Cursor{h.data(), 4}.Fixed(4));
    if (Crc32(h.data() + 4, h.size() - 4) != stored) return fail(ERAR_BAD_DATA);

    Cursor c{h.data() + 4 + sizeLen, static_cast<std::size_t>(size)};
    std::uint64_t type = c.Vint();
    std::uint64_t hflags = c.Vint();
    std::uint64_t extraSize = (hflags & kHeadExtra) ? c.Vint() : 0;
    std::uint64_t dataSize = (hflags & kHeadData) ? c.Vint() : 0;
    if (!c.ok || extraSize > c.n) return fail(ERAR_BAD_DATA);

    if (!sawMain) {
      if (type == kTypeEncryption) return ERAR_UNKNOWN_FORMAT;
      if (type != kTypeMain) return ERAR_BAD_DATA;
      std::uint64_t aflags = c.Vint();
      // Read only to check that the field is there; the value is dropped.
      if (aflags & kMainVolumeNumber) c.Vint();
      if (!c.ok) return ERAR_BAD_DATA;
      out.solid = (aflags & kMainSolid) != 0;
      sawMain = true;
    } else if (type == kTypeEnd) {
      out.endCode = ERAR_END_ARCHIVE;
      return 0;
    } else if (type == kTypeFile) {
      Entry e;
      std::uint64_t fflags = c.Vint();
      e.unpSize = c.Vint();
      e.unpSizeKnown = !(fflags & kFileSizeUnknown);
      e.attr = static_cast<std::uint32_t>(c.Vint());
      if (fflags & kFileTime) {
        e.mtime = static_cast<std::int64_t>(c.Fixed(4));
        e.dosTime = UnixToDosTime(e.mtime);
      }
      if (fflags & kFileCrc) {
        e.crc = static_cast<std::uint32_t>(c.Fixed(4));
        e.crcKnown = true;
      }
      std::uint64_t compression = c.Vint();
      std::uint64_t host = c.Vint();
      std::uint64_t nameLen = c.Vint();
      e.name = c.Bytes(nameLen);
      // The extra area is the last extraSize bytes of the header, so it must not begin before the
      // name ends.
      if (!c.ok || extraSize > c.n - c.pos) return fail(ERAR_BAD_DATA);
      // Runs after the base fields are set, so that a time record replaces the header's own time.
      ReadExtraArea(Cursor{c.p + (c.n - extraSize), static_cast<std::size_t>(extraSize)}, e);

      e.packSize = dataSize;
      // Bits 7 to 9 hold the method: 0x180 gives 3, so kMethodStored + 3.
      e.method = kMethodStored + static_cast<std::uint32_t>((compression >> 7) & 7);
      e.unpVer = 50;
      // Windows and Unix are mapped to the host numbers that RAR4 entries use; other values pass
      // unchanged.
      e.hostOS = host == kHostWindows ? kHostWin32 : host == kHostUnix5 ? kHostUnix : 
                 static_cast<std::uint32_t>(host);
      if (hflags & kHeadSplitBefore) e.flags |= kFlagSplitBefore;
      if (hflags & kHeadSplitAfter) e.flags |= kFlagSplitAfter;
      if (compression & 0x40) e.flags |= kFlagSolid;
      e.isDir = (fflags & kFileDirectory) != 0;
      if (e.isDir) e.flags |= kFlagDirectory;
      if (host == kHostUnix5) {
        unsigned ftype = e.attr & 0xF000;
        // Only ever sets the flag, since a redirection record may have set it already.
        if (ftype == 0xA000) e.isLink = true;
        e.isDevice = ftype == 0x1000 || ftype == 0x2000 || ftype == 0x6000 || ftype == 0xC000;
      }
      e.blockOffset = pos;
      e.dataOffset = pos + total;
      // Counts file headers alone; service headers take no number.
      e.ordinal = ordinal++;
      out.entries.push_back(std::move(e));
    }
    // Service headers (comments, recovery records) and unknown types are passed over.
    pos += total;
    // The data runs past the end, so no next header can be found. An entry just added stays
    // listed. The subtraction cannot wrap, as total was checked against the file size above.
    if (dataSize > fileSize - pos) {
      out.endCode = ERAR_BAD_DATA;
      return 0;
    }
    pos += dataSize;
  }
}

}  // namespace w9x::unrar
