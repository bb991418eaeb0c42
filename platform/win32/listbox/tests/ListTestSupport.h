#pragma once
// A top-level parent for list box and combo box tests that records what its children send
// it (notifications, owner-draw records) and answers WM_MEASUREITEM with a height chosen by
// the test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/VirtualUser.h"
#include "win32/Win32.h"

namespace w9x::win32::listbox::test {

struct Notification {
  int id;
  WORD code;
  HWND from;
};

class ListTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A child list box (or any class) at `at` in the parent's client area.
  HWND Child(LPCSTR className, DWORD style, RECT at, int id = 1, DWORD exStyle = 0);
  HWND List(DWORD style, RECT at = {10, 10, 210, 75}, int id = 1) { return Child(WC_LISTBOXA, style, at, id); }
  static void Add(HWND list, std::initializer_list<const char*> texts);
  static std::string Text(HWND list, int index);
  static LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(hwnd, msg, wParam, lParam);
  }
  std::vector<WORD> CodesFrom(int id) const;
  int Count(int id, WORD code) const;
  // Holds Shift or Ctrl (VK_SHIFT, VK_CONTROL) around `action`, as a user holds the key while
  // clicking.
  void Holding(int vk, const std::function<void()>& action);

  w9x::testing::VirtualUser user;
  HWND parent = nullptr;
  std::vector<Notification> notifications;
  std::vector<DRAWITEMSTRUCT> drawItems;
  std::vector<MEASUREITEMSTRUCT> measureItems;
  // The height the parent answers to WM_MEASUREITEM; a function of the item when set.
  UINT measuredHeight = 0;
  std::function<UINT(const MEASUREITEMSTRUCT&)> measure;

 private:
  static LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static ListTest* current_;
};

int CountPixels(const display::Surface& s, COLORREF color, RECT area);

}  // namespace w9x::win32::listbox::test
