#pragma once
// The check engine's state and its disk primitives. The engine is a set of plain routines
// over this module state, which lives as long as the program: the status window's check run
// fills it anew for every check and leaves it as the last check left it.

#include <cstdint>

#include "base/Win32Types.h"

// The register record exchanged with every VWIN32 request, 28 bytes, in and out.
struct TDiocRegisters {
  DWORD EBX;
  DWORD EDX;
  DWORD ECX;
  DWORD EAX;
  DWORD EDI;
  DWORD ESI;
  DWORD Flags;
};
static_assert(sizeof(TDiocRegisters) == 28);

inline constexpr DWORD kDiocDosIoctl = 1;  // volume lock and unlock
inline constexpr DWORD kDiocInt13 = 4;     // BIOS disk services

inline constexpr std::uint8_t kBiosReset = 0x00;
inline constexpr std::uint8_t kBiosRead = 0x02;
inline constexpr std::uint8_t kBiosWrite = 0x03;
inline constexpr std::uint8_t kBiosNotReady = 0x80;

inline constexpr int kSectorSize = 512;
inline constexpr int kTrackBufferSectors = 36;
inline constexpr int kFatBufferSectors = 18;
inline constexpr int kMaxHeads = 2;
inline constexpr int kMaxCylinders = 100;

extern TDiocRegisters DiocRegs;
extern DWORD BytesReturned;
extern HANDLE VWin32Handle;

extern std::uint8_t DriveIndex;  // 0 = A:, 1 = B:
extern bool CancelRequested;

extern std::uint8_t TrackBuffer[kTrackBufferSectors * kSectorSize];
extern std::uint8_t FatBuffer[kFatBufferSectors * kSectorSize];
extern std::uint8_t SectorBuffer[kSectorSize];

extern std::int16_t SectorsPerTrack;
extern std::int16_t Heads;
extern std::int16_t Cylinders;
extern std::int16_t SectorsPerFat;
extern std::int16_t MediaByte;
extern std::int16_t ScanRetryLimit;
extern std::int16_t BadTrackCount;
extern std::uint8_t BadTracks[kMaxHeads][kMaxCylinders];
extern std::uint8_t RetryCount;
extern std::uint8_t LastStatus;
extern std::uint8_t CurCylinder;
extern std::uint8_t CurHead;
extern std::uint8_t CurSector;
extern std::uint8_t ChsCylinder;
extern std::uint8_t ChsHead;
extern std::uint8_t ChsSector;

// One BIOS disk request through the device: 0 on success, otherwise the BIOS status byte
// (the function number itself when the device call fails as a whole).
std::uint8_t BiosDisk(std::uint8_t function, std::uint8_t drive, std::uint8_t cylinder,
                      std::uint8_t head, std::uint8_t sector, std::uint8_t count, void* buffer);
// The reset that follows every failed attempt; its result is never looked at.
void ResetDisk();

// Generic IOCTL for block devices (440Dh), category 08h, on drive DriveIndex + 1: lock level
// 0, no permissions. True when the call went through with the carry clear.
inline constexpr std::uint16_t kLockLogicalVolume = 0x084A;
inline constexpr std::uint16_t kUnlockLogicalVolume = 0x086A;
bool VolumeRequest(std::uint16_t categoryAndMinor);

void LbaToChs(std::int32_t lba);
std::int32_t ChsToLba(std::int32_t cylinder, std::int32_t head, std::int32_t sector);

// The engine's buffers travel in a 32-bit register; the program is linked so that they lie
// below 4 GiB (see the build), and the device refuses any address it may not touch.
DWORD BufferAddress(const void* buffer);
