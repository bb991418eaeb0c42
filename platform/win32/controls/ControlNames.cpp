/*
 * Finds a window's name in one map shared by the whole process, and falls back on a callback when
 * the map has no entry for it.
 */
#include "win32/controls/ControlNames.h"

#include <unordered_map>
#include <utility>

#include "win32/Window.h"

namespace w9x::win32 {
namespace {

struct Names {
  std::unordered_map<HWND, std::string> registered;
  ControlNameResolver resolver;
};

Names& TheNames() {
  static Names names;
  return names;
}

}  // namespace

void RegisterControlName(HWND hwnd, std::string name) {
  if (name.empty()) TheNames().registered.erase(hwnd);
  else TheNames().registered[hwnd] = std::move(name);
}

void SetControlNameResolver(ControlNameResolver resolver) { TheNames().resolver = std::move(resolver); }

std::string ControlName(HWND hwnd) {
  Names& names = TheNames();
  if (!IsWindow(hwnd)) {
    names.registered.erase(hwnd);  // a handle of a window that is gone names nothing
    return {};
  }
  auto it = names.registered.find(hwnd);
  if (it != names.registered.end()) return it->second;
  // An unset resolver is an empty std::function, and calling that would throw, so it is tested
  // first.
  return names.resolver ? names.resolver(hwnd) : std::string();
}

}  // namespace w9x::win32
