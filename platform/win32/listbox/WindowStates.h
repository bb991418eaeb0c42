#pragma once
// The per-window state of this folder's classes. The state lives beside the handle, not in
// window extra bytes, so that a class that subclasses "LISTBOX" by name keeps working. A
// shared pointer keeps the state alive while one of its handlers runs, even when the
// receiver of a notification destroys the window.

#include <memory>
#include <unordered_map>

#include "win32/Window.h"

namespace w9x::win32::listbox {

template <class State>
class WindowStates {
 public:
  std::shared_ptr<State> Find(HWND hwnd) const {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second;
  }

  // Makes the state on WM_NCCREATE (`make` takes the CREATESTRUCTA), drops it on
  // WM_NCDESTROY and hands every message between to State::Handle.
  template <class Make>
  LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, Make make) {
    if (msg == WM_NCCREATE) {
      states_[hwnd] = make(*reinterpret_cast<const CREATESTRUCTA*>(lParam));
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    std::shared_ptr<State> state = Find(hwnd);
    if (!state) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
      states_.erase(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return state->Handle(msg, wParam, lParam);
  }

 private:
  std::unordered_map<HWND, std::shared_ptr<State>> states_;
};

}  // namespace w9x::win32::listbox
