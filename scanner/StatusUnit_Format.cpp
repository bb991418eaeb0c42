#include "scanner/StatusUnit_Format.h"

#include <cstring>

#include "rtl/FileSearch.h"
#include "rtl/IoResult.h"
#include "scanner/StatusUnit_Engine.h"
#include "scanner/StatusUnit_Fat.h"
#include "vwin32/Vwin32.h"

namespace {

std::uint16_t Word(int offset) {
  return static_cast<std::uint16_t>(TrackBuffer[offset] | (TrackBuffer[offset + 1] << 8));
}

// Boot sector read or write with at most 6 attempts, a reset after each failed one.
bool TransferBootSector(std::uint8_t function) {
  RetryCount = 0;
  do {
    LastStatus = BiosDisk(function, DriveIndex, 0, 0, 1, 1, TrackBuffer);
    if (LastStatus != 0) ResetDisk();
    ++RetryCount;
  } while (LastStatus != 0 && RetryCount < 6);
  return LastStatus == 0;
}

// The logical format writes a fixed layout (1 reserved sector, 2 FATs of the diskette's own
// size, 14 root sectors, 1 sector a cluster) into the volume the boot sector gives. Only a
// layout that FAT12 can describe makes a volume other systems can read: at least one data
// cluster, no more than FAT12's 4084, and a FAT with an entry for every cluster and the two
// header entries (12 bits each).
bool LayoutFitsFat12(int totalSectors) {
  constexpr int kMaxFat12Clusters = 4084;
  const int clusters = totalSectors - 1 - 2 * SectorsPerFat - 14;
  return clusters >= 1 && clusters <= kMaxFat12Clusters && 3 * (clusters + 2) <= 1024 * SectorsPerFat;
}

// The volume's last sector, addressed as the engine addresses every sector (by the boot
// sector's geometry), must be on the diskette: a diskette answers "sector not found" (04h)
// for a sector it does not have, while a sector it has but cannot read is only a bad one.
bool VolumeOnTheDiskette(int totalSectors) {
  constexpr std::uint8_t kSectorNotFound = 0x04;
  LbaToChs(totalSectors - 1);
  LastStatus = BiosDisk(kBiosRead, DriveIndex, ChsCylinder, ChsHead, ChsSector, 1, SectorBuffer);
  if (LastStatus != 0) ResetDisk();
  return LastStatus != kSectorNotFound;
}

void SetMediaTypeForFormat() {
  DiocRegs.EAX = 0x1800;
  DiocRegs.EBX = 0;
  DiocRegs.ECX = static_cast<DWORD>(Cylinders - 1) * 256 + static_cast<DWORD>(SectorsPerTrack);
  DiocRegs.EDX = DriveIndex;
  DiocRegs.Flags = 1;
  DeviceIoControl(VWin32Handle, kDiocInt13, &DiocRegs, sizeof DiocRegs, &DiocRegs, sizeof DiocRegs,
                  &BytesReturned, nullptr);
}

}  // namespace

bool RecognizeFormat() {
  if (!TransferBootSector(kBiosRead)) return false;
  if (Word(11) != kSectorSize) return false;
  Heads = static_cast<std::int16_t>(Word(26));
  SectorsPerTrack = static_cast<std::int16_t>(Word(24));
  SectorsPerFat = static_cast<std::int16_t>(Word(22));
  MediaByte = TrackBuffer[21];
  if (Heads < 1 || Heads > kMaxHeads) return false;
  if (SectorsPerTrack < 1 || SectorsPerTrack > kTrackBufferSectors) return false;
  if (SectorsPerFat < 1 || SectorsPerFat > kFatBufferSectors) return false;
  const int totalSectors = Word(19);
  // A 16-bit count: a quotient past its range wraps to a negative number, which is refused.
  Cylinders = static_cast<std::int16_t>(totalSectors / (SectorsPerTrack * Heads));
  if (Cylinders < 1 || Cylinders > kMaxCylinders) return false;
  if (!LayoutFitsFat12(totalSectors) || !VolumeOnTheDiskette(totalSectors)) return false;
  SetMediaTypeForFormat();
  return true;
}

bool RewriteBootSector() {
  if (!TransferBootSector(kBiosRead)) return false;
  TrackBuffer[13] = 1;
  TrackBuffer[14] = 1;
  TrackBuffer[15] = 0;
  TrackBuffer[16] = 2;
  TrackBuffer[17] = 0xE0;
  TrackBuffer[18] = 0;
  TrackBuffer[28] = 0;
  TrackBuffer[29] = 0;
  return TransferBootSector(kBiosWrite);
}

bool QuickFormat() {
  // A FAT laid out for a parameter block that is not on the diskette would corrupt it.
  if (!RewriteBootSector()) return false;
  const std::size_t fatBytes = static_cast<std::size_t>(SectorsPerFat) * kSectorSize;
  std::memset(FatBuffer, 0, fatBytes);
  FatBuffer[0] = static_cast<std::uint8_t>(MediaByte);
  FatBuffer[1] = 0xFF;
  FatBuffer[2] = 0xFF;
  if (!WriteFats()) return false;
  std::memset(FatBuffer, 0, fatBytes);
  for (std::int32_t lba = 2 * SectorsPerFat + 1; lba <= 2 * SectorsPerFat + 14; ++lba) {
    LbaToChs(lba);
    RetryCount = 0;
    do {
      LastStatus = BiosDisk(kBiosWrite, DriveIndex, ChsCylinder, ChsHead, ChsSector, 1, FatBuffer);
      if (LastStatus != 0) ResetDisk();
      ++RetryCount;
    } while (LastStatus != 0 && RetryCount < 5);
    if (LastStatus != 0) return false;
  }
  return true;
}

// Only a search that read the whole root and found nothing shows an empty diskette; one
// that could not tell (a root sector unreadable, a parameter block the file system cannot
// follow) asks before the wipe.
bool DiskHasFiles() {
  TSearchRec found;
  const int result = FindFirst(DriveIndex == 0 ? "a:\\*.*" : "b:\\*.*", faAnyFile, found);
  FindClose(found);
  return result != w9x::rtl::kIoFileNotFound && result != w9x::rtl::kIoNoMoreFiles;
}
