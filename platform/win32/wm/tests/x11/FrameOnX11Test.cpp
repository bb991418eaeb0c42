// A window's frame on a real X display, bare and under a window manager: dragging it by its
// caption, its system menu opened from the icon and from Alt+Space, and moving it from that
// menu by the keyboard. What the screen shows is read back from the X server.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/host/HostDisplay.h"
#include "win32/Platform.h"
#include "win32/Resources.h"
#include "win32/Win32.h"

namespace {

using w9x::testing::HostDisplay;
using w9x::testing::PumpUntil;
using Clock = std::chrono::steady_clock;

bool OnScreen(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return HostDisplay::Screen(r).pixels == w9x::win32::CaptureWindow(hwnd).pixels;
}

// Steps that run one after the other on a thread timer, so that they also run inside the
// loops of the system menu and of moving, which the test's own pump is waiting in. A step
// is done when it answers true; one that is not done within five seconds fails the script.
class Script {
 public:
  using Step = std::function<bool()>;
  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
    Current() = this;
    since_ = Clock::now();
    timer_ = SetTimer(nullptr, 0, 20, &Tick);
  }
  ~Script() {
    KillTimer(nullptr, timer_);
    Current() = nullptr;
  }
  bool Done() const { return next_ == steps_.size(); }
  bool Failed() const { return failed_; }
  std::size_t At() const { return next_; }

 private:
  static Script*& Current() {
    static Script* script = nullptr;
    return script;
  }
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    Script* s = Current();
    if (!s || s->Done() || s->failed_ || s->running_) return;
    s->running_ = true;
    if (s->steps_[s->next_]()) {
      ++s->next_;
      s->since_ = Clock::now();
    } else if (Clock::now() - s->since_ > std::chrono::seconds(5)) {
      s->failed_ = true;
    }
    s->running_ = false;
  }
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool failed_ = false;
  bool running_ = false;
  Clock::time_point since_;
  UINT_PTR timer_ = 0;
};

// A host program (xdotool) started once by the step, which is done when it has ended.
Script::Step Host(std::vector<std::string> args) {
  auto pid = std::make_shared<pid_t>(0);
  return [args, pid] {
    if (*pid == 0) *pid = HostDisplay::Spawn(args);
    return HostDisplay::Finished(*pid);
  };
}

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
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == window_ && OnScreen(window_); }))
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
    return r.left == start_.left + dx && r.top == start_.top + dy && OnScreen(window_);
  }
  // Runs the script while the test's pump waits for `done`.
  static bool Play(Script& script, const std::function<bool()>& done) {
    return PumpUntil([&] { return script.Failed() || (script.Done() && done()); }, 20) && !script.Failed();
  }

  HWND window_ = nullptr;
  RECT start_{};
};

TEST_F(FrameOnX11, DraggingTheCaptionMovesTheWindow) {
  const POINT grip{start_.left + 120, start_.top + 12};
  Script script({Host({"xdotool", "mousemove", Number(grip.x), Number(grip.y), "mousedown", "1"}),
                 Host({"xdotool", "mousemove", Number(grip.x + 30), Number(grip.y + 20)}),
                 Host({"xdotool", "mousemove", Number(grip.x + 60), Number(grip.y + 40), "mouseup", "1"})});
  EXPECT_TRUE(Play(script, [&] { return MovedBy(60, 40); })) << "stopped at step " << script.At();
}

// The icon opens the menu, its mnemonic M starts moving, the arrows move the window.
TEST_F(FrameOnX11, TheIconsMenuMovesTheWindowByTheKeyboard) {
  const POINT icon{start_.left + 3 + 8, start_.top + 3 + 9};
  auto menu = [] { return FindWindowA("#32768", nullptr); };
  Script script({Host({"xdotool", "mousemove", Number(icon.x), Number(icon.y), "click", "1"}),
                 [&] { return menu() && OnScreen(menu()); },
                 Host({"xdotool", "key", "m"}),
                 [&] { return !menu(); },
                 Host({"xdotool", "key", "Right", "Right", "Down", "Return"})});
  EXPECT_TRUE(Play(script, [&] { return MovedBy(16, 8); })) << "stopped at step " << script.At();
}

// Without a window manager the program's own frame answers Alt+Space and Alt+F4; a window
// manager takes both keys for itself (openbox: its own window menu, and closing).
TEST_F(FrameOnX11, AltSpaceOpensTheMenuOnTheScreenAndAltF4Closes) {
  auto menu = [] { return FindWindowA("#32768", nullptr); };
  if (HostDisplay::UnderWindowManager()) {
    Script script({Host({"xdotool", "key", "alt+F4"})});
    EXPECT_TRUE(Play(script, [&] { return !IsWindow(window_); })) << "stopped at step " << script.At();
    return;
  }
  Script script({Host({"xdotool", "key", "alt+space"}),
                 [&] { return menu() && OnScreen(menu()); },
                 Host({"xdotool", "key", "Escape"}),
                 [&] { return !menu(); },
                 Host({"xdotool", "key", "alt+F4"})});
  EXPECT_TRUE(Play(script, [&] { return !IsWindow(window_); })) << "stopped at step " << script.At();
}

}  // namespace
