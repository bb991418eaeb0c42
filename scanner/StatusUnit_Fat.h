#pragma once
// The FAT being built in FatBuffer, and its write-back to both FAT copies. The layout is
// the one the logical format writes: one reserved sector, two FATs, 14 root-directory
// sectors, one sector per cluster, so cluster n lies at logical sector n + 2 * SectorsPerFat + 13.

#include <cstdint>

inline constexpr std::uint16_t kFatBadCluster = 0x0FF7;
inline constexpr std::int32_t kFatBufferEntries = 6144;

void SetFat12Entry(std::int32_t cluster, std::uint16_t value);
// False for a cluster that is no data cluster (below 2) or has no entry in the buffer.
bool MarkClusterBad(std::int32_t cluster);
bool MarkSectorBad(std::int32_t cylinder, std::int32_t head, std::int32_t sector);
// Copy 1 in full, then copy 2, each sector at most 5 attempts with a reset after each failure.
bool WriteFats();
