/*
 * Holds the engine's shared state and turns disk and volume requests into register records sent to
 * the VWIN32 device. BiosDisk and VolumeRequest use the same DiocRegs record for input and output,
 * so a reply overwrites its request. The address conversions read the global geometry, so
 * SectorsPerTrack and Heads must be nonzero before LbaToChs runs.
 */
#include "scanner/StatusUnit_Engine.h"

#include "vwin32/Vwin32.h"

TDiocRegisters DiocRegs{};
DWORD BytesReturned = 0;
HANDLE VWin32Handle = nullptr;

std::uint8_t DriveIndex = 0;
bool CancelRequested = false;

alignas(16) std::uint8_t TrackBuffer[kTrackBufferSectors * kSectorSize];
alignas(16) std::uint8_t FatBuffer[kFatBufferSectors * kSectorSize];
alignas(16) std::uint8_t SectorBuffer[kSectorSize];

std::int16_t SectorsPerTrack = 0;
std::int16_t Heads = 0;
std::int16_t Cylinders = 0;
std::int16_t SectorsPerFat = 0;
std::int16_t MediaByte = 0;
std::int16_t ScanRetryLimit = 0;
std::int16_t BadTrackCount = 0;
std::uint8_t BadTracks[kMaxHeads][kMaxCylinders];
std::uint8_t RetryCount = 0;
std::uint8_t LastStatus = 0;
std::uint8_t CurCylinder = 0;
std::uint8_t CurHead = 0;
std::uint8_t CurSector = 0;
std::uint8_t ChsCylinder = 0;
std::uint8_t ChsHead = 0;
std::uint8_t ChsSector = 0;

DWORD BufferAddress(const void* buffer) {
  const auto address = reinterpret_cast<std::uintptr_t>(buffer);
  // An address that does not fit cannot be handed over; 0 makes the device refuse the request.
  return address > 0xFFFFFFFFu ? 0 : static_cast<DWORD>(address);
}

std::uint8_t BiosDisk(std::uint8_t function, std::uint8_t drive, std::uint8_t cylinder,
                      std::uint8_t head, std::uint8_t sector, std::uint8_t count, void* buffer) {
  DiocRegs.EAX = static_cast<DWORD>(function) * 256 + count;
  DiocRegs.EBX = BufferAddress(buffer);
  DiocRegs.ECX = static_cast<DWORD>(cylinder) * 256 + sector;
  DiocRegs.EDX = static_cast<DWORD>(head) * 256 + drive;
  // The carry starts set, so a call that leaves the record untouched counts as failed; AH then
  // still holds the function number, which becomes the result.
  DiocRegs.Flags = 1;
  const BOOL ok = DeviceIoControl(VWin32Handle, kDiocInt13, &DiocRegs, sizeof DiocRegs, &DiocRegs,
                                  sizeof DiocRegs, &BytesReturned, nullptr);
  if (ok && (DiocRegs.Flags & 1) == 0) return 0;
  return static_cast<std::uint8_t>((DiocRegs.EAX >> 8) & 0xFF);
}

void ResetDisk() { BiosDisk(kBiosReset, DriveIndex, 0, 0, 1, 1, nullptr); }

bool VolumeRequest(std::uint16_t categoryAndMinor) {
  DiocRegs.EAX = 0x440D;
  // This service counts drives from 1, because 0 means the default drive, whereas BiosDisk takes
  // DriveIndex from 0.
  DiocRegs.EBX = DriveIndex + 1u;
  DiocRegs.ECX = categoryAndMinor;
  DiocRegs.EDX = 0;
  // Preset carry: a call the service does not complete counts as failed.
  DiocRegs.Flags = 1;
  const BOOL ok = DeviceIoControl(VWin32Handle, kDiocDosIoctl, &DiocRegs, sizeof DiocRegs, &DiocRegs,
                                  sizeof DiocRegs, &BytesReturned, nullptr);
  return ok && (DiocRegs.Flags & 1) == 0;
}

// With 18 sectors and 2 heads, sector 33 lies on track 1, giving cylinder 0, head 1, sector 16.
// The track number must fit in a byte; the limits of 2 heads and 100 cylinders keep it below 200.
void LbaToChs(std::int32_t lba) {
  const auto track = static_cast<std::uint8_t>(lba / SectorsPerTrack);
  ChsCylinder = static_cast<std::uint8_t>(track / Heads);
  ChsHead = static_cast<std::uint8_t>(track % Heads);
  ChsSector = static_cast<std::uint8_t>(lba % SectorsPerTrack + 1);
}

std::int32_t ChsToLba(std::int32_t cylinder, std::int32_t head, std::int32_t sector) {
  return (cylinder * Heads + head) * SectorsPerTrack + sector - 1;
}
