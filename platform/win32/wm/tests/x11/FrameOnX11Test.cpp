// A window's frame on a real X display, bare and under a window manager: dragging it by its
// caption, its system menu opened from the icon and from Alt+Space, and moving it from that
// menu by the keyboard. What the screen shows is read back from the X server.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/host/HostDisplay.h"
#include "testing/host/HostScript.h"
#include "win32/Platform.h"
#include "win32/Resources.h"
#include "win32/Win32.h"

namespace {

using w9x::testing::HostDisplay;
using w9x::testing::HostProgram;
using w9x::testing::HostScript;
using w9x::testing::PumpUntil;
using w9x::testing::ShowsOnScreen;

HWND Menu() { return FindWindowA("#32768", nullptr); }

class FrameOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!HostDisplay::Start(why)) GTEST_SKIP() << why;
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
      wc.lpszClassName = "FrameOnX11";
      registered = RegisterClassA(&wc) != 0;
    }
    // The scanner's main window: a single border, the system menu and a minimise box.
    window_ = CreateWindowExA(0, "FrameOnX11", "Frame", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 100, 320,
                              200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(window_, WM_SETICON, 0, reinterpret_cast<LPARAM>(LoadIconA(nullptr, IDI_APPLICATION)));
    ShowWindow(window_, SW_SHOWNORMAL);
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == window_ && ShowsOnScreen(window_); }))
        << "the window did not come up on the screen";
    GetWindowRect(window_, &start_);
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
  }
  static std::string Number(LONG n) { return std::to_string(n); }
  bool MovedBy(int dx, int dy) const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r.left == start_.left + dx && r.top == start_.top + dy && ShowsOnScreen(window_);
  }
  // Runs the script while the test's pump waits for `done`.
  static bool Play(HostScript& script, const std::function<bool()>& done) {
    return PumpUntil([&] { return script.Failed() || (script.Done() && done()); }, 20) && !script.Failed();
  }

  HWND window_ = nullptr;
  RECT start_{};
};

TEST_F(FrameOnX11, DraggingTheCaptionMovesTheWindow) {
  const POINT grip{start_.left + 120, start_.top + 12};
  HostScript script({HostProgram("pressed on the caption", {"xdotool", "mousemove", Number(grip.x),
                                                              Number(grip.y), "mousedown", "1"}),
                     HostProgram("dragged", {"xdotool", "mousemove", Number(grip.x + 30), Number(grip.y + 20)}),
                     HostProgram("released", {"xdotool", "mousemove", Number(grip.x + 60), Number(grip.y + 40),
                                              "mouseup", "1"})});
  EXPECT_TRUE(Play(script, [&] { return MovedBy(60, 40); })) << "waiting for: " << script.Waiting();
}

// The icon opens the menu, its mnemonic M starts moving, the arrows move the window.
TEST_F(FrameOnX11, TheIconsMenuMovesTheWindowByTheKeyboard) {
  const POINT icon{start_.left + 3 + 8, start_.top + 3 + 9};
  HostScript script({HostProgram("clicked on the icon", {"xdotool", "mousemove", Number(icon.x), Number(icon.y),
                                                          "click", "1"}),
                     {"the menu shows", [] { return ShowsOnScreen(Menu()); }},
                     HostProgram("M pressed", {"xdotool", "key", "m"}),
                     {"the menu closes", [] { return !Menu(); }},
                     HostProgram("arrows and Return pressed", {"xdotool", "key", "Right", "Right", "Down", "Return"})});
  EXPECT_TRUE(Play(script, [&] { return MovedBy(16, 8); })) << "waiting for: " << script.Waiting();
}

// Without a window manager the program's own frame answers Alt+Space and Alt+F4; a window
// manager takes both keys for itself (openbox: its own window menu, and closing). Alt is
// held until the menu shows, as a user's hand holds it, and let go with the menu open.
TEST_F(FrameOnX11, AltSpaceOpensTheMenuOnTheScreenAndAltF4Closes) {
  if (HostDisplay::UnderWindowManager()) {
    HostScript script({HostProgram("Alt+F4 pressed", {"xdotool", "key", "alt+F4"})});
    EXPECT_TRUE(Play(script, [&] { return !IsWindow(window_); })) << "waiting for: " << script.Waiting();
    return;
  }
  HostScript script({HostProgram("Alt held, Space pressed", {"xdotool", "keydown", "alt", "key", "space"}),
                     {"the menu shows", [] { return ShowsOnScreen(Menu()); }},
                     HostProgram("Alt released", {"xdotool", "keyup", "alt"}),
                     {"the menu still shows", [] { return ShowsOnScreen(Menu()); }},
                     HostProgram("Escape pressed", {"xdotool", "key", "Escape"}),
                     {"the menu closes", [] { return !Menu(); }},
                     HostProgram("Alt+F4 pressed", {"xdotool", "key", "alt+F4"})});
  EXPECT_TRUE(Play(script, [&] { return !IsWindow(window_); })) << "waiting for: " << script.Waiting();
}

// Minimised, the window goes to the window manager, which gives it back when it is
// activated; without one, nothing could bring it back, and it stays as it is, usable.
TEST_F(FrameOnX11, MinimizeLeavesTheWindowUsableWhereNoWindowManagerCanTakeIt) {
  SendMessageA(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  if (!HostDisplay::UnderWindowManager()) {
    EXPECT_FALSE(IsIconic(window_));
    EXPECT_TRUE(PumpUntil([&] { return ShowsOnScreen(window_); }));
    const POINT icon{start_.left + 3 + 8, start_.top + 3 + 9};
    HostScript script({HostProgram("clicked on the icon", {"xdotool", "mousemove", Number(icon.x), Number(icon.y),
                                                            "click", "1"}),
                       {"the menu opens", [] { return Menu() != nullptr; }},
                       HostProgram("Escape pressed", {"xdotool", "key", "Escape"})});
    EXPECT_TRUE(Play(script, [] { return !Menu(); })) << "waiting for: " << script.Waiting();
    return;
  }
  EXPECT_TRUE(IsIconic(window_));
  // Restored once the window manager has taken it, and restored before it got to the request.
  EXPECT_TRUE(PumpUntil([&] { return !ShowsOnScreen(window_); }));
  ShowWindow(window_, SW_RESTORE);
  EXPECT_TRUE(PumpUntil([&] { return !IsIconic(window_) && ShowsOnScreen(window_); }));
  SendMessageA(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ShowWindow(window_, SW_RESTORE);
  EXPECT_TRUE(PumpUntil([&] { return !IsIconic(window_) && ShowsOnScreen(window_); }));
}

}  // namespace
