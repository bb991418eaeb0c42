// Creating and destroying windows, the window tree, window words and texts.

#include <strings.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "base/Cp1252.h"
#include "win32/wm/Wm.h"

namespace w9x::win32::wm {

// Creates, links, re-parents, destroys and looks up windows, and reads and sets their words and
// texts. The tree is held as handles, in each parent's children list and in S().topLevels, and the
// WS_CHILD bit says which of the two a window belongs to. Messages go to window procedures through
// Call, and such a procedure may destroy windows or change the lists, so loops that run foreign
// code walk a Snapshot and code after a Call tests the destroyed flag again. Destruction takes two
// passes: SendDestroy flags and notifies from the top down, then FinishDestroy releases from the
// bottom up.
WindowPtr Find(HWND hwnd) {
  if (!hwnd) return nullptr;
  // A window stays reachable through WM_DESTROY and WM_NCDESTROY, as in Win32.
  return S().handles.Find(hwnd);
}

// Climbs the parent handles until a window without WS_CHILD; a child whose parent no longer
// resolves is returned itself. The result is a plain pointer that keeps nothing alive, so it must
// not be held across a call that can destroy the window.
Window* TopOf(Window* w) {
  while (w && (w->style & WS_CHILD)) {
    WindowPtr p = S().handles.Find(w->parent);
    if (!p) break;
    w = p.get();
  }
  return w;
}

bool IsTopLevel(const Window& w) { return !(w.style & WS_CHILD) && &w != S().desktop.get(); }

LRESULT Call(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!w) return 0;
  WindowPtr keep = w;  // the window may be destroyed inside its procedure
  if (!keep->proc) return DefWindowProcA(keep->handle, msg, wParam, lParam);
  return keep->proc(keep->handle, msg, wParam, lParam);
}

// Resolves the handles before any callback runs, so the caller can loop while the original list
// changes. Handles that no longer resolve are dropped, but a window already flagged destroyed may
// still be in the result, so callers test the flag where it matters.
std::vector<WindowPtr> Snapshot(const std::vector<HWND>& handles) {
  std::vector<WindowPtr> out;
  out.reserve(handles.size());
  for (HWND h : handles)
    if (WindowPtr w = Find(h)) out.push_back(w);
  return out;
}

std::string TitleUtf8(const Window& w) { return rtl::Cp1252ToUtf8(w.text); }

// WS_CAPTION contains WS_DLGFRAME, so a pop-up with a caption fails the test too, while one with a
// plain WS_BORDER can still pass.
bool IsNoActivatePopup(const Window& w) {
  return (w.style & WS_POPUP) && !(w.style & (WS_CHILD | WS_DLGFRAME | WS_THICKFRAME)) &&
         (w.exStyle & WS_EX_TOOLWINDOW);
}

std::uint32_t CreateHostWindow(const Window& w) {
  return Driver().CreateWindow(TitleUtf8(w), w.rect.left, w.rect.top, Width(w.rect), Height(w.rect),
                               IsNoActivatePopup(w));
}

// Calling it again does no harm: a driverId other than 0 means the host window exists. Children
// and windows being destroyed never get one here.
void EnsureHostWindow(Window& w) {
  if (w.driverId || !IsTopLevel(w) || w.destroyed) return;
  w.driverId = CreateHostWindow(w);
  UpdateDriverGeometry(w);
}

namespace {

// The low word of wParam carries the event and the high word the child's id, so only the lower 16
// bits of the id reach the parent.
void NotifyParent(Window& child, UINT event) {
  if (!(child.style & WS_CHILD) || (child.exStyle & WS_EX_NOPARENTNOTIFY)) return;
  if (WindowPtr parent = Find(child.parent))
    Call(parent, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(child.id)),
         reinterpret_cast<LPARAM>(child.handle));
}

// The WS_CHILD bit picks the list to search, so the bit must not change while the window is still
// linked in its old place.
void Unlink(Window& w) {
  if (w.style & WS_CHILD) {
    if (WindowPtr parent = S().handles.Find(w.parent)) {
      auto& list = parent->children;
      list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
    }
  } else {
    RemoveTopLevel(w.handle);
  }
}

