// Invalid regions, WM_PAINT, device contexts on the window surfaces, and presenting the
// surfaces to the driver.
//
// A child draws into its top-level window's surface, and a device context can only be cut
// to one rectangle, so painting goes back to front: whatever invalidates part of a window
// also invalidates the children over that part, and a parent paints before its children.

#include <algorithm>
#include <map>

#include "win32/wm/GdiSeam.h"
#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

// The device contexts handed out, with the top-level window whose surface they draw on.
std::map<HDC, HWND>& OpenDCs() {
  static std::map<HDC, HWND> dcs;
  return dcs;
}

// Stands in for a surface when a device context for the desktop is asked for; MakeDC pairs it with
// an empty clip, so drawing there has no effect.
w9x::display::Surface& ScreenSurface() {
  static w9x::display::Surface s(1, 1);
  return s;
}

// Takes client coordinates and keeps one bounding box, not a true region: (0,0,10,10) joined with
// (50,50,60,60) becomes (0,0,60,60). An erase request sticks until an erase or a full validation
// clears it; a later call without erase does not cancel it.
void AddUpdate(Window& w, RECT r, bool erase) {
  r = Intersect(r, ClientBounds(w));
  if (Empty(r)) return;
  w.update = w.hasUpdate ? Union(w.update, r) : r;
  w.hasUpdate = true;
  if (erase) w.eraseNeeded = true;
}

// Finds the next window due a WM_PAINT, parent before children, and paints overdue frames on the
// way. A hidden window, or one with redraw off, hides its whole subtree from the search. The
// filter admits that window and its descendants, but the walk still passes through the others to
// reach them.
WindowPtr Search(const WindowPtr& w, HWND filter) {
  if (!(w->style & WS_VISIBLE) || !w->redraw || w->destroyed) return nullptr;
  if (w->frameNeeded) {
    NcPaint(w);
    // The WM_NCPAINT handler is program code and may have destroyed the window.
    if (w->destroyed) return nullptr;
  }
  if (w->hasUpdate && (!filter || filter == w->handle || IsChild(filter, w->handle))) return w;
  // The list runs from the top of the stack down; a lower sibling paints first, so that one
  // lying over it is not painted over.
  const auto children = Snapshot(w->children);
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (WindowPtr found = Search(*it, filter)) return found;
  return nullptr;
}

// Applies the tests of Search without its side effects: no frame is painted and no message sent,
// so it can be asked at any time.
bool Pending(const Window& w) {
  if (!(w.style & WS_VISIBLE) || !w.redraw || w.destroyed) return false;
  if (w.hasUpdate || w.frameNeeded) return true;
  for (HWND h : w.children)
    if (WindowPtr c = Find(h); c && Pending(*c)) return true;
  return false;
}

// Takes a client rectangle out of the update box, or everything when it is null. With a box of
// (0,0,100,100), validating (0,0,100,30) leaves (0,30,100,100), while validating (10,10,50,50)
// changes nothing. What cannot be expressed stays invalid, so too much may be repainted but not
// too little.
void Validate(Window& w, const RECT* rect) {
  if (!w.hasUpdate) return;
  if (!rect) {
    w.hasUpdate = false;
    w.eraseNeeded = false;
    return;
  }
  RECT& u = w.update;
  const RECT& v = *rect;
  // A bounding rectangle shrinks only by a band that spans it.
  if (v.left <= u.left && v.right >= u.right) {
    if (v.top <= u.top && v.bottom >= u.bottom) {
      w.hasUpdate = false;
      w.eraseNeeded = false;
    } else if (v.top <= u.top && v.bottom > u.top) {
      u.top = v.bottom;
    } else if (v.bottom >= u.bottom && v.top < u.bottom) {
      u.bottom = v.top;
    }
  } else if (v.top <= u.top && v.bottom >= u.bottom) {
    if (v.left <= u.left && v.right > u.left)
      u.left = v.right;
    else if (v.right >= u.right && v.left < u.right)
      u.right = v.left;
  }
}

void ForEachTop(void (*action)(Window&)) {
  for (auto& w : Snapshot(S().topLevels)) action(*w);
}

// Whatever paints part of a window paints over the children there (its device context cannot
// leave them out), so they are painted again after it.
void InvalidateChildrenUnder(Window& w, const RECT& r) {
  for (auto& child : Snapshot(w.children)) {
    if (!(child->style & WS_VISIBLE)) continue;
    RECT over = Intersect(r, child->rect);
    if (Empty(over)) continue;
    // The child's rectangle is relative to the parent's client area and its client rectangle to
    // its own corner, so both offsets come off. For a child at (20,20,80,80) whose client area
    // starts at (2,2), a fully covered child gives (-2,-2,58,58).
    RECT inChild = Offset(over, -child->rect.left - child->client.left, -child->rect.top - child->client.top);
    RECT clientPart = Intersect(inChild, ClientBounds(*child));
    // If clipping to the client area lost anything, the rectangle also touched the border, which
    // WM_PAINT does not redraw.
    if (Width(clientPart) != Width(inChild) || Height(clientPart) != Height(inChild)) child->frameNeeded = true;
    Invalidate(*child, &inChild, true, true);
  }
}

}  // namespace

