/*
 * Keeps one pending error number per thread and maps host errno values to such numbers. A recorded
 * error stays until IOResult() takes it and sets it back to 0.
 */
#include "rtl/IoResult.h"

#include <cerrno>

namespace w9x::rtl {
namespace {
thread_local int t_inOutRes = 0;
}

int ErrnoToIoResult(int err, bool parentExists) {
  switch (err) {
    case 0: return kIoOk;
    case ENOENT: return parentExists ? kIoFileNotFound : kIoPathNotFound;
    case ENOTDIR: return kIoPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return kIoAccessDenied;
    case EMFILE:
    case ENFILE: return kIoTooManyOpenFiles;
    case EBUSY:
    case ETXTBSY: return kIoSharingViolation;
    case EROFS: return kIoWriteProtected;
    case ENOSPC:
    case EDQUOT: return kIoDiskFull;
    case EEXIST: return kIoAlreadyExists;
    case ENOTEMPTY: return kIoDirNotEmpty;
    case ENAMETOOLONG: return kIoNameTooLong;
    case ENOMEDIUM:
    case ENXIO: return kIoNotReady;
    case EIO: return kIoDiskReadError;
    default: return kIoGeneralFailure;
  }
}

int PendingIoResult() { return t_inOutRes; }

void SetIoResult(int code) {
  // A code of 0 changes nothing here, so callers can pass on any result without wiping out an
  // earlier error.
  if (t_inOutRes == 0) t_inOutRes = code;
}

}  // namespace w9x::rtl

int IOResult() {
  const int r = w9x::rtl::t_inOutRes;
  w9x::rtl::t_inOutRes = 0;
  return r;
}
