#pragma once
// The "STATIC" class: labels (aligned, word-wrapped, with or without & prefixes), icons,
// bitmaps, filled rectangles, frames and etched lines.

#include "win32/Window.h"

namespace w9x::win32::controls {

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace w9x::win32::controls
