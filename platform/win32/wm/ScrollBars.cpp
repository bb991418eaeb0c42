// The scroll bars of a window (WS_VSCROLL, WS_HSCROLL): their state, layout, drawing and
// the presses on them, which become WM_VSCROLL and WM_HSCROLL to the window.
//
// Press behaviour, with the mouse held:
//   arrow        SB_LINEUP/DOWN now, again every 50 ms after 400 ms; release: SB_ENDSCROLL
//   track        SB_PAGEUP/DOWN, repeating likewise
//   thumb        SB_THUMBTRACK on every move; release: SB_THUMBPOSITION, SB_ENDSCROLL

#include <algorithm>

#include "win32/wm/GdiSeam.h"
#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

// Turns a bar's range, page and position into pixel geometry, paints it, and turns mouse presses
// into scroll messages. A press fills the shared S().tracking record in ScrollBarButtonDown;
// ScrollBarTrack follows and ends it, and the repeat timers and the painter read the same record.
// Window procedures run in the middle of these steps and may end the press or destroy the window,
// so state is looked up again after a message. Range, page and position change through
// SetScrollInfo, which also decides whether the bar is visible.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 50;
constexpr LRESULT kThumb = SB_THUMBTRACK;

struct Layout {
  int length = 0;  // along the bar
  int arrow = 0;
  int thumbStart = 0;
  int thumbSize = 0;
  bool enabled = false;
};

DWORD BarStyle(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// A page must leave at least one further position: for 0..100 a page of 100 still scrolls, a page
// of 101 does not.
bool CanScroll(const ScrollBarState& b) {
  return b.max > b.min && (b.page == 0 || static_cast<int>(b.page) <= b.max - b.min);
}

// The last position still shows a full page, so 0..100 with a page of 10 ends at 91.
int MaxPos(const ScrollBarState& b) {
  return b.page > 0 ? std::max(b.min, b.max - static_cast<int>(b.page) + 1) : b.max;
}

// The position is a parameter so that a dragged thumb can be laid out at trackPos while pos stays
// unchanged.
Layout LayoutOf(const Window& w, int bar, int pos) {
  Layout l;
  RECT r = ScrollBarRect(w, bar);
  l.length = bar == SB_VERT ? Height(r) : Width(r);
  // On a short bar the arrows shrink to half its length each, so they cannot overlap.
  l.arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), l.length / 2);
  const ScrollBarState& b = bar == SB_VERT ? w.vbar : w.hbar;
  l.enabled = CanScroll(b);
  int track = l.length - 2 * l.arrow;
  // A thumbSize of 0 tells the callers that there is no thumb.
  if (!l.enabled || track < 8) return l;
  int range = b.max - b.min + 1;
  // The thumb is to the track as the page is to the range: a track of 200, a page of 10 and 101
  // positions give 200 * 10 / 101 = 19 pixels. The product is taken in 64 bits because large
  // ranges would overflow an int.
  l.thumbSize = b.page ? std::max(8, static_cast<int>(static_cast<long long>(track) * b.page / range))
                       : GetSystemMetrics(SM_CYVTHUMB);
  l.thumbSize = std::min(l.thumbSize, track);
  int span = MaxPos(b) - b.min;
  int free = track - l.thumbSize;
  // Continuing that example, 181 pixels are free for 91 steps, so position 45 puts the thumb 181 *
  // 45 / 91 = 89 pixels past the arrow.
  l.thumbStart = l.arrow + (span > 0 ? static_cast<int>(static_cast<long long>(free) * (std::clamp(pos, b.min, MaxPos(b)) - b.min) / span) : 0);
  return l;
}

// The result is negative or beyond the bar's length when the pointer has left it, so callers must
// clamp.
int Along(const Window& w, int bar, POINT screen) {
  POINT o = WindowScreenOrigin(w);
  RECT r = ScrollBarRect(w, bar);
  return bar == SB_VERT ? screen.y - o.y - r.top : screen.x - o.x - r.left;
}

