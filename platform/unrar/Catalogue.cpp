/*
 * Recognises the archive format by its signature, hands the file to the matching header parser and
 * fills in each entry's reported name afterwards. Also holds the helpers for positioned reads,
 * checksums and MS-DOS times. The signature tests run from exact to loose, so a file is called an
 * unknown variant after both readable formats have been ruled out.
 */
#include "unrar/Catalogue.h"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "unrar/Names.h"
#include "unrar/Unrar.h"

namespace w9x::unrar {

namespace {
constexpr unsigned char kSigRar4[7] = {'R', 'a', 'r', '!', 0x1A, 0x07, 0x00};
constexpr unsigned char kSigRar5[8] = {'R', 'a', 'r', '!', 0x1A, 0x07, 0x01, 0x00};
// The pre-1.5 format, and the RAR5 signature with a later format number.
constexpr unsigned char kSigOld[4] = {'R', 'E', '~', '^'};
constexpr unsigned char kSigRarLater[6] = {'R', 'a', 'r', '!', 0x1A, 0x07};
}  // namespace

// A RAR variant not read here, or no RAR archive at all.
static int OtherSignature(const unsigned char* sig, std::size_t n) {
  // The first six bytes are common to both readable signatures, so this test is meaningful only
  // once those two have failed to match.
  if ((n >= sizeof kSigRarLater && std::memcmp(sig, kSigRarLater, sizeof kSigRarLater) == 0) ||
      (n >= sizeof kSigOld && std::memcmp(sig, kSigOld, sizeof kSigOld) == 0))
    return ERAR_UNKNOWN_FORMAT;
  return ERAR_BAD_ARCHIVE;
}

// Uses pread, which leaves the descriptor's file position alone. Short reads are continued and
// interrupted ones retried; end of file before n bytes gives false, with the buffer possibly
// partly written.
bool ReadAt(int fd, std::uint64_t offset, void* buffer, std::size_t n) {
  auto* p = static_cast<char*>(buffer);
  while (n > 0) {
    ssize_t got = pread(fd, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

// Passing the previous result as crc continues a checksum, which is how the decoder covers an
// entry chunk by chunk. zlib takes a uInt length, so large input goes in pieces of at most 1 GiB:
// 2.5 GiB takes three calls.
std::uint32_t Crc32(const void* data, std::size_t n, std::uint32_t crc) {
  const auto* p = static_cast<const Bytef*>(data);
  while (n > 0) {
    uInt part = n > 0x40000000u ? 0x40000000u : static_cast<uInt>(n);
    crc = static_cast<std::uint32_t>(crc32(crc, p, part));
    p += part;
    n -= part;
  }
  return crc;
}

std::int64_t DosTimeToUnix(std::uint32_t dosTime) {
  std::tm tm{};
  // The year field counts from 1980 and tm_year from 1900: a field of 44 gives 124, which is 2024.
  tm.tm_year = static_cast<int>((dosTime >> 25) & 0x7F) + 80;
  tm.tm_mon = static_cast<int>((dosTime >> 21) & 0x0F) - 1;
  tm.tm_mday = static_cast<int>((dosTime >> 16) & 0x1F);
  tm.tm_hour = static_cast<int>((dosTime >> 11) & 0x1F);
  tm.tm_min = static_cast<int>((dosTime >> 5) & 0x3F);
  // Seconds are stored halved, so a field of 5 means 10 seconds and odd seconds cannot be
  // represented.
  tm.tm_sec = static_cast<int>(dosTime & 0x1F) * 2;
  // Lets mktime decide whether daylight saving time applied on that date.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  return t == static_cast<std::time_t>(-1) ? 0 : static_cast<std::int64_t>(t);
}

std::uint32_t UnixToDosTime(std::int64_t t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  if (!localtime_r(&tt, &tm) || tm.tm_year < 80) return (1u << 21) | (1u << 16);  // 1980-01-01
  // Seven bits hold the year, so anything after 2107 is clamped to 2107 rather than spilling out
  // of the field.
  if (tm.tm_year > 80 + 127) tm.tm_year = 80 + 127;
  return (static_cast<std::uint32_t>(tm.tm_year - 80) << 25) |
         (static_cast<std::uint32_t>(tm.tm_mon + 1) << 21) |
         (static_cast<std::uint32_t>(tm.tm_mday) << 16) |
         (static_cast<std::uint32_t>(tm.tm_hour) << 11) |
         (static_cast<std::uint32_t>(tm.tm_min) << 5) | (static_cast<std::uint32_t>(tm.tm_sec) / 2);
}

int ReadCatalogue(int fd, std::uint64_t fileSize, Catalogue& out) {
  out = Catalogue{};
  unsigned char sig[8] = {};
  // A file shorter than eight bytes is read as far as it goes, and each signature test then checks
  // n before comparing.
  std::size_t n = fileSize < sizeof sig ? static_cast<std::size_t>(fileSize) : sizeof sig;
  if (!ReadAt(fd, 0, sig, n)) return n == 0 ? ERAR_BAD_ARCHIVE : ERAR_EREAD;
  int r = ERAR_BAD_ARCHIVE;
  if (n >= sizeof kSigRar5 && std::memcmp(sig, kSigRar5, sizeof kSigRar5) == 0) {
    out.format = Format::Rar5;
    r = ReadRar5Headers(fd, fileSize, out);
  } else if (n >= sizeof kSigRar4 && std::memcmp(sig, kSigRar4, sizeof kSigRar4) == 0) {
    out.format = Format::Rar4;
    r = ReadRar4Headers(fd, fileSize, out);
  } else {
    return OtherSignature(sig, n);
  }
  // Once here rather than on every header read of every open.
  for (Entry& e : out.entries) e.reported = ReportedName(e.name);
  // Names are filled in even when the parser returns an error, for whatever entries it had stored.
  return r;
}


}  // namespace w9x::unrar
