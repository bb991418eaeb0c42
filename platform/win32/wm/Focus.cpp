// Keyboard focus, activation of top-level windows, mouse capture and enabling.

#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

// False for a null hwnd, so callers can pass the focus or capture handle without checking it
// first. The ancestor itself counts as within.
bool Within(HWND ancestor, HWND hwnd) { return hwnd && (hwnd == ancestor || IsChild(ancestor, hwnd)); }

// The test for a successor in ActivateNext. SetActiveWindow does not apply it, so a caller can
// still activate a disabled or minimised window by name.
bool CanActivate(const Window& w) {
  return IsTopLevel(w) && !w.destroyed && (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED) &&
         !(w.style & WS_MINIMIZE);
}

}  // namespace

// Tries the owner of the leaving window first, then the other top-level windows from the front of
// the z-order back, and settles for no active window if none qualifies. The leaving window may
// still pass CanActivate, so the loop skips it by handle.
void ActivateNext(HWND leaving) {
  WindowPtr w = Find(leaving);
  if (w && w->owner) {
    WindowPtr owner = Find(w->owner);
    if (owner && CanActivate(*owner)) {
      SetActiveWindow(owner->handle);
      return;
    }
  }
  for (auto& other : Snapshot(S().topLevels)) {
    if (other->handle != leaving && CanActivate(*other)) {
      SetActiveWindow(other->handle);
      return;
    }
  }
  SetActiveWindow(nullptr);
}

// Drops the shared input state that points at this window or at a descendant. The release, focus
// and activation calls send messages, so window procedures run in the middle of it.
void ForgetWindow(Window& w) {
  State& s = S();
  if (Within(w.handle, s.capture)) ReleaseCapture();
  if (s.tracking.hwnd && Within(w.handle, s.tracking.hwnd)) {
    // The timer id lives in the tracking record, so the timer has to go before the record is
    // cleared.
    if (s.tracking.repeatTimer) RemoveTimer(nullptr, s.tracking.repeatTimer);
    s.tracking = {};
  }
  if (Within(w.handle, s.focus)) {
    // A child hands the focus to its parent; a top-level window leaves it empty.
    WindowPtr parent = (w.style & WS_CHILD) ? Find(w.parent) : nullptr;
    SetFocus(parent && !parent->destroyed ? parent->handle : nullptr);
  }
  if (s.active == w.handle) ActivateNext(w.handle);
  // Handlers run during ActivateNext and may have activated this window again; its handle must not
  // stay behind.
  if (s.active == w.handle) s.active = nullptr;
  if (Within(w.handle, s.lastClick.hwnd)) s.lastClick.hwnd = nullptr;
}

}  // namespace w9x::win32::wm

using namespace w9x::win32::wm;

