#pragma once
// A window class that writes down every message it gets, for tests of message order.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "win32/Platform.h"
#include "win32/Window.h"

namespace w9x::win32::test {

struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class WmTest : public ::testing::Test {
 protected:
  static std::vector<Logged>& Log() {
    static std::vector<Logged> log;
    return log;
  }
  // Called before the default handling; returning true ends the message with `result`.
  static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>& Hook() {
    static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> hook;
    return hook;
  }
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Log().push_back({hwnd, msg, wParam, lParam});
    LRESULT result = 0;
    if (Hook() && Hook()(hwnd, msg, wParam, lParam, result)) return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }

  void SetUp() override {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "Recorder";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(15 + 1));
    RegisterClassA(&wc);  // fails harmlessly when an earlier test registered it
    Log().clear();
    Hook() = nullptr;
  }
  void TearDown() override {
    Hook() = nullptr;
    for (HWND h : created_) DestroyWindow(h);
    Drain();
    Log().clear();
  }

  HWND Top(const char* title = "Test", DWORD style = WS_OVERLAPPEDWINDOW, int x = 100, int y = 100,
           int w = 300, int h = 200, HWND owner = nullptr) {
    HWND hwnd = CreateWindowExA(0, "Recorder", title, style, x, y, w, h, owner, nullptr, nullptr, nullptr);
    created_.push_back(hwnd);
    return hwnd;
  }
  HWND Child(HWND parent, int id, int x, int y, int w, int h, DWORD style = WS_VISIBLE, DWORD ex = 0) {
    return CreateWindowExA(ex, "Recorder", "", WS_CHILD | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
  }
  // Dispatches what is waiting, without waiting for anything new.
  static void Drain() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // Pumps, waiting for the queue, until the condition holds; fails after a time-out.
  static bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
    DWORD start = GetTickCount();
    UINT_PTR guard = SetTimer(nullptr, 0, 50, nullptr);  // wakes the wait now and then
    while (!done()) {
      if (GetTickCount() - start > timeoutMs) {
        KillTimer(nullptr, guard);
        return false;
      }
      MSG m;
      if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
      } else {
        WaitMessage();
      }
    }
    KillTimer(nullptr, guard);
    return true;
  }
  static std::vector<UINT> Messages(HWND hwnd, const std::vector<UINT>& only) {
    std::vector<UINT> out;
    for (const auto& l : Log())
      if ((!hwnd || l.hwnd == hwnd) && std::find(only.begin(), only.end(), l.message) != only.end())
        out.push_back(l.message);
    return out;
  }
  static int Count(HWND hwnd, UINT message) {
    int n = 0;
    for (const auto& l : Log())
      if (l.hwnd == hwnd && l.message == message) ++n;
    return n;
  }
  static void Inject(display::EventType type, int x, int y,
                     display::MouseButton button = display::MouseButton::Left) {
    display::Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    InjectInput(e);
  }
  // A press and release at one screen point, and what follows of it.
  static void Click(int x, int y) {
    Inject(display::EventType::ButtonDown, x, y);
    Inject(display::EventType::ButtonUp, x, y);
    Drain();
  }
  static void Key(display::EventType type, int vk, const std::string& text = {}) {
    display::Event e;
    e.type = type;
    e.vk = vk;
    e.text = text;
    InjectInput(e);
  }

  std::vector<HWND> created_;
};

}  // namespace w9x::win32::test
