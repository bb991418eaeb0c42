#pragma once
// A shown top-level window for tests of child controls, which records what its children tell
// it: their notifications, their owner-draw records and the measurements they ask for, which
// it answers with a height the test chooses.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "testing/VirtualUser.h"
#include "win32/Win32.h"

namespace w9x::testing {

struct Notification {
  int id;
  WORD code;
  HWND from;
};

class ParentWindowTest : public ::testing::Test {
 protected:
  // The parent's window class, for further windows of the same kind.
  static constexpr const char* kParentClass = "ControlTestParent";

  void SetUp() override;
  void TearDown() override;

  // A visible child of `className` at `at` in the parent's client area.
  HWND Child(LPCSTR className, LPCSTR text, DWORD style, RECT at, int id, DWORD exStyle = 0);
  // The codes that the control with `id` sent, in order.
  std::vector<WORD> CodesFrom(int id) const;
  int Count(int id, WORD code) const;

  VirtualUser user;
  HWND parent = nullptr;
  std::vector<Notification> notifications;
  std::vector<DRAWITEMSTRUCT> drawItems;
  std::vector<MEASUREITEMSTRUCT> measureItems;
  // The height the parent answers to WM_MEASUREITEM; a function of the item when set.
  UINT measuredHeight = 0;
  std::function<UINT(const MEASUREITEMSTRUCT&)> measure;

 private:
  static LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static ParentWindowTest* current_;
};

// Pixels of a surface that have a colour, inside a rectangle of it.
int CountPixels(const display::Surface& s, COLORREF color, RECT area);

}  // namespace w9x::testing
