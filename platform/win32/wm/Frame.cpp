// The non-client area's layout: caption, caption buttons, borders; hit testing on it, and
// what a press on it starts (moving the window, pressing a caption button).

#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 14;

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared. A
// plain test would take a window with only a thin border for a captioned one.
bool HasCaption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }

int OuterBorder(const Window& w) { return FrameBorder(w.style, w.exStyle); }

bool HasButtons(const Window& w) { return HasCaption(w) && (w.style & WS_SYSMENU); }
// One of the two boxes is enough to lay out both buttons; ButtonEnabled then reports the missing
// one as disabled.
bool HasMinMax(const Window& w) { return HasButtons(w) && (w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)); }

// The maximise button restores a window that is already maximised. Zero means the hit is no
// caption button.
UINT_PTR SysCommandOf(const Window& w, LRESULT hit) {
  switch (hit) {
    case HTCLOSE: return SC_CLOSE;
    case HTMINBUTTON: return SC_MINIMIZE;
    case HTMAXBUTTON: return (w.style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    default: return 0;
  }
}

bool ButtonEnabled(const Window& w, LRESULT hit) {
  switch (hit) {
    case HTCLOSE: return !(w.cls && (w.cls->wc.style & CS_NOCLOSE));
    case HTMINBUTTON: return w.style & WS_MINIMIZEBOX;
    case HTMAXBUTTON: return w.style & WS_MAXIMIZEBOX;
    default: return false;
  }
}

}  // namespace

// In window coordinates, with 0,0 at the window's outer corner. With a border of 4, a caption
// height of 19 and a width of 300 it is {4, 4, 296, 22}; the last caption row is left for the line
// DrawFrame puts under the bar.
RECT CaptionRect(const Window& w) {
  if (!HasCaption(w)) return {0, 0, 0, 0};
  int b = OuterBorder(w);
  return {b, b, Width(w.rect) - b, b + GetSystemMetrics(SM_CYCAPTION) - 1};
}

// Lays the buttons out from the right. For a caption of {4, 4, 296, 22} close is {278, 6, 294,
// 20}, maximise {260, 6, 276, 20} and minimise {244, 6, 260, 20}. An empty rectangle means the
// window has no such button; painting and hit testing both rely on that.
RECT CaptionButtonRect(const Window& w, LRESULT hit) {
  if (!HasButtons(w)) return {0, 0, 0, 0};
  RECT c = CaptionRect(w);
  int top = c.top + 2;
  int closeLeft = c.right - 2 - kButtonWidth;
  RECT close{closeLeft, top, closeLeft + kButtonWidth, top + kButtonHeight};
  if (hit == HTCLOSE) return close;
  if (!HasMinMax(w)) return {0, 0, 0, 0};
  RECT max{closeLeft - 2 - kButtonWidth, top, closeLeft - 2, top + kButtonHeight};
  if (hit == HTMAXBUTTON) return max;
  if (hit == HTMINBUTTON) return {max.left - kButtonWidth, top, max.left, top + kButtonHeight};
  return {0, 0, 0, 0};
}

RECT CaptionIconRect(const Window& w) {
  RECT c = CaptionRect(w);
  if (Empty(c) || !(w.style & WS_SYSMENU) || !(w.smallIcon || w.icon) || (w.exStyle & WS_EX_DLGMODALFRAME))
    return {0, 0, 0, 0};
  return {c.left, c.top, c.left + 18, c.bottom};
}

// The caption without its buttons and icon. In a 300 wide window with a border of 4, all three
// buttons and an icon, it runs from 22 to 243. UpdateDriverDragArea passes it to the host.
RECT CaptionDragRect(const Window& w) {
  RECT c = CaptionRect(w);
  if (Empty(c)) return c;
  // The leftmost button bounds the area: minimise if that pair is laid out, otherwise close.
  RECT first = CaptionButtonRect(w, HasMinMax(w) ? HTMINBUTTON : HTCLOSE);
  if (!Empty(first)) c.right = first.left - 1;
  // A press on the icon opens the system menu: it is no place to drag the window by.
  RECT icon = CaptionIconRect(w);
  if (!Empty(icon)) c.left = icon.right;
  return c;
}

// True only while the pointer is over the button that took the press, so the button pops up when
// the pointer slides off.
bool CaptionButtonPressed(const Window& w, LRESULT hit) {
  const Tracking& t = S().tracking;
  return t.kind == Tracking::Kind::CaptionButton && t.hwnd == w.handle && t.part == hit && t.inside;
}

bool CaptionButtonUsable(const Window& w, LRESULT hit) { return ButtonEnabled(w, hit); }

