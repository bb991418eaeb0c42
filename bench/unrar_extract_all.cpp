// Installing every file of a solid archive the way the installer does it: one open, a scan
// of every header and a close per file, N files. Against one bsdtar -xf of the same archive
// in the same run (unrar_vs_bsdtar.sh prints the ratios).
//
// The archives are stored-only (the only RAR kind we can write), flagged solid: the files
// need no decompression, so the figures show the cost of the per-open re-scan and of the
// helper process, which is what the cache removes.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "RarWriter.h"
#include "UnrarSupport.h"
#include "unrar/Unrar.h"
#include "unrar/UnrarCache.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace w9x::unrar::testing;

namespace {

constexpr std::size_t kFileSize = 64 * 1024;
constexpr std::size_t kDefaultBudget = 64u * 1024 * 1024;

struct Fixture {
  fs::path archive;
  std::vector<std::string> names;
};

TempDir& Work() {
  static TempDir dir;
  return dir;
}

const Fixture& ArchiveOf(RarFormat format, int n) {
  static std::map<std::pair<int, int>, Fixture> made;
  auto key = std::make_pair(static_cast<int>(format), n);
  auto it = made.find(key);
  if (it != made.end()) return it->second;
  Fixture f;
  std::vector<RarItem> items;
  for (int i = 0; i < n; ++i) {
    RarItem item;
    item.name = "data" + std::string(format == RarFormat::Rar4 ? "\\" : "/") + "file" +
                std::to_string(i) + ".bin";
    item.data.resize(kFileSize);
    for (std::size_t k = 0; k < kFileSize; ++k) item.data[k] = static_cast<char>((k * 31 + i) & 0xFF);
    f.names.push_back(format == RarFormat::Rar4 ? item.name : "data\\file" + std::to_string(i) + ".bin");
    items.push_back(std::move(item));
  }
  f.archive = Work().path() / ("solid" + std::to_string(static_cast<int>(format)) + "-" +
                               std::to_string(n) + ".rar");
  WriteBytes(f.archive, WriteRar(format, items, /*solid=*/true));
  return made.emplace(key, std::move(f)).first->second;
}

void OnePerFile(benchmark::State& state, const fs::path& archive, const std::vector<std::string>& names,
                bool cache) {
  fs::path dest = Work().path() / "dest";
  w9x::unrar::SetCacheBudget(cache ? kDefaultBudget : 0);
  for (auto _ : state) {
    w9x::unrar::ClearCache();  // every installation starts cold
    for (const std::string& name : names) {
      Scan scan = ScanArchive(archive, name, RAR_EXTRACT, dest);
      if (scan.openResult != 0) state.SkipWithError("archive not opened");
    }
  }
  state.counters["files"] = static_cast<double>(names.size());
}

void BM_OnePerFile(benchmark::State& state) {
  auto format = state.range(0) == 4 ? RarFormat::Rar4 : RarFormat::Rar5;
  const Fixture& f = ArchiveOf(format, static_cast<int>(state.range(1)));
  OnePerFile(state, f.archive, f.names, state.range(2) != 0);
}

bool RunBsdtar(const fs::path& archive, const fs::path& dest) {
  fs::create_directories(dest);
  std::string a = archive.string(), d = dest.string();
  char* argv[] = {const_cast<char*>("bsdtar"), const_cast<char*>("-xf"), a.data(),
                  const_cast<char*>("-C"), d.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "bsdtar", nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Bsdtar(benchmark::State& state) {
  const Fixture& f = ArchiveOf(RarFormat::Rar5, static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!RunBsdtar(f.archive, Work().path() / "bsdtar")) state.SkipWithError("bsdtar failed");
}

// A real compressed solid archive (7 files), when the shared data folder is there.
fs::path RealSolid() {
  fs::path folder = SharedRarFolder();
  return folder.empty() ? fs::path() : folder / "test_read_format_rar5_solid.rar";
}

void BM_RealSolidOnePerFile(benchmark::State& state) {
  fs::path archive = RealSolid();
  if (archive.empty()) {
    state.SkipWithError("W9X_SHARED not set");
    for (auto _ : state) {
    }
    return;
  }
  std::vector<std::string> names = {"test.bin", "test1.bin", "test2.bin", "test3.bin",
                                    "test4.bin", "test5.bin", "test6.bin"};
  OnePerFile(state, archive, names, state.range(0) != 0);
}

void BM_RealSolidBsdtar(benchmark::State& state) {
  fs::path archive = RealSolid();
  if (archive.empty()) {
    state.SkipWithError("W9X_SHARED not set");
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state)
    if (!RunBsdtar(archive, Work().path() / "bsdtar-real")) state.SkipWithError("bsdtar failed");
}

}  // namespace

// Arguments: format (4 or 5), files, cache (1) or not (0).
BENCHMARK(BM_OnePerFile)
    ->ArgsProduct({{4, 5}, {10, 100}, {1, 0}})
    ->ArgNames({"rar", "n", "cache"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bsdtar)->Arg(10)->Arg(100)->ArgName("n")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealSolidOnePerFile)->Arg(1)->Arg(0)->ArgName("cache")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealSolidBsdtar)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