void Invalidate(Window& w, const RECT* rect, bool erase, bool children) {
  RECT r = rect ? *rect : ClientBounds(w);
  AddUpdate(w, r, erase);
  if (children) InvalidateChildrenUnder(w, r);
}

// Reaches the whole visible subtree, frames included. Invalidate is told to leave the children
// alone because the loop marks each of them in full.
void InvalidateAll(Window& w, bool erase) {
  w.frameNeeded = true;
  Invalidate(w, nullptr, erase, false);
  for (auto& child : Snapshot(w.children))
    if (child->style & WS_VISIBLE) InvalidateAll(*child, true);
}

void InvalidateParentArea(Window& w) {
  if (!(w.style & WS_CHILD)) return;
  WindowPtr p = Find(w.parent);
  if (!p) return;
  RECT r = w.rect;
  bool wasVisible = w.style & WS_VISIBLE;
  w.style &= ~WS_VISIBLE;  // what lay under the window is what shows now
  // With the visible flag off, the walk over the parent's children skips this window but still
  // reaches siblings under it.
  Invalidate(*p, &r, true, true);
  if (wasVisible) w.style |= WS_VISIBLE;
}

WindowPtr FindPaintTarget(HWND filter) {
  for (auto& top : Snapshot(S().topLevels))
    if (WindowPtr found = Search(top, filter)) return found;
  return nullptr;
}

bool AnyPaintPending() {
  for (HWND h : S().topLevels)
    if (WindowPtr w = Find(h); w && Pending(*w)) return true;
  return false;
}

void NcPaint(const WindowPtr& w) {
  // Cleared before the call, so a frame request made by the handler survives it.
  w->frameNeeded = false;
  Call(w, WM_NCPAINT, 1, 0);
}

// Paints synchronously, without the queue: frame, then client area, then children if asked. Each
// step checks for destruction, since any handler may end the window.
void PaintNow(const WindowPtr& w, bool children) {
  if (!w || !IsPaintable(*w)) return;
  if (w->frameNeeded) NcPaint(w);
  if (w->hasUpdate && !w->destroyed) {
    w->beganPaint = false;
    Call(w, WM_PAINT, 0, 0);
    // A handler that never called BeginPaint would leave the area invalid and be sent WM_PAINT for
    // it again and again.
    if (!w->beganPaint) Validate(*w, nullptr);
  }
  if (children && !w->destroyed) PaintChildrenNow(*w);
}

void PaintChildrenNow(Window& w) {
  // Bottom sibling first, as the queue hands them out: one lying over another stays on top.
  const auto children = Snapshot(w.children);
  for (auto it = children.rbegin(); it != children.rend(); ++it) PaintNow(*it, true);
}

// Erases ahead of WM_PAINT. The update box stays, so the paint still comes, but BeginPaint then
// finds no erase left to do.
void EraseUpdate(const WindowPtr& w) {
  if (!w->hasUpdate || !w->eraseNeeded) return;
  w->eraseNeeded = false;
  if (HDC dc = MakeDC(*w, false)) {
    POINT o = OriginInTop(*w);
    w9x::win32::gdi::SetSurfaceDCClip(dc, Offset(w->update, o.x + w->client.left, o.y + w->client.top));
    Call(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(w->handle, dc);
  }
}

void EraseNow(const WindowPtr& w) {
  if (!IsPaintable(*w)) return;
  if (w->frameNeeded) NcPaint(w);
  if (w->destroyed) return;
  EraseUpdate(w);
  const auto children = Snapshot(w->children);
  for (auto it = children.rbegin(); it != children.rend() && !w->destroyed; ++it) EraseNow(*it);
}

void MarkDirty(Window& w) {
  Window* top = TopOf(&w);
  if (top) top->surfaceDirty = true;
}

void PresentDirty() {
  S().lastPresent = Clock::now();
  CaretAfterDraw();
  for (auto& w : Snapshot(S().topLevels)) {
    if (!w->surfaceDirty || !w->surface) continue;
    w->surfaceDirty = false;
    if (w->driverId && IsShown(*w)) Driver().Present(w->driverId, *w->surface);
  }
}

bool HasOpenDC(const Window& top) {
  for (auto& [dc, owner] : OpenDCs())
    if (owner == top.handle) return true;
  return false;
}

// Gives a context on the top-level window's surface, with its origin at the window's corner if
// whole is set, otherwise at its client area. A window that cannot be painted still gets a
// context, with an empty clip. Each one must go back through ReleaseDC.
HDC MakeDC(Window& w, bool whole) {
  if (&w == S().desktop.get()) {
    HDC dc = w9x::win32::gdi::CreateSurfaceDC(&ScreenSurface(), {0, 0}, {0, 0, 0, 0});
    if (dc) OpenDCs()[dc] = nullptr;
    return dc;
  }
  Window* top = TopOf(&w);
  if (!top || !top->surface) return nullptr;
  CaretBeforeDraw(*top);
  POINT origin = OriginInTop(w);
  if (!whole) {
    origin.x += w.client.left;
    origin.y += w.client.top;
  }
  RECT clip = IsPaintable(w) ? VisibleInTop(w, whole) : RECT{0, 0, 0, 0};
  HDC dc = w9x::win32::gdi::CreateSurfaceDC(top->surface.get(), origin, clip);
  if (!dc) return nullptr;
  OpenDCs()[dc] = top->handle;
  // ReleaseDC sets this again, because a present while the context is held clears the flag before
  // the last drawing.
  top->surfaceDirty = true;
  return dc;
}

}  // namespace w9x::win32::wm