LRESULT FrameHitTest(Window& w, POINT screen) {
  POINT o = WindowScreenOrigin(w);
  // The layout functions work from the window's corner, so the screen point is brought there
  // first.
  POINT p{screen.x - o.x, screen.y - o.y};
  RECT whole{0, 0, Width(w.rect), Height(w.rect)};
  if (!Contains(whole, p)) return HTNOWHERE;
  if (Contains(w.client, p)) return HTCLIENT;
  if (Contains(ScrollBarRect(w, SB_VERT), p)) return HTVSCROLL;
  if (Contains(ScrollBarRect(w, SB_HORZ), p)) return HTHSCROLL;
  // Buttons lie inside the caption and have to be tested before it.
  for (LRESULT hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
    if (Contains(CaptionButtonRect(w, hit), p)) return hit;
  RECT caption = CaptionRect(w);
  if (Contains(caption, p)) return Contains(CaptionIconRect(w), p) ? HTSYSMENU : HTCAPTION;
  if (w.style & WS_THICKFRAME) {
    int b = OuterBorder(w);
    // A corner needs the point within the border width of both edges. With a border of 4, (2, 2)
    // is HTTOPLEFT and (2, 50) is HTLEFT.
    bool left = p.x < b, right = p.x >= whole.right - b, top = p.y < b, bottom = p.y >= whole.bottom - b;
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
  }
  // What is left inside the window, such as the line under the caption or the client edge, cannot
  // be used for sizing.
  return HTBORDER;
}

// Starts at most one tracking operation; TrackMouse carries it on until the button is released.
// Buttons act on release, not here.
void FrameButtonDown(const WindowPtr& w, LRESULT hit, POINT screen) {
  Tracking& t = S().tracking;
  if (t.kind != Tracking::Kind::None) return;
  switch (hit) {
    case HTCAPTION: {
      // Child windows and maximised windows are not moved by their caption.
      if (!IsTopLevel(*w) || (w->style & WS_MAXIMIZE)) return;
      t = Tracking{};
      t.kind = Tracking::Kind::Move;
      t.hwnd = w->handle;
      // The pointer's distance from the window's corner. A press at (130, 60) on a window at (100,
      // 50) stores (30, 10), and a pointer at (200, 100) later puts the window at (170, 90).
      t.anchor = {screen.x - w->rect.left, screen.y - w->rect.top};
      return;
    }
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON:
      if (!ButtonEnabled(*w, hit)) return;
      t = Tracking{};
      t.kind = Tracking::Kind::CaptionButton;
      t.hwnd = w->handle;
      t.part = hit;
      t.inside = true;
      // The pressed state is part of the frame's picture, so the frame has to be drawn again.
      w->frameNeeded = true;
      return;
    case HTVSCROLL:
    case HTHSCROLL: ScrollBarButtonDown(w, hit == HTVSCROLL ? SB_VERT : SB_HORZ, screen); return;
    case HTSYSMENU:
      Call(w, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU,
           MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
      return;
    default: return;
  }
}

// Continues the operation that FrameButtonDown recorded. If its window has gone, the record is
// cleared and the event is dropped.
void TrackMouse(UINT message, POINT screen) {
  Tracking& t = S().tracking;
  WindowPtr w = Find(t.hwnd);
  if (!w || w->destroyed) {
    t = Tracking{};
    return;
  }
  switch (t.kind) {
    case Tracking::Kind::Move:
      if (message == WM_MOUSEMOVE || message == WM_LBUTTONUP) {
        // The pointer's own place: the window moves under the events that report it. The
        // release may come without a move to where it happens.
        const POINT p = PointerNow(screen);
        SetWindowPos(w->handle, nullptr, p.x - t.anchor.x, p.y - t.anchor.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      if (message == WM_LBUTTONUP) t = Tracking{};
      return;
    case Tracking::Kind::CaptionButton: {
      POINT o = WindowScreenOrigin(*w);
      bool inside = Contains(CaptionButtonRect(*w, t.part), {screen.x - o.x, screen.y - o.y});
      // The frame is redrawn only when the pointer crosses the button's edge, not on each move.
      if (inside != t.inside) {
        t.inside = inside;
        w->frameNeeded = true;
      }
      if (message == WM_LBUTTONUP) {
        // t refers to the shared record, so the part is copied out before the record is cleared.
        LRESULT part = t.part;
        t = Tracking{};
        w->frameNeeded = true;
        // A release off the button cancels the press. The command is posted, so it runs from the
        // message queue after tracking has ended.
        if (inside) PostMessageA(w->handle, WM_SYSCOMMAND, SysCommandOf(*w, part), 0);
      }
      return;
    }
    case Tracking::Kind::Scroll: ScrollBarTrack(message, screen); return;
    case Tracking::Kind::None: return;
  }
}

}  // namespace w9x::win32::wm
