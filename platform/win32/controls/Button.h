#pragma once
// The "BUTTON" class: push and default push buttons, check boxes, radio buttons (auto radios
// of one group uncheck each other), group boxes and owner-drawn buttons.

#include "win32/Window.h"

namespace w9x::win32::controls {

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace w9x::win32::controls
