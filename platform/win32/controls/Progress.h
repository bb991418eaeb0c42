#pragma once
// The "msctls_progress32" class: a range, a position and a step, drawn in the Windows 95
// look (a sunken border and blocks in the highlight colour; PBS_SMOOTH draws one bar).

#include "win32/Window.h"

namespace w9x::win32::controls {

LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace w9x::win32::controls
