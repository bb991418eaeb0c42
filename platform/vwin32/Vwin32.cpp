#include "vwin32/Vwin32.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <strings.h>

#include "base/Media.h"
#include "vwin32/MemoryAccess.h"

namespace w9x::vwin32 {
namespace {

// DOS error codes that the volume requests answer in AX with the carry set.
constexpr WORD kDosInvalidFunction = 0x0001;
constexpr WORD kDosAccessDenied = 0x0005;
constexpr WORD kDosInvalidDrive = 0x000F;

constexpr WORD kGenericIoctl = 0x440D;
constexpr BYTE kCategoryDisk = 0x08;
constexpr BYTE kLockLogicalVolume = 0x4A;
constexpr BYTE kUnlockLogicalVolume = 0x6A;

constexpr BYTE kBiosReset = 0x00;
constexpr BYTE kBiosRead = 0x02;
constexpr BYTE kBiosWrite = 0x03;
constexpr BYTE kBiosSetMediaType = 0x18;

struct Device {
  std::set<int> locks;  // BIOS drives locked through this handle and not yet unlocked
};

struct State {
  std::mutex mutex;
  std::set<Device*> open;
  std::vector<TraceEntry> trace;
  int closes = 0;
};

State& TheState() {
  static State state;
  return state;
}

void SetCarry(DIOC_REGISTERS& r, bool failed) {
  r.reg_Flags = failed ? (r.reg_Flags | CARRY_FLAG) : (r.reg_Flags & ~CARRY_FLAG);
}

void DosIoctl(State& s, Device& device, DIOC_REGISTERS& r) {
  const WORD ax = LOWORD(r.reg_EAX);
  const WORD cx = LOWORD(r.reg_ECX);
  const int drive = static_cast<int>(LOBYTE(r.reg_EBX)) - 1;  // DOS numbers drives from 1 = A:
  WORD error = 0;
  if (ax != kGenericIoctl || HIBYTE(cx) != kCategoryDisk ||
      (LOBYTE(cx) != kLockLogicalVolume && LOBYTE(cx) != kUnlockLogicalVolume)) {
    error = kDosInvalidFunction;
  } else if (drive < 0 || drive > 1) {
    error = kDosInvalidDrive;
  } else if (LOBYTE(cx) == kLockLogicalVolume) {
    if (media::LockVolume(drive))
      device.locks.insert(drive);
    else
      error = kDosAccessDenied;
  } else if (media::UnlockVolume(drive)) {
    for (Device* d : s.open) d->locks.erase(drive);
  } else {
    error = kDosAccessDenied;
  }
  if (error) r.reg_EAX = (r.reg_EAX & 0xFFFF0000u) | error;
  SetCarry(r, error != 0);
}

// The buffer in EBX as a pointer. The device writes into it with pread, which the kernel
// refuses with EFAULT for memory the process may not write; what the device reads from it
// is tested first, so that a bad buffer never leaves half a write on the diskette.
std::uint8_t* BufferToFill(DWORD ebx) { return reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(ebx)); }

const std::uint8_t* BufferToWrite(DWORD ebx, unsigned count) {
  if (count == 0 || !MayRead(ebx, std::size_t{count} * media::kSectorSize)) return nullptr;
  return reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(ebx));
}

void BiosDisk(DIOC_REGISTERS& r) {
  const BYTE function = HIBYTE(r.reg_EAX);
  const BYTE count = LOBYTE(r.reg_EAX);
  const int drive = LOBYTE(r.reg_EDX);
  const unsigned head = HIBYTE(r.reg_EDX);
  const BYTE cl = LOBYTE(r.reg_ECX);
  // Cylinder bits 8 and 9 travel in the top of CL, as the BIOS has it.
  const unsigned cylinder = HIBYTE(r.reg_ECX) | ((cl & 0xC0u) << 2);
  const unsigned sector = cl & 0x3Fu;

  BYTE status = media::kStatusBadCommand;
  BYTE transferred = count;
  switch (function) {
    case kBiosReset:
      status = media::Reset(drive);
      break;
    case kBiosRead:
      if (r.reg_EBX != 0) status = media::ReadSectors(drive, cylinder, head, sector, count, BufferToFill(r.reg_EBX));
      break;
    case kBiosWrite:
      if (const auto* in = BufferToWrite(r.reg_EBX, count))
        status = media::WriteSectors(drive, cylinder, head, sector, count, in);
      break;
    case kBiosSetMediaType:
      // CH and the top of CL give the last cylinder's number, CL the sectors per track.
      status = media::SetMediaType(drive, cylinder + 1, sector);
      break;
    default:
      break;
  }
  if ((function == kBiosRead || function == kBiosWrite) && status != media::kStatusOk) transferred = 0;
  r.reg_EAX = (r.reg_EAX & 0xFFFF0000u) | (DWORD{status} << 8) | transferred;
  SetCarry(r, status != media::kStatusOk);
}

}  // namespace

const std::vector<TraceEntry>& Trace() { return TheState().trace; }

int CloseCount() {
  State& s = TheState();
  std::lock_guard guard(s.mutex);
  return s.closes;
}

void ClearTrace() {
  State& s = TheState();
  std::lock_guard guard(s.mutex);
  s.trace.clear();
  s.closes = 0;
}

}  // namespace w9x::vwin32

using namespace w9x::vwin32;

HANDLE CreateFileA(LPCSTR lpFileName, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
  if (!lpFileName || strcasecmp(lpFileName, "\\\\.\\VWIN32") != 0) return INVALID_HANDLE_VALUE;
  if (const char* off = std::getenv("W9X_NO_VWIN32"); off && std::strcmp(off, "1") == 0) return INVALID_HANDLE_VALUE;
  State& s = TheState();
  std::lock_guard guard(s.mutex);
  auto* device = new Device;
  s.open.insert(device);
  return device;
}

BOOL DeviceIoControl(HANDLE hDevice, DWORD dwIoControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                     LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned, LPOVERLAPPED) {
  State& s = TheState();
  std::lock_guard guard(s.mutex);
  if (lpBytesReturned) *lpBytesReturned = 0;
  const auto it = s.open.find(static_cast<Device*>(hDevice));
  if (it == s.open.end() || !lpInBuffer || !lpOutBuffer || nInBufferSize < sizeof(DIOC_REGISTERS) ||
      nOutBufferSize < sizeof(DIOC_REGISTERS))
    return FALSE;
  if (dwIoControlCode != VWIN32_DIOC_DOS_IOCTL && dwIoControlCode != VWIN32_DIOC_DOS_INT13) return FALSE;

  TraceEntry entry{dwIoControlCode, {}, {}};
  std::memcpy(&entry.in, lpInBuffer, sizeof entry.in);
  entry.out = entry.in;
  if (dwIoControlCode == VWIN32_DIOC_DOS_IOCTL)
    DosIoctl(s, **it, entry.out);
  else
    BiosDisk(entry.out);
  std::memcpy(lpOutBuffer, &entry.out, sizeof entry.out);
  s.trace.push_back(entry);
  if (lpBytesReturned) *lpBytesReturned = sizeof(DIOC_REGISTERS);
  return TRUE;
}

BOOL CloseHandle(HANDLE hObject) {
  State& s = TheState();
  std::lock_guard guard(s.mutex);
  ++s.closes;
  const auto it = s.open.find(static_cast<Device*>(hObject));
  if (it == s.open.end()) return FALSE;
  std::unique_ptr<Device> device(*it);
  s.open.erase(it);
  for (int drive : device->locks) w9x::media::UnlockVolume(drive);
  return TRUE;
}
