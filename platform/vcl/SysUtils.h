#pragma once
// The forms library's exceptions. Each carries its message as Windows-1252 text; the
// message loop shows it in the standard error box.

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "rtl/Format.h"

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  // A message built with the run-time library's Format ("%s: %d").
  Exception(std::string_view format, std::initializer_list<w9x::rtl::FormatArg> args)
      : message_(Format(format, args)) {}
  ~Exception() override = default;

  const std::string& Message() const { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

#define W9X_EXCEPTION(Name, Base) \
  class Name : public Base {      \
   public:                        \
    using Base::Base;             \
  }

W9X_EXCEPTION(EStringListError, Exception);
W9X_EXCEPTION(EListError, Exception);
W9X_EXCEPTION(EOutOfResources, Exception);
W9X_EXCEPTION(EResNotFound, Exception);
W9X_EXCEPTION(EFilerError, Exception);
W9X_EXCEPTION(EReadError, EFilerError);
W9X_EXCEPTION(EWriteError, EFilerError);
W9X_EXCEPTION(EClassNotFound, EFilerError);
W9X_EXCEPTION(EConvertError, Exception);
W9X_EXCEPTION(EInvalidOperation, Exception);
W9X_EXCEPTION(EComponentError, Exception);
W9X_EXCEPTION(EInvalidGraphic, Exception);
W9X_EXCEPTION(EAbort, Exception);

// An I/O error of the run-time library, carrying its I/O result.
class EInOutError : public Exception {
 public:
  EInOutError(std::string message, int errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
  // The library's own text for an I/O result ("E/A-Fehler 21" and the like).
  explicit EInOutError(int errorCode);
  int ErrorCode;
};

// Raises EAbort, the silent exception: the message loop swallows it without a box.
[[noreturn]] void Abort();
