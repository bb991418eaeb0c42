// Window classes: the application's own (local to its instance) and the global ones that
// the system classes register with CS_GLOBALCLASS. Names ignore letter case.

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "win32/wm/SystemClasses.h"
#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

bool SameName(const std::string& a, LPCSTR b) { return strcasecmp(a.c_str(), b) == 0; }

// An atom matches by number alone, whatever the instance. A name is tried against local classes
// first, then global ones, so an application class hides a system class of the same name.
std::shared_ptr<WindowClass> Lookup(LPCSTR name, HINSTANCE instance, bool anyInstance) {
  if (!name) return nullptr;
  auto& classes = S().classes;
  if (IS_INTRESOURCE(name)) {
    auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    for (auto& c : classes)
      if (c->atom == atom) return c;
    return nullptr;
  }
  // The application's classes come before the global ones of the same name.
  for (auto& c : classes)
    if (!(c->wc.style & CS_GLOBALCLASS) && (anyInstance || c->wc.hInstance == instance) &&
        SameName(c->name, name))
      return c;
  for (auto& c : classes)
    if ((c->wc.style & CS_GLOBALCLASS) && SameName(c->name, name)) return c;
  return nullptr;
}

}  // namespace

// System classes are registered first so that they can be found. Passing true for anyInstance lets
// a local class match whichever instance registered it.
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance) {
  EnsureSystemClasses();
  return Lookup(name, instance, true);
}

}  // namespace w9x::win32::wm

using namespace w9x::win32::wm;

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName) return 0;
  for (auto& c : S().classes) {
    // The XOR leaves the CS_GLOBALCLASS bit set only when the two styles differ in it. A local
    // "Edit" can therefore stand beside a global one.
    bool sameKind = ((c->wc.style ^ wc->style) & CS_GLOBALCLASS) == 0;
    // Global classes clash by name alone, local ones only within the same instance.
    if (sameKind && strcasecmp(c->name.c_str(), wc->lpszClassName) == 0 &&
        ((wc->style & CS_GLOBALCLASS) || c->wc.hInstance == wc->hInstance))
      return 0;
  }
  auto c = std::make_shared<WindowClass>();
  c->name = wc->lpszClassName;
  c->wc = *wc;
  // The copied struct still points at the caller's string, which may not last; the class keeps its
  // own.
  c->wc.lpszClassName = c->name.c_str();
  c->wc.lpszMenuName = nullptr;
  c->atom = S().nextAtom++;
  S().classes.push_back(c);
  return c->atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  auto c = FindClass(className, instance);
  if (!c) return FALSE;
  auto& classes = S().classes;
  // Only the list's reference goes; c still holds the class here.
  classes.erase(std::remove(classes.begin(), classes.end(), c), classes.end());
  return TRUE;  // windows of the class keep it alive until they are gone
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA out) {
  auto c = FindClass(className, instance);
  if (!c || !out) return FALSE;
  *out = c->wc;
  return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
  auto w = Find(hwnd);
  if (!w || !w->cls || !buffer || size <= 0) return 0;
  // One byte is kept for the NUL: "ListBox" with size 5 gives "List" and returns 4.
  int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
  std::memcpy(buffer, w->cls->name.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

// Zero stands for a missing window, an unknown index and an empty field alike.
LONG_PTR GetClassLongA(HWND hwnd, int index) {
  auto w = Find(hwnd);
  if (!w || !w->cls) return 0;
  const WNDCLASSA& wc = w->cls->wc;
  switch (index) {
    case GCL_HBRBACKGROUND: return reinterpret_cast<LONG_PTR>(wc.hbrBackground);
    case GCL_HCURSOR: return reinterpret_cast<LONG_PTR>(wc.hCursor);
    case GCL_HICON: return reinterpret_cast<LONG_PTR>(wc.hIcon);
    case GCL_WNDPROC: return reinterpret_cast<LONG_PTR>(wc.lpfnWndProc);
    case GCL_STYLE: return static_cast<LONG_PTR>(wc.style);
    default: return 0;
  }
}
