// A drop-down list on a real X display, clicked with real (XTest) clicks: its pop-up list
// is a window of its own there, which the host must not focus away from the dialog. Runs on
// an Xvfb display of its own, bare and under a window manager.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/host/HostDisplay.h"
#include "win32/Platform.h"
#include "win32/Win32.h"

namespace {

using w9x::testing::HostDisplay;
using w9x::testing::PumpUntil;

// A real click at a screen point; returns once the host has taken it and the window
// manager has dispatched what followed from it.
bool ClickAt(POINT p, const std::function<bool()>& done) {
  pid_t click = HostDisplay::ClickAt(p);
  return PumpUntil([&] { return HostDisplay::Finished(click) && done(); }, 5);
}

TEST(ComboOnX11, TheDroppedListStaysOpenAndTakesAClick) {
  std::string why;
  if (!HostDisplay::Start(why)) GTEST_SKIP() << why;
  ASSERT_STREQ(w9x::win32::DisplayDriverName(), "sdl");

  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = "ComboX11Parent";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND parent = CreateWindowExA(0, "ComboX11Parent", "Setup", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100, 100,
                                360, 240, nullptr, nullptr, wc.hInstance, nullptr);
  HWND combo = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 20, 20,
                               200, 150, parent, reinterpret_cast<HMENU>(5), wc.hInstance, nullptr);
  ASSERT_NE(combo, nullptr);
  for (const char* item : {"a:", "c: [system]", "d: [data]", "e:"})
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SetTimer(parent, 1, 20, nullptr);
  ShowWindow(parent, SW_SHOWNORMAL);
  SetActiveWindow(parent);
  SetFocus(combo);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == combo; }));

  RECT field{};
  GetWindowRect(combo, &field);
  POINT arrow{field.right - 6, (field.top + field.bottom) / 2};
  ASSERT_TRUE(ClickAt(arrow, [&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }))
      << "the list did not drop";
  // The host focuses the list's window as it maps it; had that cost the dialog its
  // activation, the list would be closed before the next click.
  const LRESULT itemHeight = SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0);
  POINT third{field.left + 20, field.bottom + static_cast<int>(itemHeight) * 2 + static_cast<int>(itemHeight) / 2};
  EXPECT_TRUE(ClickAt(third, [&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetActiveWindow(), parent);
  EXPECT_EQ(GetFocus(), combo);
  DestroyWindow(parent);
}

}  // namespace
