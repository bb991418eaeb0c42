#pragma once
// I/O results as the original run-time library reports them with I/O checking off: the
// operating system's error number, or a run-time error number from 100 up. Errors never
// raise; they wait in IOResult().

namespace w9x::rtl {

// The values the programs meet. The first group are the system's own error numbers.
inline constexpr int kIoOk = 0;
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoPathNotFound = 3;
inline constexpr int kIoTooManyOpenFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoInvalidDrive = 15;
inline constexpr int kIoNoMoreFiles = 18;
inline constexpr int kIoWriteProtected = 19;
inline constexpr int kIoNotReady = 21;
inline constexpr int kIoGeneralFailure = 31;
inline constexpr int kIoSharingViolation = 32;
inline constexpr int kIoDiskFull = 112;
inline constexpr int kIoInvalidName = 123;
inline constexpr int kIoDirNotEmpty = 145;
inline constexpr int kIoAlreadyExists = 183;
inline constexpr int kIoNameTooLong = 206;
// Run-time errors of the library itself.
inline constexpr int kIoDiskReadError = 100;
inline constexpr int kIoFileNotAssigned = 102;
inline constexpr int kIoFileNotOpen = 103;

// The system error number for a host errno. `parentExists` tells a missing file (2) from a
// missing folder on its way (3) when the host says ENOENT.
int ErrnoToIoResult(int err, bool parentExists = true);

// The pending result of this thread. While it is not 0, the I/O operations do nothing.
int PendingIoResult();
// Records an error unless one is pending already (the first error wins until IOResult()).
void SetIoResult(int code);

}  // namespace w9x::rtl

// The pending I/O result of this thread, cleared by reading it.
int IOResult();
