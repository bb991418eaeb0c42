// Every archive in the shared data folder (made by real RAR software or fuzzers): each file
// comes out with the bytes its header promises, or the call answers an error code.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "RarWriter.h"
#include "UnrarSupport.h"
#include "unrar/Catalogue.h"
#include "unrar/Unrar.h"
#include "unrar/UnrarCache.h"

namespace fs = std::filesystem;
using namespace w9x::unrar::testing;

namespace {

struct Expected {
  int openResult;
  std::vector<int> results;  // RARProcessFile(RAR_EXTRACT) for every header, in order
  int endCode;
};

constexpr int E = ERAR_END_ARCHIVE;

// What each archive gives, checked against what the data folder's notes say of it.
const std::map<std::string, Expected>& Expectations() {
  static const std::map<std::string, Expected> table = {
      // RAR 1.5 compression is not decoded; the stored file is.
      {"rar15-comment.rar", {0, {ERAR_BAD_DATA, 0}, E}},
      {"rar2-unix-owner.rar", {0, {0}, E}},  // RAR 2.0 compression
      {"rar202-comment-nopsw.rar", {0, {0, 0}, E}},
      {"rar3-solid.rar", {0, {0, 0}, E}},
      {"rar3-subdirs.rar", {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, E}},
      // The link "up" is refused; "up\pwned.txt" then lands in a real folder below DEST.
      {"rar5-evil-symlink-traversal.rar", {0, {ERAR_ECREATE, 0}, E}},
      // Files continued in a volume that is not there.
      {"test_rar_multivolume_single_file.part1.rar", {0, {ERAR_EOPEN}, E}},
      {"test_read_format_rar5_multiarchive.part01.rar", {0, {ERAR_EOPEN}, E}},
      {"test_read_format_rar.rar", {0, {0, ERAR_ECREATE, 0, 0, 0}, E}},
      {"test_read_format_rar4_encrypted.rar", {0, {0, ERAR_BAD_DATA, 0, ERAR_BAD_DATA}, E}},
      {"test_read_format_rar5_bad_tables.rar", {0, {ERAR_BAD_DATA}, E}},
      {"test_read_format_rar5_compressed.rar", {0, {0}, E}},
      {"test_read_format_rar5_data_ready_pointer_leak.rar", {ERAR_BAD_DATA, {}, 0}},
      {"test_read_format_rar5_encrypted.rar", {0, {0, ERAR_BAD_DATA, 0, ERAR_BAD_DATA}, E}},
      {"test_read_format_rar5_encrypted_filenames.rar", {ERAR_UNKNOWN_FORMAT, {}, 0}},
      {"test_read_format_rar5_extra_field_version.rar", {0, {0, 0}, E}},
      {"test_read_format_rar5_solid.rar", {0, {0, 0, 0, 0, 0, 0, 0}, E}},
      {"test_read_format_rar5_stored.rar", {0, {0}, E}},
      {"test_read_format_rar5_symlink.rar", {0, {0, ERAR_ECREATE, ERAR_ECREATE, 0}, E}},
      {"test_read_format_rar5_unicode.rar", {0, {0, ERAR_ECREATE, ERAR_ECREATE}, E}},
      {"test_read_format_rar5_win32.rar", {0, {0, 0, 0, 0, 0, 0, 0, 0}, E}},
      {"test_read_format_rar5_zip_in_rar.rar", {0, {0, 0, 0}, E}},
      {"test_read_format_rar_compress_best.rar", {0, {0, ERAR_ECREATE, 0, 0, 0, 0}, E}},
      {"test_read_format_rar_compress_normal.rar", {0, {0, ERAR_ECREATE, 0, 0, 0, 0}, E}},
      {"test_read_format_rar_encryption_header.rar", {ERAR_UNKNOWN_FORMAT, {}, 0}},
      {"test_read_format_rar_filter.rar", {0, {0}, E}},
      {"test_read_format_rar_invalid1.rar", {0, {ERAR_BAD_DATA}, ERAR_BAD_DATA}},
      {"test_read_format_rar_multi_lzss_blocks.rar", {0, {0}, E}},
      {"test_read_format_rar_noeof.rar", {0, {0}, E}},
      {"test_read_format_rar_subblock.rar", {0, {0}, E}},
      {"test_read_format_rar_symlink_huge.rar", {ERAR_BAD_DATA, {}, 0}},
      {"test_read_format_rar_unicode.rar", {0, {0, 0, 0, 0, ERAR_ECREATE, 0}, E}},
      {"test_read_format_rar_windows.rar", {0, {0, 0, 0, 0, 0}, E}},
  };
  return table;
}

// Header facts of one archive, read through the calls themselves.
struct Listed {
  std::string name;
  unsigned size;
  unsigned crc;
  bool dir;
};

std::vector<Listed> List(const fs::path& archive) {
  std::vector<Listed> out;
  std::string name = archive.string();
  RAROpenArchiveData open{};
  open.ArcName = name.data();
  open.OpenMode = RAR_OM_LIST;
  HANDLE h = RAROpenArchive(&open);
  if (!h) return out;
  RARHeaderData hd{};
  while (RARReadHeader(h, &hd) == 0) {
    out.push_back({hd.FileName, hd.UnpSize, hd.FileCRC, (hd.Flags & 0xE0) == 0xE0});
    RARProcessFile(h, RAR_SKIP, nullptr, nullptr);
  }
  RARCloseArchive(h);
  return out;
}

// The host path that a reported name was written to, when the report is not lossy.
bool HostPath(const std::string& reported, fs::path& path) {
  std::string s;
  for (char c : reported) {
    auto b = static_cast<unsigned char>(c);
    if (c == '?' || (b >= 0x80 && b < 0xA0)) return false;
    if (c == '\\') {
      s += '/';
    } else if (b >= 0xA0) {  // Latin-1 part of Windows-1252
      s += static_cast<char>(0xC0 | (b >> 6));
      s += static_cast<char>(0x80 | (b & 0x3F));
    } else {
      s += c;
    }
  }
  path = s;
  return true;
}

class RealArchives : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = SharedRarFolder();
    if (folder_.empty()) GTEST_SKIP() << "W9X_SHARED does not lead to data/rar; real archives not tested";
    w9x::unrar::ClearCache();
  }
  fs::path folder_;
};

