#pragma once
// The VWIN32 device: "\\.\VWIN32" opened with CreateFileA, DOS IOCTL requests (volume lock
// and unlock) and BIOS disk requests through DeviceIoControl, each passing a DIOC_REGISTERS
// record of 28 bytes in and out, and CloseHandle. The diskettes behind it are those of
// base/Media.h.

#include <vector>

#include "base/Win32Types.h"

struct DIOC_REGISTERS {
  DWORD reg_EBX;
  DWORD reg_EDX;
  DWORD reg_ECX;
  DWORD reg_EAX;
  DWORD reg_EDI;
  DWORD reg_ESI;
  DWORD reg_Flags;
};
static_assert(sizeof(DIOC_REGISTERS) == 28);

inline constexpr DWORD VWIN32_DIOC_DOS_IOCTL = 1;  // INT 21h function 44h
inline constexpr DWORD VWIN32_DIOC_DOS_INT13 = 4;  // BIOS disk services
inline constexpr DWORD CARRY_FLAG = 0x0001;        // bit 0 of reg_Flags: the request failed

// CreateFileA's creation disposition and flag that the device's callers pass.
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_FLAG_DELETE_ON_CLOSE = 0x04000000;

// Opens "\\.\VWIN32" (letter case ignored); any other name gives INVALID_HANDLE_VALUE, and so
// does the device itself while the environment holds W9X_NO_VWIN32=1 (tests of a machine
// without the device). Access, sharing, disposition and flags are not looked at.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);

// Control codes 1 and 4 with a DIOC_REGISTERS record as input and output (the same record may
// serve as both). FALSE, with the output untouched, for a handle that is not an open device,
// another control code, or buffers smaller than 28 bytes; otherwise TRUE with the returned
// registers, the carry flag telling whether the request itself failed, and 28 bytes returned.
BOOL DeviceIoControl(HANDLE hDevice, DWORD dwIoControlCode, LPVOID lpInBuffer, DWORD nInBufferSize,
                     LPVOID lpOutBuffer, DWORD nOutBufferSize, LPDWORD lpBytesReturned,
                     LPOVERLAPPED lpOverlapped);

// Closes a device handle; volume locks taken through it and still held are released.
BOOL CloseHandle(HANDLE hObject);

namespace w9x::vwin32 {

// One DeviceIoControl request that the device answered, registers as they came in and as
// they went out.
struct TraceEntry {
  DWORD controlCode;
  DIOC_REGISTERS in;
  DIOC_REGISTERS out;
};

// Every answered request of the process, oldest first.
const std::vector<TraceEntry>& Trace();
// The number of CloseHandle calls since the last ClearTrace, whether or not the handle was an
// open device, so that a test can tell that no close was made or that one was.
int CloseCount();
// Empties the trace and sets the close count to 0.
void ClearTrace();

}  // namespace w9x::vwin32
