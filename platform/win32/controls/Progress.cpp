/*
 * Implements a progress bar whose range, position and step live in a per-window state looked up
 * for each message. Changes of position go through SetPos and changes of range through SetRange,
 * which both keep the position within the range and ask for a repaint. Paint then turns the
 * position into a filled length in pixels.
 */
#include "win32/controls/Progress.h"

#include <algorithm>

#include "win32/Controls.h"
#include "win32/controls/ControlCommon.h"
#include "win32/controls/ControlState.h"

namespace w9x::win32::controls {
namespace {

struct ProgressState {
  int low = 0;
  int high = 100;
  int pos = 0;
  int step = 10;
};

// One table per thread, which suits windows because their messages are handled on the thread that
// created them.
thread_local ControlStateTable<ProgressState> gBars;

LRESULT SetPos(HWND hwnd, ProgressState& s, int pos) {
  const int old = s.pos;
  // std::clamp needs its bounds in order; with a high below the low, the inner max makes both
  // equal to low.
  s.pos = std::clamp(pos, s.low, std::max(s.low, s.high));
  if (s.pos != old) InvalidateRect(hwnd, nullptr, FALSE);
  return old;
}

LRESULT SetRange(HWND hwnd, ProgressState& s, int low, int high) {
  // The old range goes back packed, low in the low word: 0 to 100 gives 100 * 65536 = 6553600.
  // Limits set with PBM_SETRANGE32 lose their upper bits here.
  const LRESULT old = MAKELONG(static_cast<WORD>(s.low), static_cast<WORD>(s.high));
  s.low = low;
  s.high = high;
  s.pos = std::clamp(s.pos, s.low, std::max(s.low, s.high));
  InvalidateRect(hwnd, nullptr, FALSE);
  return static_cast<LRESULT>(static_cast<DWORD>(old));
}

void Paint(HWND hwnd, HDC dc, const ProgressState& s) {
  RECT r{};
  GetClientRect(hwnd, &r);
  RECT inner = r;
  DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  FillRect(dc, &inner, GetSysColorBrush(COLOR_BTNFACE));
  // One pixel of face colour between the border and the blocks.
  RECT bar{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
  const int span = s.high - s.low;
  // An empty range would divide by zero below, so just the border and background are drawn.
  if (span <= 0 || bar.right <= bar.left || bar.bottom <= bar.top) return;
  const bool vertical = (Style(hwnd) & PBS_VERTICAL) != 0;
  const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
  // Multiplies in 64 bits because a wide range could overflow an int. A length of 200 at position
  // 25 of 0 to 100 gives 50.
  const int filled = static_cast<int>(static_cast<long long>(length) * (s.pos - s.low) / span);
  HBRUSH blocks = GetSysColorBrush(COLOR_HIGHLIGHT);
  if (Style(hwnd) & PBS_SMOOTH) {
    RECT f = bar;
    if (vertical) f.top = bar.bottom - filled;
    else f.right = bar.left + filled;
    FillRect(dc, &f, blocks);
    return;
  }
  // Blocks two thirds as wide as the bar is high, two pixels apart; a block is drawn once the
  // position reaches into it, so the last one may be cut at the bar's end.
  const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  // A bar 12 pixels thick gets blocks of 8, starting 10 apart; with 25 pixels filled they start at
  // 0, 10 and 20.
  const int block = std::max(2, thickness * 2 / 3);
  constexpr int kGap = 2;
  for (int at = 0; at < filled; at += block + kGap) {
    const int end = std::min(at + block, length);
    RECT b = bar;
    if (vertical) {
      // Vertical bars grow from the bottom upwards.
      b.bottom = bar.bottom - at;
      b.top = bar.bottom - end;
    } else {
      b.left = bar.left + at;
      b.right = bar.left + end;
    }
    FillRect(dc, &b, blocks);
  }
}

}  // namespace

LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ProgressState* s = gBars.ForMessage(hwnd, msg);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      gBars.Destroy(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case PBM_SETRANGE:
      return SetRange(hwnd, *s, LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
    case PBM_SETRANGE32:
      return SetRange(hwnd, *s, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
      return wParam ? s->low : s->high;
    case PBM_SETPOS:
      return SetPos(hwnd, *s, static_cast<int>(wParam));
    case PBM_GETPOS:
      return s->pos;
    case PBM_DELTAPOS:
      return SetPos(hwnd, *s, s->pos + static_cast<int>(wParam));
    case PBM_SETSTEP: {
      const int old = s->step;
      s->step = static_cast<int>(wParam);
      return old;
    }
    case PBM_STEPIT: {
      // Stepping past the end starts again from the beginning.
      int next = s->pos + s->step;
      // With 0 to 100, a step of 10 from 95 gives 105 and wraps to 5.
      if (next > s->high) next = s->low + (next - s->high);
      // The same for negative steps: -10 from 3 gives -7 and wraps to 93. SetPos clamps what a
      // step larger than the range leaves outside.
      if (next < s->low) next = s->high - (s->low - next);
      return SetPos(hwnd, *s, next);
    }
    case WM_GETDLGCODE:
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the whole client itself, so erasing first would merely flicker.
      return 1;
    case WM_PAINT:
      return PaintMessage(hwnd, wParam, [&](HDC dc) { Paint(hwnd, dc, *s); });
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace w9x::win32::controls
