/*
 * Edits FAT12 entries in FatBuffer and writes the buffer out as both FAT copies. Marking a sector
 * turns its address into a cluster number and changes memory alone; WriteFats carries the result
 * to the diskette. The geometry fields must be set first.
 */
#include "scanner/StatusUnit_Fat.h"

#include <cstring>

#include "scanner/StatusUnit_Engine.h"

void SetFat12Entry(std::int32_t cluster, std::uint16_t value) {
  // Two entries share three bytes: cluster 2 starts at byte 3 and cluster 3 at byte 4, so the half
  // of the shared byte that belongs to the neighbour is kept.
  const std::int32_t offset = cluster * 12 / 8;
  std::uint8_t b0 = FatBuffer[offset];
  std::uint8_t b1 = FatBuffer[offset + 1];
  if (cluster % 2 == 0) {
    b0 = static_cast<std::uint8_t>(value & 0xFF);
    b1 = static_cast<std::uint8_t>((b1 & 0xF0) | ((value >> 8) & 0x0F));
  } else {
    b0 = static_cast<std::uint8_t>((b0 & 0x0F) | ((value & 0x0F) << 4));
    b1 = static_cast<std::uint8_t>((value >> 4) & 0xFF);
  }
  FatBuffer[offset] = b0;
  FatBuffer[offset + 1] = b1;
}

bool MarkClusterBad(std::int32_t cluster) {
  // Entries past the buffer would never reach the diskette either; refusing them keeps the
  // store inside the buffer.
  if (cluster < 2 || cluster >= kFatBufferEntries) return false;
  SetFat12Entry(cluster, kFatBadCluster);
  return true;
}

bool MarkSectorBad(std::int32_t cylinder, std::int32_t head, std::int32_t sector) {
  const std::int32_t lba = ChsToLba(cylinder, head, sector);
  // With 9 sectors per FAT, sector 33 gives cluster 2, the first data cluster.
  return MarkClusterBad(lba - 2 * SectorsPerFat - 13);
}

namespace {

bool WriteFatCopy(std::int32_t firstLba) {
  for (std::int32_t i = 1; i <= SectorsPerFat; ++i) {
    LbaToChs(firstLba + i - 1);
    RetryCount = 0;
    do {
      std::memcpy(SectorBuffer, FatBuffer + (i - 1) * kSectorSize, kSectorSize);
      LastStatus = BiosDisk(kBiosWrite, DriveIndex, ChsCylinder, ChsHead, ChsSector, 1, SectorBuffer);
      if (LastStatus != 0) ResetDisk();
      ++RetryCount;
    } while (LastStatus != 0 && RetryCount < 5);
    if (LastStatus != 0) return false;
  }
  return true;
}

}  // namespace

bool WriteFats() { return WriteFatCopy(1) && WriteFatCopy(SectorsPerFat + 1); }
