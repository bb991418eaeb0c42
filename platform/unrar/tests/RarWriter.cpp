/*
 * Builds small RAR archives in memory for the tests, in the RAR 4 or RAR 5 layout, and writes and
 * reads whole files. WriteRar picks the layout; its writer then appends the signature, a main
 * header, each item's header with its data, and an end block. Block4 and Block5 put the checksum
 * before each header, so a header's fields must be complete before it is wrapped. Data is always
 * stored, never compressed, and an item can ask for a wrong checksum or a false size.
 */
#include "RarWriter.h"

#include <fstream>
#include <iterator>

#include "unrar/Catalogue.h"

namespace w9x::unrar::testing {

namespace {

// DOS packing: years since 1980 from bit 25, month from bit 21, day from bit 16, hour from bit 11.
constexpr std::uint32_t kFixedDosTime = (44u << 25) | (6u << 21) | (15u << 16) | (12u << 11);
constexpr std::uint32_t kFixedUnixTime = 1592222400;  // 2020-06-15

void Put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02. Zero
// still takes one byte.
void PutVint(std::string& s, std::uint64_t v) {
  do {
    unsigned char b = v & 0x7F;
    v >>= 7;
    if (v) b |= 0x80;
    s += static_cast<char>(b);
  } while (v);
}

std::uint32_t CrcOf(const std::string& s, std::size_t from = 0) {
  return Crc32(s.data() + from, s.size() - from);
}

// RAR 4: the header CRC is the low half of the CRC32 of everything after it.
std::string Block4(unsigned type, unsigned flags, const std::string& body, bool damage = false) {
  std::string h;
  h += static_cast<char>(type);
  Put16(h, flags);
  // The 7 counts the CRC (2), type (1), flags (2) and this size field (2); file data behind the
  // block is not included.
  Put16(h, static_cast<std::uint32_t>(7 + body.size()));
  h += body;
  std::string out;
  Put16(out, (CrcOf(h) & 0xFFFF) ^ (damage ? 0xFFFF : 0));
  return out + h;
}

std::string WriteRar4(const std::vector<RarItem>& items, bool solid) {
  // The length is given because the signature ends in a zero byte, which a plain C string would
  // lose.
  std::string out("Rar!\x1a\x07\x00", 7);
  out += Block4(0x73, solid ? 0x0008 : 0, std::string(6, '\0'));
  bool first = true;
  for (const RarItem& item : items) {
    std::string body;
    std::string data = item.dir ? std::string() : item.data;
    std::uint32_t crc = CrcOf(data) ^ (item.badDataCrc ? 0xFFFFFFFFu : 0);
    std::uint64_t unpSize = item.declaredSize.value_or(data.size());
    bool large = unpSize > 0xFFFFFFFFu;
    Put32(body, static_cast<std::uint32_t>(data.size()));
    Put32(body, static_cast<std::uint32_t>(unpSize));
    body += static_cast<char>(item.hostOS);
    Put32(body, crc);
    Put32(body, kFixedDosTime);
    body += static_cast<char>(20);    // version needed: 2.0
    body += static_cast<char>(0x30);  // stored
    Put16(body, static_cast<std::uint32_t>(item.name.size()));
    Put32(body, item.attr);
    // A size of 2^56 - 1 is split into FFFFFFFF above and 00FFFFFF here. Flag 0x0100 below must
    // agree, or readers would take these eight bytes for the name.
    if (large) {
      Put32(body, 0);  // high half of the packed size
      Put32(body, static_cast<std::uint32_t>(unpSize >> 32));
    }
    body += item.name;
    // The first file never gets the solid bit 0x10, as it has no earlier file to build on.
    unsigned flags = 0x8000 | (item.dir ? 0xE0 : 0) | (solid && !first ? 0x10 : 0) |
                     (large ? 0x0100 : 0);
    out += Block4(0x74, flags, body, item.badHeaderCrc);
    out += data;
    first = false;
  }
  out += Block4(0x7B, 0x4000, std::string());
  return out;
}

// RAR 5: CRC32 of the size field and what follows it.
std::string Block5(const std::string& header, bool damage = false) {
  std::string sized;
  PutVint(sized, header.size());
  sized += header;
  std::string out;
  Put32(out, CrcOf(sized) ^ (damage ? 0xFFFFFFFFu : 0));
  return out + sized;
}

std::string WriteRar5(const std::vector<RarItem>& items, bool solid) {
  std::string out("Rar!\x1a\x07\x01\x00", 8);
  std::string main;
  PutVint(main, 1);  // main archive header
  PutVint(main, 0);
  PutVint(main, solid ? 0x0004 : 0);
  out += Block5(main);
  for (const RarItem& item : items) {
    std::string data = item.dir ? std::string() : item.data;
    std::string h;
    PutVint(h, 2);  // file header
    // These flags announce the data size field, so a folder leaves out both.
    PutVint(h, item.dir ? 0 : 0x0002);
    if (!item.dir) PutVint(h, data.size());
    PutVint(h, item.dir ? 0x0003 : 0x0006);  // directory + time, or time + CRC
    PutVint(h, item.declaredSize.value_or(data.size()));
    PutVint(h, item.attr);
    Put32(h, kFixedUnixTime);
    if (!item.dir) Put32(h, CrcOf(data) ^ (item.badDataCrc ? 0xFFFFFFFFu : 0));
    // Stored: the per-file solid bit goes with compressed data only (readers expect a
    // dictionary behind it), so a solid archive says so in its main header alone.
    PutVint(h, 0);
    // Items carry RAR 4 host numbers, where 3 is Unix; RAR 5 uses 1 for Unix and 0 for Windows.
    PutVint(h, item.hostOS == 3 ? 1 : 0);
    PutVint(h, item.name.size());
    h += item.name;
    out += Block5(h, item.badHeaderCrc);
    out += data;
  }
  std::string end;
  PutVint(end, 5);
  PutVint(end, 0);
  PutVint(end, 0);
  out += Block5(end);
  return out;
}

}  // namespace

std::string WriteRar(RarFormat format, const std::vector<RarItem>& items, bool solid) {
  return format == RarFormat::Rar4 ? WriteRar4(items, solid) : WriteRar5(items, solid);
}

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Truncating keeps the inode of an existing file, which the test of a changed archive relies on.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

std::string ReadBytes(const std::filesystem::path& path) {
  // A missing file reads as an empty string, just like an empty one.
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace w9x::unrar::testing
