#pragma once
// The "EDIT" class, single line: typing in Windows-1252, caret and selection by mouse and
// keys, the clipboard, read-only, a length limit, ES_OEMCONVERT, horizontal scrolling that
// keeps the caret in view, and the EN_ notifications to the parent.

#include "win32/Window.h"

namespace w9x::win32::controls {

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace w9x::win32::controls
