#pragma once
// The four message box icons, drawn with GDI in the Windows 95 manner: a red circle with a
// white cross (MB_ICONHAND), a white balloon with a blue question mark (MB_ICONQUESTION), a
// yellow triangle with a black exclamation mark (MB_ICONEXCLAMATION) and a white balloon with a
// blue "i" (MB_ICONASTERISK).

#include "win32/Gdi.h"

namespace w9x::win32::controls {

inline constexpr int kMessageBoxIconSize = 32;

// `icon` is the MB_ICONMASK part of the flags; nothing is drawn for 0 or an unknown value.
void DrawMessageBoxIcon(HDC dc, int x, int y, UINT icon);

}  // namespace w9x::win32::controls
