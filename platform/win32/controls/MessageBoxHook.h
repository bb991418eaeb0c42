#pragma once
// What a message box tells the one who watches it: the virtual user of the tests learns of every
// box as it opens, from inside the box's own modal loop, and may answer it with injected input.

#include <functional>
#include <string>

#include "base/Win32Types.h"

namespace w9x::win32 {

struct MessageBoxEvent {
  HWND box = nullptr;   // the dialog window; its buttons are children with their IDOK.. ids
  std::string text;     // as given, carriage returns included
  std::string caption;  // as shown (the system's "Error" or "Fehler" when none was given)
  bool hasCaption = false;
  UINT flags = 0;
  HWND owner = nullptr;
};

// Called once per box, when it is on screen with its buttons, just before its loop takes the
// first message. Null removes the observer. Returns the previous one.
using MessageBoxObserver = std::function<void(const MessageBoxEvent&)>;
MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer);

}  // namespace w9x::win32