// The second half of destruction: children first, then the window itself.
void FinishDestroy(const WindowPtr& w) {
  // Each child erases itself from w->children through Unlink, which would upset a loop over the
  // list itself.
  for (auto& child : Snapshot(w->children)) FinishDestroy(child);
  Call(w, WM_NCDESTROY, 0, 0);
  KillWindowTimers(w->handle);
  CaretWindowGone(w->handle);
  Unlink(*w);
  if (w->driverId) Driver().DestroyWindow(w->driverId);
  w->driverId = 0;
  // The slot goes last: WM_NCDESTROY and the clean-up above still need the handle to resolve. The
  // caller's shared pointer keeps the memory until it returns.
  S().handles.Remove(w->handle);
}

// The flag is set before WM_DESTROY, so a handler that calls DestroyWindow on the same window gets
// FALSE instead of a second destruction. The children are listed only after the handler has run,
// so those it destroyed itself are not notified twice.
void SendDestroy(const WindowPtr& w) {
  w->destroyed = true;
  Call(w, WM_DESTROY, 0, 0);
  for (auto& child : Snapshot(w->children))
    if (!child->destroyed) SendDestroy(child);
}

}  // namespace

}  // namespace w9x::win32::wm

using namespace w9x::win32::wm;

// Links the window first and then sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, notifies the
// parent and shows the window if asked. A handler may destroy the window at any of these steps,
// and the result is then null.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                     LPVOID param) {
  auto cls = FindClass(className, instance);
  if (!cls) return nullptr;
  WindowPtr parentWindow;
  HWND owner = nullptr;
  if (style & WS_CHILD) {
    parentWindow = Find(parent);
    if (!parentWindow || parentWindow->destroyed) return nullptr;
  } else if (parent && parent != HWND_MESSAGE) {
    WindowPtr p = Find(parent);
    if (!p) return nullptr;
    // An owner is a top-level window: when a child is passed as parent, the window at the top of
    // its chain becomes the owner.
    owner = TopOf(p.get())->handle;
  }
  // Neither child nor pop-up means an overlapped window, which gets a caption even when the caller
  // did not ask for one.
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;

  State& s = S();
  if (!(style & WS_CHILD)) {
    if (x == CW_USEDEFAULT) {
      // Steps 22 pixels down and right for each window: 20, 42, 64 and so on up to 174 for the
      // eighth, then 20 again. The caller's y is ignored.
      x = 22 * (s.cascade % 8) + 20;
      y = x;
      ++s.cascade;
    }
    if (width == CW_USEDEFAULT) {
      width = 640;
      height = 480;
    }
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  if (width < 0) width = 0;
  if (height < 0) height = 0;

  auto w = std::make_shared<Window>();
  w->cls = cls;
  w->proc = cls->wc.lpfnWndProc;
  // WS_VISIBLE is held back, so handlers run during creation see a hidden window; the local style
  // still has the bit and leads to ShowWindow at the end.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->instance = instance;
  w->rect = {x, y, x + width, y + height};
  w->text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
  // Rounds the bytes up to slots of 8: 4 bytes give one slot, 12 give (12 + 7) / 8 = 2. A negative
  // cbWndExtra counts as none.
  w->extra.assign(static_cast<std::size_t>(std::max(0, cls->wc.cbWndExtra) + 7) / 8, 0);
  w->threadId = GetCurrentThreadId();
  if (style & WS_CHILD) {
    w->parent = parentWindow->handle;
    w->id = static_cast<LONG_PTR>(reinterpret_cast<std::uintptr_t>(menuOrId));
  } else {
    w->owner = owner;
  }
  w->handle = s.handles.Add(w);
  if (style & WS_CHILD) {
    // New children go to the back, below their older siblings; SetParent puts a moved window at
    // the front instead.
    parentWindow->children.push_back(w->handle);
  } else {
    InsertTopLevel(w->handle, HWND_TOP);
    w->surface = std::make_unique<w9x::display::Surface>(width, height, 0xC0C0C0);
  }

  // The structure lists height before width and y before x. It carries the values after defaults
  // were filled in, with WS_VISIBLE still in the style.
  CREATESTRUCTA cs{param, instance, menuOrId, parent, height, width, y, x,
                   static_cast<LONG>(style), windowName, className, exStyle};
  // Set before the first message, so IsWindow already answers TRUE inside WM_NCCREATE.
  w->created = true;
  // A refusal here runs only the second half of destruction, so the window gets WM_NCDESTROY but
  // no WM_DESTROY. If the handler destroyed the window itself, nothing is left to release.
  if (!Call(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || w->destroyed) {
    if (!w->destroyed) {
      w->destroyed = true;
      FinishDestroy(w);
    }
    return nullptr;
  }
  // The client rectangle has to exist before WM_CREATE, whose handler may ask for it to lay out
  // children.
  RecalcClient(*w);
  if (Call(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(w->handle);
    return nullptr;
  }
  if (w->destroyed) return nullptr;
  RECT client = ClientBounds(*w);
  Call(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(Width(client)), static_cast<WORD>(Height(client))));
  // WM_MOVE reports the client area's corner, not the window's: with rect.left 20 and client.left
  // 4 it sends 24.
  Call(w, WM_MOVE, 0,
       MAKELPARAM(static_cast<WORD>(w->rect.left + w->client.left), static_cast<WORD>(w->rect.top + w->client.top)));
  if (w->destroyed) return nullptr;
  NotifyParent(*w, WM_CREATE);
  if (w->destroyed) return nullptr;
  UpdateDriverGeometry(*w);
  if (style & WS_VISIBLE) {
    if (style & WS_MAXIMIZE)
      ShowWindow(w->handle, SW_SHOWMAXIMIZED);
    else if (style & WS_MINIMIZE)
      ShowWindow(w->handle, SW_SHOWMINIMIZED);
    else
      ShowWindow(w->handle, SW_SHOW);
  }
  return w->destroyed ? nullptr : w->handle;
}

// Returns FALSE for an unknown handle, for the desktop and for a window whose destruction has
// already begun.
BOOL DestroyWindow(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  if (!w || w->destroyed || w == S().desktop) return FALSE;
  // Owned windows go first, as they cannot outlive their owner.
  if (IsTopLevel(*w)) {
    for (auto& other : Snapshot(S().topLevels))
      if (other->owner == hwnd) DestroyWindow(other->handle);
  }
  // A handler of an owned window may have destroyed this one meanwhile; the caller has what it
  // wanted, so this is a success.
  if (w->destroyed) return TRUE;
  if (w->style & WS_VISIBLE) {
    if (w->style & WS_CHILD) {
      InvalidateParentArea(*w);
    } else {
      if (w->driverId) Driver().Show(w->driverId, false);
    }
    w->style &= ~WS_VISIBLE;
  }
  NotifyParent(*w, WM_DESTROY);
  ForgetWindow(*w);
  // Every window still in the subtree gets WM_DESTROY before the first WM_NCDESTROY, so a parent's
  // handler can still reach its children.
  SendDestroy(w);
  FinishDestroy(w);
  return TRUE;
}

// Stays TRUE during WM_DESTROY and WM_NCDESTROY, until FinishDestroy empties the slot.
BOOL IsWindow(HWND hwnd) {
  WindowPtr w = S().handles.Find(hwnd);
  return w && w->created ? TRUE : FALSE;
}

// Finds a descendant at any depth. A window is not its own child, and the climb ends at the first
// window without WS_CHILD, so owners do not count.
BOOL IsChild(HWND parent, HWND hwnd) {
  WindowPtr w = Find(hwnd);
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = Find(w->parent);
  }
  return FALSE;
}

