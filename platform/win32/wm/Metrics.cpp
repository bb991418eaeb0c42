// System metrics of the Windows 95 look, the clock, cursors and the beep.

#include <time.h>

#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

struct CursorEntry {
  WORD id;
  w9x::display::CursorShape shape;
};
// LoadCursorA accepts only the ids listed here, and SetCursor finds the driver's shape by the same
// id, so a new cursor needs just a row.
constexpr CursorEntry kCursors[] = {
    {32512, w9x::display::CursorShape::Arrow},   {32513, w9x::display::CursorShape::IBeam},
    {32514, w9x::display::CursorShape::Wait},    {32515, w9x::display::CursorShape::Cross},
    {32516, w9x::display::CursorShape::UpArrow}, {32646, w9x::display::CursorShape::SizeAll},
    {32648, w9x::display::CursorShape::No},      {32649, w9x::display::CursorShape::Hand},
};

}  // namespace
}  // namespace w9x::win32::wm

using namespace w9x::win32::wm;

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return Driver().ScreenWidth();
    case SM_CYSCREEN: return Driver().ScreenHeight();
    // Leaves room for the 18-pixel bar alone, not the 19 of SM_CYCAPTION: a screen 480 high gives
    // 462.
    case SM_CYFULLSCREEN: return Driver().ScreenHeight() - 18;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    // The bar is 18 pixels; the line of button face below it belongs to the caption too.
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 18;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXMIN: return 112;
    // Equals two frames of 4 and the caption of 19. Keyboard sizing stops an edge at this height
    // and at SM_CXMIN.
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 15;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    // The mouse code halves the double-click size, so the second press may lie up to 2 pixels from
    // the first in either direction.
    case SM_CYDRAG: return 4;
    default: return 0;
  }
}

UINT GetDoubleClickTime() { return 500; }

BOOL MessageBeep(UINT) { return TRUE; }

// Reads the monotonic clock, so setting the system time does not disturb intervals: 2 s and
// 345,678,901 ns give 2345. The count wraps to 0 after about 49.7 days, so compare times by
// unsigned subtraction, as the double-click test does, and not by order.
DWORD GetTickCount() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  auto ms = static_cast<unsigned long long>(ts.tv_sec) * 1000ull + static_cast<unsigned long long>(ts.tv_nsec) / 1000000ull;
  return static_cast<DWORD>(ms);
}

// The handle is the resource id itself, so nothing is allocated or has to be freed. A name given
// as a string, or an id outside the table, yields null.
HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  for (const auto& c : kCursors)
    if (c.id == id) return reinterpret_cast<HCURSOR>(static_cast<ULONG_PTR>(id));
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = S().cursor;
  S().cursor = cursor;
  // The driver is called only on a change, since WM_SETCURSOR can come with every mouse move.
  if (cursor != old) {
    auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(cursor));
    for (const auto& c : kCursors)
      if (c.id == id) Driver().SetCursor(c.shape);
  }
  return old;
}

HCURSOR GetCursor() { return S().cursor; }
