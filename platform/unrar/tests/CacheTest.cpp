// What is kept between opens of an unchanged archive.
#include <gtest/gtest.h>

#include <filesystem>

#include "RarWriter.h"
#include "UnrarSupport.h"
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

TEST_P(CacheTest, SolidArchiveOpenedOncePerFileIsDecodedOnce) {
  std::vector<RarItem> items = Files(25, 3000);
  fs::path arc = tmp_.path() / "solid.rar";
  WriteBytes(arc, WriteRar(GetParam(), items, /*solid=*/true));
  std::vector<std::string> names;
  for (const RarItem& item : items) names.push_back(item.name);

  // The count runs on for the life of the process, so the test compares differences, not absolute
  // values.
  std::size_t before = HelperProcessCount();
  ExtractOneByOne(arc, names, tmp_.path() / "cached");
  // 25 opens share one helper: the first open decodes, and the later ones are served from the
  // cache.
  EXPECT_EQ(HelperProcessCount() - before, 1u);
  for (const RarItem& item : items) EXPECT_EQ(ReadBytes(tmp_.path() / "cached" / item.name), item.data);

  // With too small a budget every open decodes afresh, with the same result.
  w9x::unrar::SetCacheBudget(4000);
  // The 25 files of 3000 bytes need 75000 bytes. A budget of 4000 would hold one of them but not
  // the archive, so nothing is reused and the count rises by 25.
  before = HelperProcessCount();
  ExtractOneByOne(arc, names, tmp_.path() / "plain");
  EXPECT_EQ(HelperProcessCount() - before, items.size());
  for (const RarItem& item : items) EXPECT_EQ(ReadBytes(tmp_.path() / "plain" / item.name), item.data);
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

INSTANTIATE_TEST_SUITE_P(Formats, CacheTest, ::testing::Values(RarFormat::Rar4, RarFormat::Rar5),
                         [](const auto& info) {
                           return info.param == RarFormat::Rar4 ? "Rar4" : "Rar5";
                         });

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
