// Window rectangles, coordinates, z-order, SetWindowPos, ShowWindow and hit testing.

#include <algorithm>

#include "win32/wm/Wm.h"

namespace w9x::win32::wm {

// Win32's own flags in WINDOWPOS.flags for WM_WINDOWPOSCHANGED: the client area did not
// move or did not change size, so DefWindowProcA sends no WM_MOVE or WM_SIZE.
constexpr UINT kNoClientSize = 0x0800;
constexpr UINT kNoClientMove = 0x1000;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
// A rectangle turned inside out counts as empty too.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet would come out inverted: {0, 0, 10, 10} and {20, 0, 30, 10} give
  // {20, 0, 10, 10}, which becomes all zeros.
  if (Empty(r)) r = {0, 0, 0, 0};
  return r;
}
// The smallest rectangle around both. An empty one is ignored, otherwise an all-zero rectangle
// would stretch the result to the origin.
RECT Union(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}
RECT Offset(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
// The right and bottom edges are outside, so two rectangles side by side never both claim a point.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.y >= r.top && p.x < r.right && p.y < r.bottom; }

// A child's rect is relative to its parent's client area, a top-level window's to the screen. This
// and ClientScreenOrigin call each other up the parent chain: a child at (10, 10) in a window at
// (100, 50) whose client starts at (4, 23) is at (114, 83).
POINT WindowScreenOrigin(const Window& w) {
  if (!(w.style & WS_CHILD)) return {w.rect.left, w.rect.top};
  WindowPtr p = Find(w.parent);
  if (!p) return {w.rect.left, w.rect.top};
  POINT o = ClientScreenOrigin(*p);
  return {o.x + w.rect.left, o.y + w.rect.top};
}

POINT ClientScreenOrigin(const Window& w) {
  POINT o = WindowScreenOrigin(w);
  return {o.x + w.client.left, o.y + w.client.top};
}

// The same walk, but measured from the corner of the top-level window instead of the screen. The
// child at (10, 10) under a client area starting at (4, 23) gives (14, 33).
POINT OriginInTop(const Window& w) {
  if (!(w.style & WS_CHILD)) return {0, 0};
  WindowPtr p = Find(w.parent);
  if (!p) return {0, 0};
  POINT o = OriginInTop(*p);
  return {o.x + p->client.left + w.rect.left, o.y + p->client.top + w.rect.top};
}

RECT ClientBounds(const Window& w) { return {0, 0, Width(w.client), Height(w.client)}; }

// The window, or only its client area if whole is false, in the top-level window's coordinates,
// cut down by each ancestor's client area. Siblings lying over it are not subtracted.
RECT VisibleInTop(const Window& w, bool whole) {
  POINT o = OriginInTop(w);
  RECT r = whole ? RECT{o.x, o.y, o.x + Width(w.rect), o.y + Height(w.rect)}
                 : Offset(w.client, o.x, o.y);
  const Window* child = &w;
  while (child->style & WS_CHILD) {
    WindowPtr p = Find(child->parent);
    if (!p) break;
    POINT po = OriginInTop(*p);
    r = Intersect(r, Offset(p->client, po.x, po.y));
    child = p.get();
  }
  // After the loop child is the last ancestor reached, and the result must not go past the edge of
  // its surface.
  if (child->surface) r = Intersect(r, {0, 0, child->surface->width, child->surface->height});
  return r;
}

// Each window up to the top level has to be visible. A child whose parent cannot be found counts
// as hidden.
bool IsShown(const Window& w) {
  const Window* c = &w;
  while (true) {
    if (!(c->style & WS_VISIBLE) || c->destroyed) return false;
    if (!(c->style & WS_CHILD)) return true;
    WindowPtr p = Find(c->parent);
    if (!p) return false;
    c = p.get();
  }
}

// As IsShown, but a cleared redraw flag on the window or on an ancestor also stops painting.
bool IsPaintable(const Window& w) {
  const Window* c = &w;
  while (true) {
    if (!(c->style & WS_VISIBLE) || c->destroyed || !c->redraw) return false;
    if (!(c->style & WS_CHILD)) return true;
    WindowPtr p = Find(c->parent);
    if (!p) return false;
    c = p.get();
  }
}

// The first matching style wins and the widths do not add up. WS_CAPTION contains WS_DLGFRAME, so
// a captioned window without a sizing frame gets the dialog border.
int FrameBorder(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

// How far the client area lies inside each edge. With a sizing border of 4, a client edge of 2 and
// a caption of 19, the top is 25 and the other sides are 6 before scroll bars.
Insets FrameInsets(DWORD style, DWORD exStyle, bool scrollBars) {
  int b = FrameBorder(style, exStyle);
  if (exStyle & WS_EX_CLIENTEDGE) b += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) b += 1;
  Insets in{b, b, b, b};
  if ((style & WS_CAPTION) == WS_CAPTION) in.top += GetSystemMetrics(SM_CYCAPTION);
  if (scrollBars) {
    if (style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
  }
  return in;
}

// Asks the window procedure through WM_NCCALCSIZE, which gets the rectangle in the same
// coordinates as w.rect. The answer is stored relative to the window's corner.
void RecalcClient(Window& w) {
  WindowPtr keep = Find(w.handle);
  RECT r = w.rect;
  Call(keep, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  r = Offset(r, -w.rect.left, -w.rect.top);
  // The answer may lie outside the window or be inverted when the window is smaller than its
  // frame. In a window 5 high, a top of 25 becomes 5 and the bottom follows, leaving a client
  // height of 0.
  r.left = std::clamp<LONG>(r.left, 0, Width(w.rect));
  r.top = std::clamp<LONG>(r.top, 0, Height(w.rect));
  r.right = std::clamp<LONG>(r.right, r.left, Width(w.rect));
  r.bottom = std::clamp<LONG>(r.bottom, r.top, Height(w.rect));
  w.client = r;
}

namespace {

bool IsTopmost(HWND h) {
  WindowPtr w = Find(h);
  return w && (w->exStyle & WS_EX_TOPMOST);
}

// The front of the list is the top of the z-order. The handle is taken out first, so it never
// appears twice; an unknown after puts it in front.
void Place(std::vector<HWND>& list, HWND h, HWND after) {
  list.erase(std::remove(list.begin(), list.end(), h), list.end());
  if (after == HWND_BOTTOM) {
    list.push_back(h);
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    list.insert(list.begin(), h);
  } else {
    auto it = std::find(list.begin(), list.end(), after);
    // Directly below after: placing C after A in A, B, C gives A, C, B.
    list.insert(it == list.end() ? list.begin() : it + 1, h);
  }
}

// Gathers windows owned directly or through other owned windows. The search in out prevents
// duplicates and ends the recursion if owners form a ring.
void CollectOwned(HWND owner, std::vector<HWND>& out) {
  for (HWND h : S().topLevels) {
    WindowPtr w = Find(h);
    if (w && w->owner == owner && std::find(out.begin(), out.end(), h) == out.end()) {
      out.push_back(h);
      CollectOwned(h, out);
    }
  }
}

}  // namespace

// Moves a top-level window in the shared z-order and brings its owned windows along. It changes
// only the list and the topmost bit; raising the host's window is left to the callers.
void InsertTopLevel(HWND hwnd, HWND after) {
  auto& list = S().topLevels;
  WindowPtr w = Find(hwnd);
  if (!w) return;
  if (after == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
  Place(list, hwnd, after);
  // Topmost windows stay above the others; owned windows stay above their owner.
  std::stable_partition(list.begin(), list.end(), IsTopmost);
  std::vector<HWND> owned;
  CollectOwned(hwnd, owned);
  // Going backwards handles the deepest windows first. If A owns B and B owns C, the order A, B, C
  // turns into C, A, B and then C, B, A.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    auto pos = std::find(list.begin(), list.end(), hwnd);
    auto cur = std::find(list.begin(), list.end(), *it);
    // Owned windows already above it keep their place.
    if (cur > pos) {
      list.erase(cur);
      list.insert(std::find(list.begin(), list.end(), hwnd), *it);
    }
  }
  // Moving an owned window next to its owner can put a normal window among the topmost ones, so
  // the groups are separated again.
  std::stable_partition(list.begin(), list.end(), IsTopmost);
}

void RemoveTopLevel(HWND hwnd) {
  auto& list = S().topLevels;
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

void UpdateDriverGeometry(Window& w) {
  if (!w.driverId) return;
  Driver().SetGeometry(w.driverId, w.rect.left, w.rect.top, Width(w.rect), Height(w.rect));
  UpdateDriverDragArea(w);
}

// The area follows the caption's layout, so it needs renewing when the window's size or frame
// changes. The driver takes width and height instead of right and bottom.
void UpdateDriverDragArea(Window& w) {
  if (!w.driverId) return;
  RECT drag = CaptionDragRect(w);
  Driver().SetDragArea(w.driverId, {drag.left, drag.top, Width(drag), Height(drag)});
}

// The common path for moving, sizing, ordering, showing and hiding. Messages go out at several
// points and a handler may destroy the window, hence the repeated destroyed checks. fromHost marks
// a change that the host reported, which is not sent back to it.
void SetWindowPosInternal(const WindowPtr& w, HWND after, int x, int y, int cx, int cy, UINT flags,
                          bool fromHost) {
  if (!w || w->destroyed) return;
  WINDOWPOS wp{w->handle, after, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    // The ignored arguments are replaced by the current values, so the WM_WINDOWPOSCHANGING
    // handler sees a real position and size.
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = Width(w->rect);
    wp.cy = Height(w->rect);
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    Call(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (w->destroyed) return;
  }
  // The handler may have changed any field of wp, flags included, so from here on wp counts and
  // not the arguments.
  flags = wp.flags;
  wp.cx = std::max(0, wp.cx);
  wp.cy = std::max(0, wp.cy);
  // The old geometry is kept to tell what really changed, here and for the client flags at the
  // end.
  const RECT oldRect = w->rect;
  const POINT oldClientOrigin{oldRect.left + w->client.left, oldRect.top + w->client.top};
  const int oldClientW = Width(w->client), oldClientH = Height(w->client);
  const bool wasVisible = w->style & WS_VISIBLE;
  const bool moved = !(flags & SWP_NOMOVE) && (wp.x != oldRect.left || wp.y != oldRect.top);
  const bool sized = !(flags & SWP_NOSIZE) && (wp.cx != Width(oldRect) || wp.cy != Height(oldRect));
  const bool show = (flags & SWP_SHOWWINDOW) && !wasVisible;
  const bool hide = (flags & SWP_HIDEWINDOW) && wasVisible;
  const bool redraw = !(flags & SWP_NOREDRAW);
  const bool top = IsTopLevel(*w);

  if (!(flags & SWP_NOZORDER)) {
    if (top) {
      InsertTopLevel(w->handle, wp.hwndInsertAfter);
    } else if (WindowPtr p = Find(w->parent)) {
      Place(p->children, w->handle, wp.hwndInsertAfter);
      if (wasVisible && redraw) InvalidateAll(*w, true);
    }
  }
  // Has to come before rect changes, while the window still describes the area of the parent that
  // it uncovers.
  if (!top && wasVisible && redraw && (moved || sized || hide)) InvalidateParentArea(*w);

  w->rect = {wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  // The client area is stored relative to the window, so a plain move does not affect it.
  if (sized || (flags & SWP_FRAMECHANGED)) RecalcClient(*w);
  if (w->destroyed) return;
  if (top && sized && w->surface) w->surface->Resize(wp.cx, wp.cy, 0xC0C0C0);
  if (show) w->style |= WS_VISIBLE;
  if (hide) w->style &= ~WS_VISIBLE;

  if (top && show) EnsureHostWindow(*w);
  if (top && w->driverId) {
    if ((moved || sized || (flags & SWP_FRAMECHANGED)) && !fromHost) {
      UpdateDriverGeometry(*w);
      // Sizing a window raises it on some hosts.
      if (sized && wasVisible) RestackHostAbove(*w);
    }
    if (show) {
      SetHostOwner(*w);
      Driver().Show(w->driverId, true);
    }
    if (hide) Driver().Show(w->driverId, false);
  }
  // A moved child has to be drawn again at its new place in the top-level window; a moved
  // top-level window keeps its picture.
  if ((w->style & WS_VISIBLE) && redraw &&
      (sized || show || (flags & SWP_FRAMECHANGED) || (!top && moved)))
    InvalidateAll(*w, true);
  if (top && show && redraw) {
    EraseNow(w);
    PresentDirty();
  }
  if (top && sized) MarkDirty(*w);

  if (hide) {
    // The visible bit is already cleared, so CanActivate rejects this window while a successor is
    // sought.
    if (S().active == w->handle) ActivateNext(w->handle);
    if (S().focus && (S().focus == w->handle || IsChild(w->handle, S().focus))) {
      Window* t = TopOf(w.get());
      // When a child is hidden, the focus goes to its top-level window if that is shown; a hidden
      // top-level window leaves no focus.
      SetFocus(t != w.get() && IsShown(*t) ? t->handle : nullptr);
    }
    if (S().capture && (S().capture == w->handle || IsChild(w->handle, S().capture))) ReleaseCapture();
  }
  // Activation waits until the window is visible and has its host window, which SetActiveWindow
  // needs in order to raise it.
  if (top && show && !(flags & SWP_NOACTIVATE)) SetActiveWindow(w->handle);
  if (w->destroyed) return;

  const POINT newClientOrigin{w->rect.left + w->client.left, w->rect.top + w->client.top};
  // Dragging only the right or bottom edge leaves the client's origin alone, so this flag is set
  // and WindowPosChangedDefault sends WM_SIZE without WM_MOVE.
  if (newClientOrigin.x == oldClientOrigin.x && newClientOrigin.y == oldClientOrigin.y) flags |= kNoClientMove;
  if (Width(w->client) == oldClientW && Height(w->client) == oldClientH) flags |= kNoClientSize;
  wp.flags = flags;
  Call(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
}

// Turns the change into WM_MOVE and WM_SIZE, in that order. It reports the window's current client
// area, not the values in wp.
void WindowPosChangedDefault(HWND hwnd, const WINDOWPOS& wp) {
  WindowPtr w = Find(hwnd);
  if (!w) return;
  if (!(wp.flags & kNoClientMove))
    Call(w, WM_MOVE, 0,
         MAKELPARAM(static_cast<WORD>(w->rect.left + w->client.left), static_cast<WORD>(w->rect.top + w->client.top)));
  // The WM_MOVE handler may have destroyed the window.
  if (!(wp.flags & kNoClientSize) && !w->destroyed) {
    WPARAM kind = (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Call(w, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(Width(w->client)), static_cast<WORD>(Height(w->client))));
  }
}

namespace {

// Searches the children from the front and goes deeper only where a child answers HTCLIENT. Hidden
// and disabled children are passed over, so the point falls to what lies behind them or to the
// parent.
void Descend(const WindowPtr& parent, POINT screen, HitResult& result) {
  POINT o = ClientScreenOrigin(*parent);
  POINT local{screen.x - o.x, screen.y - o.y};
  for (auto& child : Snapshot(parent->children)) {
    if (!(child->style & WS_VISIBLE) || (child->style & WS_DISABLED) || child->destroyed) continue;
    if (!Contains(child->rect, local)) continue;
    LRESULT hit = Call(child, WM_NCHITTEST, 0,
                       MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    // The child lets the point through to the sibling behind it.
    if (hit == HTTRANSPARENT) continue;
    // Stands as the answer unless a deeper child replaces it in the recursive call.
    result = {child, hit};
    if (hit == HTCLIENT) Descend(child, screen, result);
    return;
  }
}

}  // namespace

// Asks the windows under the point through WM_NCHITTEST, front to back, so a window procedure can
// change the outcome. onlyTop limits the search to one top-level window. An empty result means
// none took the point.
HitResult HitTestScreen(POINT screen, Window* onlyTop) {
  std::vector<WindowPtr> tops;
  if (onlyTop)
    tops.push_back(Find(onlyTop->handle));
  else
    tops = Snapshot(S().topLevels);
  for (auto& top : tops) {
    if (!top || !IsShown(*top) || (top->style & WS_MINIMIZE)) continue;
    RECT r = top->rect;
    if (!Contains(r, screen)) continue;
    LRESULT hit = Call(top, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    if (hit == HTTRANSPARENT) continue;
    HitResult result{top, hit};
    if (hit == HTCLIENT) Descend(top, screen, result);
    return result;
  }
  return {};
}

}  // namespace w9x::win32::wm

using namespace w9x::win32::wm;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowPtr w = Find(hwnd);
  if (!w || w->destroyed || w == S().desktop) return FALSE;
  SetWindowPosInternal(w, insertAfter, x, y, cx, cy, flags, false);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  if (!w) return FALSE;
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (IsTopLevel(*w) && (w->style & WS_VISIBLE)) SetActiveWindow(hwnd);
  return TRUE;
}

// Returns whether the window was visible before, not whether the command succeeded.
BOOL ShowWindow(HWND hwnd, int cmd) {
  WindowPtr w = Find(hwnd);
  if (!w || w->destroyed || w == S().desktop) return FALSE;
  const bool wasVisible = w->style & WS_VISIBLE;
  const bool top = IsTopLevel(*w);
  auto sendSize = [&](WPARAM kind) {
    Call(w, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(Width(w->client)), static_cast<WORD>(Height(w->client))));
  };
  auto show = [&](bool activate) {
    if (!(w->style & WS_VISIBLE)) {
      Call(w, WM_SHOWWINDOW, TRUE, 0);
      if (w->destroyed) return;
      // Shown without activation, whatever the command; the activate argument decides about that
      // afterwards.
      SetWindowPosInternal(w, nullptr, 0, 0, 0, 0,
                           SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, false);
    }
    if (activate && top && !w->destroyed) SetActiveWindow(hwnd);
  };
  auto restore = [&]() {
    if (w->style & WS_MINIMIZE) {
      w->style &= ~WS_MINIMIZE;
      if (w->driverId) Driver().Restore(w->driverId);
      sendSize(SIZE_RESTORED);
    }
    if ((w->style & WS_MAXIMIZE) && !w->destroyed) {
      // Cleared before the resize, so that the WM_SIZE it leads to reports SIZE_RESTORED.
      w->style &= ~WS_MAXIMIZE;
      RECT r = w->restoreRect;
      SetWindowPosInternal(w, nullptr, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE, false);
    }
  };
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      Call(w, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPosInternal(w, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, false);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      // The window is shown first even though it is about to be minimised; only SW_SHOWMINIMIZED
      // activates it.
      show(cmd == SW_SHOWMINIMIZED);
      if (w->destroyed || !top || (w->style & WS_MINIMIZE)) break;
      // Marked minimised on a host that cannot minimise it, the window would stay on the
      // screen and take no input.
      if (w->driverId && !Driver().Minimize(w->driverId)) break;
      w->style |= WS_MINIMIZE;
      sendSize(SIZE_MINIMIZED);
      // The other two commands pass activation on. The minimised bit is set by now, and
      // SW_SHOWMINIMIZED keeps the window active.
      if (cmd != SW_SHOWMINIMIZED && S().active == hwnd) ActivateNext(hwnd);
      break;
    case SW_SHOWMAXIMIZED:
      if (top && !(w->style & WS_MAXIMIZE)) {
        if (w->style & WS_MINIMIZE) restore();
        // Saved before the window grows, since restore() takes its size from here.
        w->restoreRect = w->rect;
        // Set before the resize, so that WindowPosChangedDefault reports SIZE_MAXIMIZED.
        w->style |= WS_MAXIMIZE;
        SetWindowPosInternal(w, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, false);
      }
      show(true);
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      restore();
      show(true);
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
      show(false);
      break;
    default:
      show(true);
      break;
  }
  return wasVisible ? TRUE : FALSE;
}

// Takes the ancestors into account: a child with its own visible bit set is not visible inside a
// hidden parent.
BOOL IsWindowVisible(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  return w && IsShown(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

// Gives screen coordinates for children too, although their stored rect is relative to the parent.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  WindowPtr w = Find(hwnd);
  if (!w || !rect) return FALSE;
  POINT o = WindowScreenOrigin(*w);
  *rect = {o.x, o.y, o.x + Width(w->rect), o.y + Height(w->rect)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  WindowPtr w = Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = ClientBounds(*w);
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
  WindowPtr w = Find(hwnd);
  if (!w || !pt) return FALSE;
  POINT o = ClientScreenOrigin(*w);
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
  WindowPtr w = Find(hwnd);
  if (!w || !pt) return FALSE;
  POINT o = ClientScreenOrigin(*w);
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}

// A null window stands for the screen. From a client area at (104, 73) to the screen, each point
// moves by (104, 73). An unknown window returns 0 and leaves the points alone, but 0 is also the
// result when both origins coincide.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from) {
    WindowPtr w = Find(from);
    if (!w) return 0;
    a = ClientScreenOrigin(*w);
  }
  if (to) {
    WindowPtr w = Find(to);
    if (!w) return 0;
    b = ClientScreenOrigin(*w);
  }
  int dx = a.x - b.x, dy = a.y - b.y;
  // Without points the offset is still worked out and returned.
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// Grows a wanted client rectangle to the window around it. With insets of 25 at the top and 6
// elsewhere, {0, 0, 200, 100} becomes {-6, -25, 206, 106}. The menu argument is ignored and scroll
// bars are not counted.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  Insets in = FrameInsets(style, exStyle, false);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

HWND WindowFromPoint(POINT screenPt) {
  HitResult r = HitTestScreen(screenPt, nullptr);
  return r.window ? r.window->handle : nullptr;
}

// Looks only at direct children and sends no hit test messages. Unlike HitTestScreen, it also
// finds hidden and disabled children.
HWND ChildWindowFromPoint(HWND parent, POINT clientPt) {
  WindowPtr w = Find(parent);
  if (!w) return nullptr;
  // The second rectangle is the whole window seen from its client origin, so a point on the frame
  // is accepted as well and can return the parent.
  if (!Contains(ClientBounds(*w), clientPt) && !Contains(Offset(w->rect, -w->rect.left - w->client.left,
                                                                  -w->rect.top - w->client.top), clientPt))
    return nullptr;
  for (HWND h : w->children) {
    WindowPtr c = Find(h);
    if (c && !c->destroyed && Contains(c->rect, clientPt)) return h;
  }
  return parent;
}
