#pragma once
// The per-window state of a system window class. The state lives beside the handle rather
// than in the window's extra bytes, so that a class that subclasses a system class by name
// (GetClassInfoA, then CallWindowProcA to the original) keeps working without copying the
// class's extra-byte count. A shared pointer keeps the state alive while one of its handlers
// runs, even when the receiver of a notification destroys the window.

#include <memory>
#include <unordered_map>

#include "win32/Window.h"

namespace w9x::win32 {

template <class State>
class WindowStates {
 public:
  std::shared_ptr<State> Find(HWND hwnd) const {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second;
  }

  // Makes the state on WM_NCCREATE (`make` takes the CREATESTRUCTA), or on WM_CREATE when a
  // subclass kept WM_NCCREATE from this class; drops it on WM_NCDESTROY; hands every message
  // between, WM_CREATE included, to State::Handle. A window sees WM_GETMINMAXINFO and the
  // like before WM_NCCREATE: those go to DefWindowProcA.
  template <class Make>
  LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, Make make) {
    std::shared_ptr<State> state = msg == WM_NCCREATE ? nullptr : Find(hwnd);
    if (!state && (msg == WM_NCCREATE || msg == WM_CREATE)) {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      state = make(cs ? *cs : CREATESTRUCTA{});
      states_[hwnd] = state;
    }
    if (!state || msg == WM_NCCREATE) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
      states_.erase(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return state->Handle(msg, wParam, lParam);
  }

 private:
  std::unordered_map<HWND, std::shared_ptr<State>> states_;
};

}  // namespace w9x::win32