// Only a pop-up reports its owner here; for an overlapped window the answer is null even when it
// has one, and GetWindow with GW_OWNER gives it.
HWND GetParent(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

// Hides the window in its old place, unlinks it, converts it between child and top-level if
// needed, links it in front and shows it again. Returns the former parent, which is the desktop
// for a top-level window.
HWND SetParent(HWND child, HWND newParent) {
  WindowPtr w = Find(child);
  if (!w || w == S().desktop) return nullptr;
  WindowPtr np = newParent ? Find(newParent) : nullptr;
  if (newParent && !np) return nullptr;
  // The desktop as parent means the same as none: the window becomes top-level.
  if (np == S().desktop) np = nullptr;
  for (Window* p = np.get(); p; p = (p->style & WS_CHILD) ? Find(p->parent).get() : nullptr)
    if (p == w.get()) return nullptr;  // a window cannot become its own descendant
  HWND old = (w->style & WS_CHILD) ? w->parent : Desktop()->handle;
  bool visible = w->style & WS_VISIBLE;
  if (visible) {
    if (w->style & WS_CHILD)
      InvalidateParentArea(*w);
    else if (w->driverId)
      Driver().Show(w->driverId, false);
  }
  if (w->style & WS_CHILD) {
    if (WindowPtr p = Find(w->parent)) {
      auto& list = p->children;
      list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
    }
  } else {
    RemoveTopLevel(w->handle);
  }
  if (np) {
    if (!(w->style & WS_CHILD)) {
      // A child has no host window or surface of its own, as it is drawn into those of its
      // top-level window.
      if (w->driverId) Driver().DestroyWindow(w->driverId);
      w->driverId = 0;
      w->surface.reset();
      if (S().active == w->handle) S().active = nullptr;
      w->style = (w->style & ~WS_POPUP) | WS_CHILD;
    }
    w->parent = np->handle;
    w->owner = nullptr;
    np->children.insert(np->children.begin(), w->handle);
  } else {
    if (w->style & WS_CHILD) {
      // The origin must be taken while WS_CHILD and the parent are still set. The rectangle then
      // changes from parent coordinates to screen ones at the same size: a 300 by 100 child at
      // screen point (150, 120) gets {150, 120, 450, 220}.
      POINT origin = WindowScreenOrigin(*w);
      int cx = Width(w->rect), cy = Height(w->rect);
      w->rect = {origin.x, origin.y, origin.x + cx, origin.y + cy};
      w->style = (w->style & ~WS_CHILD) | WS_POPUP;
      w->surface = std::make_unique<w9x::display::Surface>(cx, cy, 0xC0C0C0);
    }
    w->parent = nullptr;
    InsertTopLevel(w->handle, HWND_TOP);
  }
  if (visible) {
    // Does nothing for a child or for a window that already has a host window; a former child gets
    // its first one here.
    EnsureHostWindow(*w);
    if (w->driverId) Driver().Show(w->driverId, true);
    InvalidateAll(*w, true);
  }
  return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  WindowPtr w = Find(hwnd);
  if (!w) return nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return (w->style & WS_CHILD) ? nullptr : w->owner;
  const std::vector<HWND>* siblings = &S().topLevels;
  if (w->style & WS_CHILD) {
    WindowPtr p = Find(w->parent);
    if (!p) return nullptr;
    siblings = &p->children;
  }
  if (siblings->empty()) return nullptr;
  // A window that is in neither list, such as the desktop, has no next or previous sibling, but
  // first and last still answer from the top-level list.
  auto it = std::find(siblings->begin(), siblings->end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    case GW_HWNDNEXT:
      if (it == siblings->end() || it + 1 == siblings->end()) return nullptr;
      return *(it + 1);
    case GW_HWNDPREV:
      if (it == siblings->end() || it == siblings->begin()) return nullptr;
      return *(it - 1);
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd || hwnd == S().desktop->handle) return S().topLevels.empty() ? nullptr : S().topLevels.front();
  return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow() { return Desktop()->handle; }

namespace {

// Visits each window before its descendants. One false from the callback ends the whole walk, as
// it is passed up through every level.
bool EnumDescendants(const WindowPtr& parent, WNDENUMPROC proc, LPARAM lParam) {
  for (auto& child : Snapshot(parent->children)) {
    if (child->destroyed) continue;
    if (!proc(child->handle, lParam)) return false;
    if (!EnumDescendants(child, proc, lParam)) return false;
  }
  return true;
}

// A null class or title matches anything. The class is compared by atom or by name without regard
// to case, the title exactly.
bool Matches(const Window& w, LPCSTR className, LPCSTR windowName) {
  if (className) {
    if (IS_INTRESOURCE(className)) {
      if (w.cls->atom != static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className))) return false;
    } else if (strcasecmp(w.cls->name.c_str(), className) != 0) {
      return false;
    }
  }
  return !windowName || w.text == windowName;
}

}  // namespace

