#pragma once
// A top-level parent window for control tests that records what its children tell it.

#include <gtest/gtest.h>

#include <vector>

#include "testing/VirtualUser.h"
#include "win32/Win32.h"

namespace w9x::win32::controls::test {

struct Notification {
  int id;
  WORD code;
  HWND from;
};

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Child(LPCSTR className, LPCSTR text, DWORD style, RECT at, int id, DWORD exStyle = 0);
  // The codes that the control with `id` sent, in order.
  std::vector<WORD> CodesFrom(int id) const;
  int Count(int id, WORD code) const;

  w9x::testing::VirtualUser user;
  HWND parent = nullptr;
  std::vector<Notification> notifications;
  std::vector<DRAWITEMSTRUCT> drawItems;

 private:
  static LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static ControlTest* current_;
};

// Pixels of a surface that have a colour, inside a rectangle of it.
int CountPixels(const display::Surface& s, COLORREF color, RECT area);

}  // namespace w9x::win32::controls::test