using namespace w9x::win32::wm;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    ForEachTop([](Window& w) { InvalidateAll(w, true); });
    return TRUE;
  }
  WindowPtr w = Find(hwnd);
  if (!w) return FALSE;
  Invalidate(*w, rect, erase, true);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  if (!hwnd) {
    ForEachTop([](Window& w) { InvalidateAll(w, true); });
    return TRUE;
  }
  WindowPtr w = Find(hwnd);
  if (!w) return FALSE;
  Validate(*w, rect);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  WindowPtr w = Find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  // The erase handler may validate or invalidate, so the result is read afterwards, while the
  // rectangle shows the state before.
  if (erase) EraseUpdate(w);
  return w->hasUpdate ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  if (!w) return FALSE;
  PaintNow(w, true);
  PresentDirty();
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  std::vector<WindowPtr> targets;
  if (!hwnd) {
    targets = Snapshot(S().topLevels);
  } else if (WindowPtr w = Find(hwnd)) {
    targets.push_back(w);
  } else {
    return FALSE;
  }
  RECT box{};
  const RECT* area = rect;
  if (!area && region && GetRgnBox(region, &box) != NULLREGION) area = &box;
  // Children are included unless RDW_NOCHILDREN is given, and RDW_ALLCHILDREN overrides that.
  const bool children = (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN);
  for (auto& w : targets) {
    if (flags & RDW_INVALIDATE) {
      if (flags & RDW_FRAME) w->frameNeeded = true;
      Invalidate(*w, area, (flags & RDW_ERASE) != 0, children);
      if (flags & RDW_ALLCHILDREN)
        for (auto& child : Snapshot(w->children)) RedrawWindow(child->handle, nullptr, nullptr, flags);
    }
    if (flags & RDW_VALIDATE) {
      Validate(*w, area);
      if (flags & RDW_NOFRAME) w->frameNeeded = false;
    }
    // Comes after the invalidation and before the painting, so it wins over RDW_ERASE in the same
    // call.
    if (flags & RDW_NOERASE) w->eraseNeeded = false;
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(w, children);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PresentDirty();
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  WindowPtr w = Find(hwnd);
  if (!w || !ps) return nullptr;
  w->beganPaint = true;
  if (w->frameNeeded) NcPaint(w);
  RECT r = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  bool erase = w->eraseNeeded && w->hasUpdate;
  // The update box is emptied before the erase message goes out, so anything invalidated from here
  // on earns a WM_PAINT of its own.
  w->hasUpdate = false;
  w->eraseNeeded = false;
  // A child painted ahead of its parent (UpdateWindow on the child alone) would otherwise be
  // covered now and stay covered.
  if (!Empty(r)) InvalidateChildrenUnder(*w, r);
  *ps = PAINTSTRUCT{};
  ps->rcPaint = r;
  HDC dc = MakeDC(*w, false);
  ps->hdc = dc;
  if (!dc) return nullptr;
  POINT o = OriginInTop(*w);
  RECT inSurface = Empty(r) ? RECT{0, 0, 0, 0} : Offset(r, o.x + w->client.left, o.y + w->client.top);
  w9x::win32::gdi::SetSurfaceDCClip(dc, inSurface);
  // A handler that returns 0 did not erase, and fErase then tells the program to do it.
  if (erase) ps->fErase = Call(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

// Only the context is left to release, as BeginPaint already validated the area.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps || !ps->hdc) return TRUE;
  ReleaseDC(hwnd, ps->hdc);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  WindowPtr w = hwnd ? Find(hwnd) : S().desktop;
  return w ? MakeDC(*w, false) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
  WindowPtr w = hwnd ? Find(hwnd) : S().desktop;
  return w ? MakeDC(*w, true) : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
  auto& dcs = OpenDCs();
  auto it = dcs.find(dc);
  if (it == dcs.end()) return 0;
  if (WindowPtr top = Find(it->second)) top->surfaceDirty = true;
  dcs.erase(it);
  w9x::win32::gdi::DeleteSurfaceDC(dc);
  return 1;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT*) {
  WindowPtr w = Find(hwnd);
  if (!w) return FALSE;
  // The picture is redrawn rather than moved: simpler, and as right.
  if (!scrollRect) {
    for (auto& child : Snapshot(w->children)) child->rect = Offset(child->rect, dx, dy);
  }
  // Without a scroll rectangle this covers the whole client area, and so both the old and the new
  // places of the children just moved.
  Invalidate(*w, scrollRect, true, true);
  return TRUE;
}