// Returns TRUE even when the callback stops the walk early; FALSE means a missing callback or an
// unknown parent.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  if (!parent) return EnumWindows(proc, lParam);
  WindowPtr w = Find(parent);
  if (!w) return FALSE;
  EnumDescendants(w, proc, lParam);
  return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  for (auto& w : Snapshot(S().topLevels))
    if (!w->destroyed && w->threadId == threadId && !proc(w->handle, lParam)) break;
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  for (auto& w : Snapshot(S().topLevels))
    if (!w->destroyed && !proc(w->handle, lParam)) break;
  return TRUE;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  return FindWindowExA(nullptr, nullptr, className, windowName);
}

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
  const std::vector<HWND>* list = &S().topLevels;
  WindowPtr p;
  if (parent && parent != S().desktop->handle) {
    p = Find(parent);
    if (!p) return nullptr;
    list = &p->children;
  }
  bool started = childAfter == nullptr;
  for (auto& w : Snapshot(*list)) {
    if (!started) {
      // The search resumes behind childAfter, which is itself skipped. If it is not in the list,
      // nothing is ever found.
      started = w->handle == childAfter;
      continue;
    }
    if (!w->destroyed && Matches(*w, className, windowName)) return w->handle;
  }
  return nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
  WindowPtr w = Find(dialog);
  if (!w) return nullptr;
  // No window procedure runs in this loop, so the list can be walked without a Snapshot. Only
  // direct children are searched, and the topmost match wins.
  for (HWND h : w->children) {
    WindowPtr c = Find(h);
    if (c && !c->destroyed && static_cast<int>(c->id) == id) return h;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  WindowPtr w = Find(hwnd);
  if (!w) return 0;
  if (processId) *processId = static_cast<DWORD>(getpid());
  return w->threadId ? w->threadId : GetCurrentThreadId();
}