TEST_F(RealArchives, EveryFileHasTheRightBytesOrAnErrorCode) {
  int seen = 0;
  for (const auto& item : fs::directory_iterator(folder_)) {
    if (item.path().extension() != ".rar") continue;
    ++seen;
    std::string file = item.path().filename().string();
    SCOPED_TRACE(file);
    TempDir area;
    fs::path dest = area.path() / "dest";
    Scan scan = ScanArchive(item.path(), "", RAR_EXTRACT, dest);
    auto it = Expectations().find(file);
    if (it != Expectations().end()) {
      EXPECT_EQ(scan.openResult, it->second.openResult);
      EXPECT_EQ(scan.results, it->second.results);
      if (scan.openResult == 0) {
        EXPECT_EQ(scan.endCode, it->second.endCode);
      }
    }
    // Whatever answered 0 must be on disk with the size and CRC of its header; the one
    // exception is a later entry of the same name, which replaces it.
    std::vector<Listed> listed = List(item.path());
    ASSERT_EQ(listed.size(), scan.results.size());
    std::map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < listed.size(); ++i)
      if (scan.results[i] == 0) last[listed[i].name] = i;
    for (const auto& [name, i] : last) {
      fs::path relative;
      if (!HostPath(name, relative)) continue;  // checked by name in the next test
      fs::path p = dest / relative;
      if (listed[i].dir) {
        EXPECT_TRUE(fs::is_directory(p)) << name;
        continue;
      }
      std::string bytes = ReadBytes(p);
      EXPECT_EQ(bytes.size(), listed[i].size) << name;
      if (listed[i].crc != 0) {
        EXPECT_EQ(w9x::unrar::Crc32(bytes.data(), bytes.size()), listed[i].crc) << name;
      }
    }
    // Nothing outside the destination.
    for (const auto& top : fs::directory_iterator(area.path())) EXPECT_EQ(top.path(), dest);
  }
  EXPECT_GE(seen, 1);
}

TEST_F(RealArchives, StoredNamesAreReportedWithBackslashesInWindows1252) {
  std::vector<Listed> listed = List(folder_ / "rar3-subdirs.rar");
  ASSERT_EQ(listed.size(), 10u);
  EXPECT_EQ(listed[0].name, "sub\\dir2\\file2.txt");
  EXPECT_EQ(listed[1].name, "sub\\with space\\long fn.txt");
  // u-umlaut, o-umlaut and e-grave exist in Windows-1252; the other letters do not.
  EXPECT_EQ(listed[2].name, "sub\\\xFC??\xF6?\xE8\\file.txt");
  EXPECT_TRUE(listed[9].dir);
  EXPECT_EQ(listed[9].name, "sub");

  std::vector<Listed> rar5 = List(folder_ / "test_read_format_rar5_win32.rar");
  ASSERT_FALSE(rar5.empty());
  EXPECT_EQ(rar5[0].name, "testdir");
  EXPECT_TRUE(rar5[0].dir);
}

TEST_F(RealArchives, NonAsciiNamesAreWrittenUnderTheirFullName) {
  TempDir area;
  Scan scan = ScanArchive(folder_ / "rar3-subdirs.rar", "", RAR_EXTRACT, area.path());
  EXPECT_EQ(ReadBytes(area.path() / "sub" / "\xC3\xBC\xC8\xB5\xC4\xA9\xC3\xB6\xE1\xB8\x8B\xC3\xA8" / "file.txt").size(), 5u);
}

}  // namespace
