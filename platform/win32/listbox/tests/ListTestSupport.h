#pragma once
// The list box and combo box tests: the parent-window fixture of every child-control test,
// with a list box made at a default place, its texts read and written, and keys held around
// clicks.

#include <functional>
#include <string>

#include "testing/ParentWindowTest.h"

namespace w9x::win32::listbox::test {

using w9x::testing::CountPixels;

class ListTest : public w9x::testing::ParentWindowTest {
 protected:
  // A child list box (or any class) at `at` in the parent's client area, with the messages its
  // creation sent handled.
  HWND Child(LPCSTR className, DWORD style, RECT at, int id = 1, DWORD exStyle = 0);
  HWND List(DWORD style, RECT at = {10, 10, 210, 75}, int id = 1) { return Child(WC_LISTBOXA, style, at, id); }
  static void Add(HWND list, std::initializer_list<const char*> texts);
  static std::string Text(HWND list, int index);
  static LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(hwnd, msg, wParam, lParam);
  }
  // Holds Shift or Ctrl (VK_SHIFT, VK_CONTROL) around `action`, as a user holds the key while
  // clicking.
  void Holding(int vk, const std::function<void()>& action);
};

}  // namespace w9x::win32::listbox::test
