// What is kept between opens of an unchanged archive.
#include <gtest/gtest.h>

#include <filesystem>

#include "RarWriter.h"
#include "UnrarSupport.h"
#include "unrar/Cache.h"
#include "unrar/Catalogue.h"
#include "unrar/Decoder.h"
#include "unrar/Unrar.h"
#include "unrar/UnrarCache.h"

namespace fs = std::filesystem;
using namespace w9x::unrar::testing;
using w9x::unrar::HelperProcessCount;

namespace {

// Runs each test once per archive format. The cache and its budget belong to the whole process, so
// a test starts with an empty cache and leaves the 64 MiB budget behind; otherwise an archive or a
// budget from one test would change the helper counts of the next.
class CacheTest : public ::testing::TestWithParam<RarFormat> {
 protected:
  void SetUp() override { w9x::unrar::ClearCache(); }
  void TearDown() override {
    w9x::unrar::SetCacheBudget(64u * 1024 * 1024);
    w9x::unrar::ClearCache();
  }
  std::vector<RarItem> Files(int n, std::size_t size) {
    std::vector<RarItem> items;
    for (int i = 0; i < n; ++i) {
      RarItem item;
      item.name = "f" + std::to_string(i) + ".bin";
      // The pattern depends on the file index, so neighbouring files differ from their first byte:
      // file 0 starts 0, 7, 14 and file 1 starts 13, 20, 27. Bytes served from the wrong place in
      // a solid stream therefore show up in the comparison.
      for (std::size_t k = 0; k < size; ++k) item.data += static_cast<char>((k * 7 + i * 13) & 0xFF);
      items.push_back(item);
    }
    return items;
  }
  // The installer's way: one open, full scan and close for every file.
  void ExtractOneByOne(const fs::path& archive, const std::vector<std::string>& names, const fs::path& dest) {
    for (const std::string& name : names) {
      Scan scan = ScanArchive(archive, name, RAR_EXTRACT, dest);
      for (std::size_t i = 0; i < scan.names.size(); ++i) {
        // Only the wanted entry is checked here; the others were merely skipped by ScanArchive.
        if (scan.names[i] == name) {
          EXPECT_EQ(scan.results[i], 0) << name;
        }
      }
    }
  }
  TempDir tmp_;
};

// Stored files need no decoding: opened once per file, a solid archive of them starts no
// helper at all, cache or none, and every file comes out whole. (Compressed solid archives,
// decoded once for all their files, are the real archives' test below.)
TEST_P(CacheTest, StoredFilesOfASolidArchiveAreReadInPlace) {
  std::vector<RarItem> items = Files(25, 3000);
  fs::path arc = tmp_.path() / "solid.rar";
  WriteBytes(arc, WriteRar(GetParam(), items, /*solid=*/true));
  std::vector<std::string> names;
  for (const RarItem& item : items) names.push_back(item.name);

  for (std::size_t budget : {std::size_t{64} * 1024 * 1024, std::size_t{4000}}) {
    SCOPED_TRACE(budget);
    w9x::unrar::ClearCache();
    w9x::unrar::SetCacheBudget(budget);
    const fs::path dest = tmp_.path() / ("budget" + std::to_string(budget));
    std::size_t before = HelperProcessCount();
    ExtractOneByOne(arc, names, dest);
    EXPECT_EQ(HelperProcessCount() - before, 0u);
    for (const RarItem& item : items) EXPECT_EQ(ReadBytes(dest / item.name), item.data);
  }
}

TEST_P(CacheTest, ChangedArchiveIsReadAnew) {
  fs::path arc = tmp_.path() / "solid.rar";
  RarItem item;
  item.name = "a.txt";
  item.data = "one";
  // Both entries have the same name and data, so a.txt holds the same bytes whichever of them is
  // written last.
  WriteBytes(arc, WriteRar(GetParam(), {item, item}, true));
  ScanArchive(arc, "a.txt", RAR_EXTRACT, tmp_.path());
  EXPECT_EQ(ReadBytes(tmp_.path() / "a.txt"), "one");
  auto stamp = fs::last_write_time(arc);

  // Same size, same inode; only the contents and the time differ.
  item.data = "two";
  // "one" and "two" are equally long and WriteBytes truncates the file in place, so device, inode
  // and size stay the same and only the modification time can reveal the change.
  WriteBytes(arc, WriteRar(GetParam(), {item, item}, true));
  // Set explicitly, because two writes in quick succession may get the same time from the file
  // system.
  fs::last_write_time(arc, stamp + std::chrono::seconds(5));
  ScanArchive(arc, "a.txt", RAR_EXTRACT, tmp_.path());
  EXPECT_EQ(ReadBytes(tmp_.path() / "a.txt"), "two");
}

// A solid archive whose stored entries declare sizes that add up past 2^64: the sum must
// not wrap to a size that fits, and no header alone may decide an allocation.
TEST_P(CacheTest, DeclaredSizesBeyondTheArchiveCostNoMemory) {
  RarItem first{"first.txt", std::string(100, 'a')};
  RarItem last{"last.txt", std::string(157, 'z')};
  std::vector<RarItem> items{first};
  for (int i = 0; i < 256; ++i) {
    // Enough bytes behind the first one that the decoders hand over a part of it.
    RarItem liar{"lie" + std::to_string(i) + ".bin", i == 0 ? std::string(256 * 1024, 'x') : "x"};
    // The largest size both decoders take; with the two real files the sum wraps to 1.
    liar.declaredSize = (std::uint64_t{1} << 56) - 1;
    items.push_back(liar);
  }
  items.push_back(last);
  fs::path arc = tmp_.path() / "liar.rar";
  WriteBytes(arc, WriteRar(GetParam(), items, /*solid=*/true));

  Scan scan = ScanArchive(arc, "", RAR_EXTRACT, tmp_.path() / "out");
  ASSERT_EQ(scan.openResult, 0);
  ASSERT_EQ(scan.results.size(), items.size());
  EXPECT_EQ(scan.results.front(), 0);
  EXPECT_EQ(ReadBytes(tmp_.path() / "out" / "first.txt"), first.data);
  EXPECT_EQ(scan.results.back(), 0);
  EXPECT_EQ(ReadBytes(tmp_.path() / "out" / "last.txt"), last.data);
  for (std::size_t i = 1; i + 1 < items.size(); ++i) {
    EXPECT_EQ(scan.results[i], ERAR_BAD_DATA) << items[i].name;
    EXPECT_FALSE(fs::exists(tmp_.path() / "out" / items[i].name)) << items[i].name;
  }
  // Again from what the first pass kept.
  Scan again = ScanArchive(arc, "last.txt", RAR_TEST);
  EXPECT_EQ(again.results.back(), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, CacheTest, ::testing::Values(RarFormat::Rar4, RarFormat::Rar5),
                         ::testing::PrintToStringParamName());

// Which solid archives may keep their decoded bytes: what their headers declare counts,
// without wrapping and no more than the method lets an entry be.
TEST(CacheCost, DataIsKeptOnlyWhenWhatTheHeadersAllowFits) {
  using w9x::unrar::Entry;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  auto entry = [](std::uint32_t method, std::uint64_t packSize, std::uint64_t unpSize, bool known = true) {
    Entry e;
    e.name = "f";
    e.method = method;
    e.packSize = packSize;
    e.unpSize = unpSize;
    e.unpSizeKnown = known;
    return e;
  };
  const struct {
    const char* what;
    std::vector<Entry> entries;
    bool kept;
  } cases[] = {
      {"small compressed files", {entry(0x33, 10, 1000), entry(0x33, 10, 2000)}, true},
      {"compressed sizes that wrap to 1", {entry(0x33, 10, kHalf), entry(0x33, 10, kHalf + 1)}, false},
      {"one compressed file beyond the budget", {entry(0x35, 10, std::uint64_t{1} << 40)}, false},
      {"stored files that declare more than they pack", {entry(0x30, 4, kHalf), entry(0x30, 4, kHalf)}, true},
      {"stored files that pack more than the archive has", {entry(0x30, kHalf, kHalf)}, true},
      {"a file of unknown size", {entry(0x33, 10, 0, /*known=*/false)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w9x::unrar::ClearCache();
    auto catalogue = std::make_shared<w9x::unrar::Catalogue>();
    catalogue->solid = true;
    catalogue->entries = c.entries;
    w9x::unrar::ArchiveKey key{1, 2, /*size=*/6000, 0};
    auto knowledge = w9x::unrar::RememberCatalogue(key, catalogue);
    EXPECT_EQ(knowledge->keepData, c.kept);
  }
  w9x::unrar::ClearCache();
}

// Real solid archives (compressed, not stored): opened once per file, every file is as a
// fresh read of the whole archive gives it.
TEST(CacheRealArchives, SolidArchivesGiveTheBytesOfAFreshRead) {
  fs::path folder = SharedRarFolder();
  if (folder.empty()) GTEST_SKIP() << "W9X_SHARED does not lead to data/rar; real archives not tested";
  for (const char* file : {"rar3-solid.rar", "test_read_format_rar5_solid.rar"}) {
    SCOPED_TRACE(file);
    TempDir tmp;
    w9x::unrar::ClearCache();
    // With no budget the reference copy is decoded directly and leaves nothing behind for the
    // rounds below.
    w9x::unrar::SetCacheBudget(0);
    Scan fresh = ScanArchive(folder / file, "", RAR_EXTRACT, tmp.path() / "fresh");
    ASSERT_FALSE(fresh.names.empty());
    w9x::unrar::SetCacheBudget(64u * 1024 * 1024);
    std::size_t before = HelperProcessCount();
    for (int round = 0; round < 3; ++round) {
      for (const std::string& name : fresh.names) {
        // Each round has its own folder, so a file left by an earlier round cannot stand in for
        // one that was not written.
        fs::path dest = tmp.path() / ("round" + std::to_string(round));
        Scan scan = ScanArchive(folder / file, name, RAR_EXTRACT, dest);
        EXPECT_EQ(ReadBytes(dest / name), ReadBytes(tmp.path() / "fresh" / name)) << name;
      }
    }
    // Three rounds over every name cost one helper, started by the first open after the budget was
    // restored.
    EXPECT_EQ(HelperProcessCount() - before, 1u);
  }
  w9x::unrar::ClearCache();
}

}  // namespace
