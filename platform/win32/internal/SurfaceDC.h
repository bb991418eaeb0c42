#pragma once
// The seam between the window manager and GDI: a device context that draws into a window's
// surface. The window manager owns the surfaces and decides origin and clip (the window's
// client or whole area, cut to its visible part and, while painting, to the update region);
// GDI does the drawing.

#include "base/Win32Types.h"
#include "display/Surface.h"

namespace w9x::win32::gdi {

// A device context whose logical (0, 0) is `origin` in surface pixels, clipped to `clip`
// (surface pixels). The surface must outlive the DC.
HDC CreateSurfaceDC(display::Surface* surface, POINT origin, const RECT& clip);
// Narrows the DC's base clip (e.g. to the update region while painting).
void SetSurfaceDCClip(HDC dc, const RECT& clip);
void DeleteSurfaceDC(HDC dc);
// The surface a DC draws into (a window's or a selected bitmap's), or null.
display::Surface* SurfaceOfDC(HDC dc);

}  // namespace w9x::win32::gdi
