// The boot sector comes from whatever diskette is in the drive: the scanner reads it through
// the device to learn the format and, when it takes it, formats the diskette logically by
// it. The input is the start of a diskette image; the byte after the boot sector, where
// there is one, picks the image's size (standard, odd, or one the boot sector must explain).
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "base/Prefix.h"
#include "scanner/StatusUnit_Engine.h"
#include "scanner/StatusUnit_Format.h"
#include "testing/FuzzTempFolder.h"
#include "vwin32/Vwin32.h"

namespace fs = std::filesystem;

namespace {

w9x::testing::FuzzTempFolder folder("scanner-boot-sector-fuzz");

constexpr off_t kSizes[] = {1474560, 1228800, 184320, 163840, 737280,  368640,  327680,
                            2949120, 1720320, 1763328, 819200,  1474048, 512,     1474560 + 512};

fs::path Image() { return folder.Path() / "floppy.img"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fs::path prefix = folder.Path() / "prefix";
  ::setenv("W9X_PREFIX", prefix.c_str(), 1);
  w9x::rtl::ResetPrefixCache();
  w9x::rtl::PrefixDir();
  std::error_code ec;
  fs::create_symlink(Image(), prefix / "dosdevices" / "a:", ec);
  if (ec) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const off_t imageSize = size > kSectorSize ? kSizes[data[kSectorSize] % std::size(kSizes)] : kSizes[0];
  int fd = ::open(Image().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const std::size_t written = static_cast<off_t>(size) < imageSize ? size : static_cast<std::size_t>(imageSize);
  if (fd < 0 || ::write(fd, data, written) != static_cast<ssize_t>(written) || ::ftruncate(fd, imageSize) != 0)
    std::abort();
  ::close(fd);

  // The device keeps every request for tests to look at; a run of millions must not.
  w9x::vwin32::ClearTrace();
  DriveIndex = 0;
  DiocRegs = {};
  VWin32Handle = CreateFileA("\\\\.\\VWIN32", 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (VWin32Handle == INVALID_HANDLE_VALUE || !VolumeRequest(kLockLogicalVolume)) std::abort();
  if (RecognizeFormat()) {
    // What the check goes on to index its buffers and tables with.
    if (Heads < 1 || Heads > kMaxHeads || SectorsPerTrack < 1 || SectorsPerTrack > kTrackBufferSectors ||
        SectorsPerFat < 1 || SectorsPerFat > kFatBufferSectors || Cylinders < 1 || Cylinders > kMaxCylinders)
      std::abort();
    QuickFormat();
  }
  VolumeRequest(kUnlockLogicalVolume);
  CloseHandle(VWin32Handle);
  VWin32Handle = nullptr;
  return 0;
}
