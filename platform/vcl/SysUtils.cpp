/*
 * Turns I/O result codes into message texts for EInOutError and raises the silent EAbort.
 */
#include "vcl/SysUtils.h"

#include "rtl/IoResult.h"
#include "vcl/Consts.h"

namespace {
std::string InOutText(int code) {
  using namespace w9x::rtl;
  switch (code) {
    case kIoFileNotFound:
      return w9x::vcl::SFileNotFound;
    case kIoPathNotFound:
    case kIoInvalidName:
      return w9x::vcl::SInvalidFilename;
    case kIoAccessDenied:
      return w9x::vcl::SAccessDenied;
    case kIoNotReady:
      return w9x::vcl::SNotReady;
    default:
      return Format(w9x::vcl::SInOutError, {code});
  }
}
}  // namespace

// ErrorCode keeps the exact code, which the text may not: a missing path and an invalid name share
// one message.
EInOutError::EInOutError(int errorCode) : Exception(InOutText(errorCode)), ErrorCode(errorCode) {}

void Abort() { throw EAbort("Operation abgebrochen"); }