// Activates the window's top level first, then moves the focus. Null clears the focus; the
// desktop, an unknown or a destroyed window gives null and changes nothing.
HWND SetFocus(HWND hwnd) {
  State& s = S();
  WindowPtr w;
  if (hwnd) {
    w = Find(hwnd);
    if (!w || w->destroyed || w == s.desktop) return nullptr;
    Window* top = TopOf(w.get());
    if (top->handle != s.active) {
      SetActiveWindow(top->handle);
      if (w->destroyed) return nullptr;
    }
  }
  // Read only after the activation, because SetActiveWindow may already have given the focus to
  // the top-level window. That window is then the one to get WM_KILLFOCUS.
  HWND old = s.focus;
  if (old == hwnd) return old;
  s.focus = hwnd;
  if (WindowPtr o = Find(old)) Call(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have destroyed the window or moved the focus on; then WM_SETFOCUS
  // would be untrue.
  if (w && !w->destroyed && s.focus == hwnd) Call(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return S().focus; }

HWND GetActiveWindow() { return S().active; }

// A child stands for its top-level window. The old window is told first, then the new handle is
// stored, the window is raised, told, and given the focus if it holds none inside it.
HWND SetActiveWindow(HWND hwnd) {
  State& s = S();
  WindowPtr w;
  if (hwnd) {
    w = Find(hwnd);
    if (!w || w->destroyed) return nullptr;
    w = Find(TopOf(w.get())->handle);
    if (!w || !IsTopLevel(*w)) return nullptr;
  }
  HWND old = s.active;
  HWND next = w ? w->handle : nullptr;
  // Also ends the recursion with SetFocus: by the time this function calls it, the active handle
  // already matches.
  if (old == next) return old;
  WindowPtr o = Find(old);
  if (o && !o->destroyed) {
    Call(o, WM_NCACTIVATE, FALSE, 0);
    Call(o, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(WA_INACTIVE), (o->style & WS_MINIMIZE) ? 1 : 0),
         reinterpret_cast<LPARAM>(next));
  }
  s.active = next;
  if (!w) {
    // WM_ACTIVATEAPP goes out only when activation changes between none and some, not when it
    // passes from one window to another.
    for (auto& t : Snapshot(s.topLevels)) Call(t, WM_ACTIVATEAPP, FALSE, 0);
    SetFocus(nullptr);
    return old;
  }
  if (!old)
    for (auto& t : Snapshot(s.topLevels)) Call(t, WM_ACTIVATEAPP, TRUE, 0);
  // The handlers called above may have destroyed the window or activated another; raising it now
  // would undo their choice.
  if (w->destroyed || s.active != next) return old;
  InsertTopLevel(next, HWND_TOP);
  if (w->driverId && (w->style & WS_VISIBLE)) {
    Driver().Raise(w->driverId);
    RestackHostAbove(*w);  // its owned windows stay above it
  }
  Call(w, WM_NCACTIVATE, TRUE, 0);
  Call(w, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(WA_ACTIVE), (w->style & WS_MINIMIZE) ? 1 : 0),
       reinterpret_cast<LPARAM>(old));
  // A window procedure that keeps WM_ACTIVATE to itself still gets the keyboard.
  if (!w->destroyed && s.active == next && !Within(next, s.focus)) SetFocus(next);
  return old;
}

HWND GetForegroundWindow() { return S().active; }

BOOL SetForegroundWindow(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  if (!w) return FALSE;
  SetActiveWindow(hwnd);
  Window* top = TopOf(w.get());
  // SetActiveWindow returns early for a window that is already active, so the raise is repeated
  // here for that case.
  if (top->driverId && (top->style & WS_VISIBLE)) {
    Driver().Raise(top->driverId);
    RestackHostAbove(*top);
  }
  return TRUE;
}

HWND SetCapture(HWND hwnd) {
  State& s = S();
  WindowPtr w = Find(hwnd);
  if (!w || w->destroyed) return nullptr;
  HWND old = s.capture;
  // Stored before the old holder is told, so its handler already sees the new capture.
  s.capture = hwnd;
  if (old && old != hwnd)
    if (WindowPtr o = Find(old)) Call(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  State& s = S();
  HWND old = s.capture;
  if (!old) return TRUE;
  // Cleared before the message, so a handler that calls ReleaseCapture again finds nothing to
  // release and does not recurse.
  s.capture = nullptr;
  if (WindowPtr o = Find(old)) Call(o, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return S().capture; }

// Returns whether the window was disabled before, not whether the call worked. Messages go out
// only on a real change.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowPtr w = Find(hwnd);
  if (!w || w->destroyed) return FALSE;
  bool wasDisabled = w->style & WS_DISABLED;
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    Call(w, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    w->style |= WS_DISABLED;
    // Focus and capture leave the window and its children before it hears WM_CANCELMODE and
    // WM_ENABLE.
    if (Within(hwnd, S().focus)) SetFocus(nullptr);
    if (Within(hwnd, S().capture)) ReleaseCapture();
    Call(w, WM_CANCELMODE, 0, 0);
    Call(w, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}
