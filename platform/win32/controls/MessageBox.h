#pragma once
// The message box dialog class "#32770" that MessageBoxA creates.

#include "win32/Window.h"

namespace w9x::win32::controls {

inline constexpr const char* kMessageBoxClass = "#32770";
// The id of the static control that holds the box's text.
inline constexpr int kMessageBoxTextId = 0xFFFF;

LRESULT MessageBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace w9x::win32::controls
