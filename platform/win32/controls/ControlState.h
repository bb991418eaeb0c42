#pragma once
// Per-window state of a system control class. The state lives beside the window handle rather
// than in the window's extra bytes, so that a class that subclasses a system class by name
// (GetClassInfoA, then CallWindowProcA to the original) keeps working without copying the
// class's extra-byte count.

#include <memory>
#include <unordered_map>

#include "win32/Messages.h"

namespace w9x::win32::controls {

template <class State>
class ControlStateTable {
 public:
  // The state for a message: made by the first creation message, absent before it (a window
  // sees WM_GETMINMAXINFO and the like before WM_NCCREATE) and after WM_NCDESTROY.
  State* ForMessage(HWND hwnd, UINT msg) {
    if (State* s = Find(hwnd)) return s;
    if (msg == WM_NCCREATE || msg == WM_CREATE) return &Create(hwnd);
    return nullptr;
  }
  State* Find(HWND hwnd) {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second.get();
  }
  State& Create(HWND hwnd) {
    auto& slot = states_[hwnd];
    slot = std::make_unique<State>();
    return *slot;
  }
  // The state goes with WM_NCDESTROY; the caller must not touch it afterwards.
  void Destroy(HWND hwnd) { states_.erase(hwnd); }

 private:
  std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

}  // namespace w9x::win32::controls