// The message carries just the low 16 bits of the position; a handler gets the full value from
// GetScrollInfo with SIF_TRACKPOS.
void Send(const WindowPtr& w, int bar, WORD code, int pos) {
  Call(w, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

void Redraw(Window& w) {
  if (IsPaintable(w)) {
    WindowPtr keep = Find(w.handle);
    NcPaint(keep);
  } else {
    w.frameNeeded = true;
  }
}

// Runs when the first delay is over and replaces that timer with the fast one. It sends nothing
// itself, so the first repeat follows one short interval later.
void RepeatPress() {
  Tracking& t = S().tracking;
  WindowPtr w = Find(t.hwnd);
  if (t.kind != Tracking::Kind::Scroll || !w) return;
  if (t.repeatTimer) RemoveTimer(nullptr, t.repeatTimer);
  // Each tick looks up the press and the window anew, since either may be gone by then.
  t.repeatTimer = AddInternalTimer(kRepeatMs, [] {
    Tracking& tt = S().tracking;
    if (WindowPtr ww = Find(tt.hwnd); ww && tt.kind == Tracking::Kind::Scroll && tt.inside)
      Send(ww, tt.bar, static_cast<WORD>(tt.part), 0);
  });
}

// Returns true only if the style changed; the frame change has then been requested, and the caller
// needs no redraw of its own.
bool ChangeBarVisibility(Window& w, int bar, bool show) {
  DWORD bits = bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL) : BarStyle(bar);
  DWORD style = show ? (w.style | bits) : (w.style & ~bits);
  if (style == w.style) return false;
  w.style = style;
  SetWindowPos(w.handle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

}  // namespace

ScrollBarState& Bar(Window& w, int bar) { return bar == SB_VERT ? w.vbar : w.hbar; }

RECT ScrollBarRect(const Window& w, int bar) {
  const RECT& c = w.client;
  if (bar == SB_VERT && (w.style & WS_VSCROLL))
    return {c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
  if (bar == SB_HORZ && (w.style & WS_HSCROLL))
    return {c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  return {0, 0, 0, 0};
}

void DrawScrollBars(Window& w, HDC dc) {
  const Tracking& t = S().tracking;
  for (int bar : {SB_VERT, SB_HORZ}) {
    RECT r = ScrollBarRect(w, bar);
    if (Empty(r)) continue;
    bool tracking = t.kind == Tracking::Kind::Scroll && t.hwnd == w.handle && t.bar == bar;
    const ScrollBarState& b = Bar(w, bar);
    // While the thumb is dragged it is drawn at trackPos, so it follows the mouse even if the
    // program has not moved pos.
    Layout l = LayoutOf(w, bar, tracking && t.part == kThumb ? b.trackPos : b.pos);
    bool vert = bar == SB_VERT;
    auto piece = [&](int from, int to) {
      return vert ? RECT{r.left, r.top + from, r.right, r.top + to} : RECT{r.left + from, r.top, r.left + to, r.bottom};
    };
    UINT inactive = l.enabled ? 0 : DFCS_INACTIVE;
    RECT up = piece(0, l.arrow);
    RECT down = piece(l.length - l.arrow, l.length);
    UINT upPushed = tracking && t.part == SB_LINEUP && t.inside ? DFCS_PUSHED | DFCS_FLAT : 0;
    UINT downPushed = tracking && t.part == SB_LINEDOWN && t.inside ? DFCS_PUSHED | DFCS_FLAT : 0;
    DrawFrameControl(dc, &up, DFC_SCROLL, (vert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive | upPushed);
    DrawFrameControl(dc, &down, DFC_SCROLL, (vert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive | downPushed);
    RECT track = piece(l.arrow, l.length - l.arrow);
    // The track is the Windows 95 dither of white and the scroll bar colour.
    static HBRUSH dither = [] {
      // Built at the first drawing and kept for the process, with the system colours of that
      // moment.
      std::uint32_t bits[64];
      std::uint32_t light = w9x::display::PixelFromColorref(GetSysColor(COLOR_3DHILIGHT));
      std::uint32_t face = w9x::display::PixelFromColorref(GetSysColor(COLOR_SCROLLBAR));
      // Row plus column decides the colour: pixel 8 (row 1, column 0) is odd and takes the face
      // colour, pixel 9 (row 1, column 1) is even and light.
      for (int i = 0; i < 64; ++i) bits[i] = ((i / 8 + i % 8) % 2) ? face : light;
      HBITMAP pattern = CreateBitmap(8, 8, 1, 32, bits);
      return pattern ? CreatePatternBrush(pattern) : GetSysColorBrush(COLOR_SCROLLBAR);
    }();
    FillRect(dc, &track, dither ? dither : GetSysColorBrush(COLOR_SCROLLBAR));
    if (l.thumbSize > 0) {
      RECT thumb = piece(l.thumbStart, l.thumbStart + l.thumbSize);
      DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
  }
  if ((w.style & WS_VSCROLL) && (w.style & WS_HSCROLL)) {
    RECT v = ScrollBarRect(w, SB_VERT), h = ScrollBarRect(w, SB_HORZ);
    RECT corner{v.left, h.top, v.right, h.bottom};
    FillRect(dc, &corner, GetSysColorBrush(COLOR_3DFACE));
  }
}

void ScrollBarButtonDown(const WindowPtr& w, int bar, POINT screen) {
  const ScrollBarState& b = Bar(*w, bar);
  Layout l = LayoutOf(*w, bar, b.pos);
  if (!l.enabled) return;
  int at = Along(*w, bar, screen);
  Tracking t;
  t.kind = Tracking::Kind::Scroll;
  t.hwnd = w->handle;
  t.bar = bar;
  // With 16-pixel arrows, a length of 232 and a thumb of 19 pixels at 105, a press at 50 pages up,
  // 110 grabs the thumb and 124 pages down.
  if (at < l.arrow)
    t.part = SB_LINEUP;
  else if (at >= l.length - l.arrow)
    t.part = SB_LINEDOWN;
  else if (l.thumbSize > 0 && at < l.thumbStart)
    t.part = SB_PAGEUP;
  else if (l.thumbSize > 0 && at >= l.thumbStart + l.thumbSize)
    t.part = SB_PAGEDOWN;
  else
    t.part = kThumb;
  t.thumbOffset = at - l.thumbStart;
  S().tracking = t;
  // A thumb released without moving then reports the present position, not one left from an
  // earlier drag.
  Bar(*w, bar).trackPos = b.pos;
  if (t.part == kThumb) {
    Redraw(*w);
    return;
  }
  Send(w, bar, static_cast<WORD>(t.part), 0);
  // The handler may have ended the press, and a timer started now would have nothing to stop it.
  if (S().tracking.kind != Tracking::Kind::Scroll) return;
  S().tracking.repeatTimer = AddInternalTimer(kFirstRepeatMs, RepeatPress);
  if (WindowPtr again = Find(t.hwnd)) Redraw(*again);
}

void ScrollBarTrack(UINT message, POINT screen) {
  Tracking& t = S().tracking;
  WindowPtr w = Find(t.hwnd);
  if (!w) return;
  ScrollBarState& b = Bar(*w, t.bar);
  if (message == WM_MOUSEMOVE) {
    if (t.part != kThumb) return;
    Layout l = LayoutOf(*w, t.bar, b.pos);
    int track = l.length - 2 * l.arrow - l.thumbSize;
    int at = Along(*w, t.bar, screen) - t.thumbOffset - l.arrow;
    int span = MaxPos(b) - b.min;
    // The inverse of LayoutOf, rounded to the nearest position: 89 pixels of 181 free, with 91
    // steps, give (89 * 91 + 90) / 181 = 45.
    int pos = track > 0 ? b.min + static_cast<int>((static_cast<long long>(std::clamp(at, 0, track)) * span + track / 2) / track) : b.min;
    if (pos != b.trackPos) {
      // Stored before the message goes out, so that the handler can already read it with
      // GetScrollInfo.
      b.trackPos = pos;
      Send(w, t.bar, SB_THUMBTRACK, pos);
      if (WindowPtr again = Find(t.hwnd)) Redraw(*again);
    }
    return;
  }
  if (message != WM_LBUTTONUP) return;
  // The press is copied and cleared before the messages, so the handlers run with no press active
  // and the final redraw puts the thumb at pos.
  Tracking done = t;
  if (t.repeatTimer) RemoveTimer(nullptr, t.repeatTimer);
  t = Tracking{};
  if (done.part == kThumb) Send(w, done.bar, SB_THUMBPOSITION, b.trackPos);
  if (!w->destroyed) Send(w, done.bar, SB_ENDSCROLL, 0);
  if (!w->destroyed) Redraw(*w);
}

}  // namespace w9x::win32::wm

using namespace w9x::win32::wm;

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  WindowPtr w = Find(hwnd);
  if (!w || !info || (bar != SB_VERT && bar != SB_HORZ)) return 0;
  ScrollBarState& b = Bar(*w, bar);
  if (info->fMask & SIF_RANGE) {
    b.min = info->nMin;
    b.max = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) b.page = std::min<UINT>(info->nPage, static_cast<UINT>(b.max - b.min + 1));
  if (info->fMask & SIF_POS) b.pos = info->nPos;
  // Clamped after range and page are set, even without SIF_POS: a position of 95 becomes 91 when
  // 0..100 gets a page of 10.
  b.pos = std::clamp(b.pos, b.min, MaxPos(b));
  // The flag sticks, so later calls without it still keep the bar visible.
  if (info->fMask & SIF_DISABLENOSCROLL) b.disableNoScroll = true;
  // A change of position alone does not show or hide the bar.
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
    // A bar with nothing to scroll goes away, unless it was asked to stay disabled.
    if (ChangeBarVisibility(*w, bar, CanScroll(b) || b.disableNoScroll)) return b.pos;
  }
  if (redraw && (w->style & BarStyle(bar))) Redraw(*w);
  return b.pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  WindowPtr w = Find(hwnd);
  if (!w || !info || (bar != SB_VERT && bar != SB_HORZ)) return FALSE;
  const ScrollBarState& b = Bar(*w, bar);
  if (info->fMask & SIF_RANGE) {
    info->nMin = b.min;
    info->nMax = b.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = b.page;
  if (info->fMask & SIF_POS) info->nPos = b.pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = b.trackPos;
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  WindowPtr w = Find(hwnd);
  if (!w || (bar != SB_VERT && bar != SB_HORZ)) return 0;
  int old = Bar(*w, bar).pos;
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  WindowPtr w = Find(hwnd);
  if (!w || (bar != SB_VERT && bar != SB_HORZ)) return 0;
  return Bar(*w, bar).pos;
}

// The page is kept, so a smaller range can move the position or hide the bar.
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (!Find(hwnd) || (bar != SB_VERT && bar != SB_HORZ)) return FALSE;
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  WindowPtr w = Find(hwnd);
  if (!w || (bar != SB_VERT && bar != SB_HORZ)) return FALSE;
  if (minPos) *minPos = Bar(*w, bar).min;
  if (maxPos) *maxPos = Bar(*w, bar).max;
  return TRUE;
}

// Touches the style bit alone; the next SetScrollInfo with a range or page decides visibility
// again.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  WindowPtr w = Find(hwnd);
  if (!w || (bar != SB_VERT && bar != SB_HORZ && bar != SB_BOTH)) return FALSE;
  ChangeBarVisibility(*w, bar, show != 0);
  return TRUE;
}
