// Reads all 160 tracks of a 1.44 MB diskette image through DeviceIoControl, one BIOS read
// of 18 sectors a track, as the scanner's surface scan does.
//
// The image is $W9X_BENCH_IMAGE, or a fresh one in a temporary folder; the drive map is a
// prefix of the benchmark's own.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Prefix.h"
#include "vwin32/Vwin32.h"

namespace fs = std::filesystem;

namespace {

alignas(16) std::uint8_t gTrack[18 * 512];
HANDLE gDevice = INVALID_HANDLE_VALUE;

bool Request(DWORD code, DIOC_REGISTERS& r) {
  DWORD returned = 0;
  return DeviceIoControl(gDevice, code, &r, sizeof r, &r, sizeof r, &returned, nullptr) &&
         (r.reg_Flags & CARRY_FLAG) == 0;
}

void ReadAllTracks(benchmark::State& state) {
  const auto buffer = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(gTrack));
  for (auto _ : state) {
    for (DWORD cylinder = 0; cylinder < 80; ++cylinder) {
      for (DWORD head = 0; head < 2; ++head) {
        DIOC_REGISTERS r{buffer, head << 8, cylinder << 8 | 1, 0x0212, 0, 0, 1};
        if (!Request(VWIN32_DIOC_DOS_INT13, r)) {
          state.SkipWithError("a track read failed");
          return;
        }
      }
    }
    benchmark::DoNotOptimize(gTrack);
    w9x::vwin32::ClearTrace();  // keeps the trace from growing over millions of reads
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1474560);
  state.counters["tracks"] = 160;
}
BENCHMARK(ReadAllTracks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  std::string dirTemplate = (fs::temp_directory_path() / "vwin32-bench-XXXXXX").string();
  if (!mkdtemp(dirTemplate.data())) return 1;
  const fs::path dir = dirTemplate;
  setenv("W9X_PREFIX", (dir / "prefix").c_str(), 1);
  fs::path image;
  if (const char* given = std::getenv("W9X_BENCH_IMAGE"); given && *given) {
    image = fs::absolute(given);
  } else {
    image = dir / "disk.img";
    std::ofstream(image, std::ios::binary) << std::string(1474560, '\xF6');
  }
  fs::create_symlink(image, w9x::rtl::PrefixDir() / "dosdevices" / "a:");

  gDevice = CreateFileA("\\\\.\\VWIN32", 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  DIOC_REGISTERS lock{1, 0, 0x084A, 0x440D, 0, 0, 1};
  if (gDevice == INVALID_HANDLE_VALUE || !Request(VWIN32_DIOC_DOS_IOCTL, lock)) {
    std::fprintf(stderr, "vwin32_read_tracks: cannot open and lock drive A: (%s)\n", image.c_str());
    return 1;
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  CloseHandle(gDevice);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