// The kernel's thread id, the same value that CreateWindowExA stores in threadId, so the two can
// be compared in EnumThreadWindows.
DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  // Not read, but it keeps the window in memory if the procedure destroys it.
  WindowPtr keep = Find(hwnd);
  return proc(hwnd, msg, wParam, lParam);
}

LONG_PTR GetWindowLongA(HWND hwnd, int index) {
  WindowPtr w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
    case GWL_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWL_USERDATA: return w->userData;
    default:
      // A plain index is a byte offset into the extra words, and 8 bytes share a slot: offsets 0
      // to 7 all read slot 0, and 8 reads slot 1. Anything outside gives 0.
      if (index >= 0 && static_cast<std::size_t>(index) / 8 < w->extra.size()) return w->extra[static_cast<std::size_t>(index) / 8];
      return 0;
  }
}

LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value) {
  WindowPtr w = Find(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongA(hwnd, index);
  switch (index) {
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWL_HWNDPARENT:
      // For a child the value is ignored; its parent changes only through SetParent.
      if (!(w->style & WS_CHILD)) w->owner = reinterpret_cast<HWND>(value);
      break;
    case GWL_ID: w->id = value; break;
    case GWL_USERDATA: w->userData = value; break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      // Laid out like STYLESTRUCT, old style first. The WM_STYLECHANGING handler may edit newStyle
      // through the pointer, so the code below applies change.newStyle and not value.
      struct {
        DWORD oldStyle, newStyle;
      } change{static_cast<DWORD>(old), static_cast<DWORD>(value)};
      WPARAM which = static_cast<WPARAM>(index);
      Call(w, WM_STYLECHANGING, which, reinterpret_cast<LPARAM>(&change));
      if (w->destroyed) return old;
      if (index == GWL_STYLE) {
        // Visibility and the child bit are not styles to flip; ShowWindow and SetParent do it.
        constexpr DWORD kKept = WS_VISIBLE | WS_CHILD;
        w->style = (change.newStyle & ~kKept) | (w->style & kKept);
      } else {
        w->exStyle = change.newStyle;
      }
      Call(w, WM_STYLECHANGED, which, reinterpret_cast<LPARAM>(&change));
      break;
    }
    default:
      if (index >= 0 && static_cast<std::size_t>(index) / 8 < w->extra.size())
        w->extra[static_cast<std::size_t>(index) / 8] = value;
      break;
  }
  return old;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  WindowPtr w = Find(hwnd);
  if (!w) return FALSE;
  // The text is not stored here but by whoever handles WM_SETTEXT, so a control can treat it in
  // its own way. Null is sent as an empty string.
  return Call(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  WindowPtr w = Find(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  // Terminated beforehand, so the caller reads an empty string if the procedure writes nothing.
  buffer[0] = 0;
  return static_cast<int>(Call(w, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  return w ? static_cast<int>(Call(w, WM_GETTEXTLENGTH, 0, 0)) : 0;
}
