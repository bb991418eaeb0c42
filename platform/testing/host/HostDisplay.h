#pragma once
// An X display of the test program's own (Xvfb), under openbox when W9X_TEST_WM=openbox, for
// tests of what only real host windows show: stacking, focus, what reaches the screen.
// Programs of tests that use it are registered twice, on a bare display and under openbox
// (w9x_host_test).
//
// W9X_TEST_DISPLAY names a running X server to use instead (":5", an Xephyr to watch the
// tests on): no Xvfb starts, openbox still does when asked for, and the tests on that display
// take it one at a time.
//
// The window manager picks its display driver when it is first used, so a test starts the
// display before any window exists; the display lives as long as the process.
//
//   std::string why;
//   if (!w9x::testing::HostDisplay::Start(why)) GTEST_SKIP() << why;

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Win32Types.h"
#include "display/Surface.h"

namespace w9x::testing {

class HostDisplay {
 public:
  // Starts the display (once; later calls tell how the first went). False, with the reason,
  // when Xvfb or the window manager asked for is not installed or does not come up, or the
  // display W9X_TEST_DISPLAY names does not open.
  static bool Start(std::string& why);
  static bool UnderWindowManager();

  // What the screen shows inside a rectangle of screen coordinates, as the X server has
  // composed it from every client's windows.
  static display::Surface Screen(const RECT& area);

  // Starts a program of the host (xdotool, as a user's hand) and returns at once.
  static pid_t Spawn(const std::vector<std::string>& args);
  static bool Finished(pid_t pid);
  // A press of a key or a click at a screen point through the X server (xdotool, XTest):
  // it reaches whichever window the host gives it to. Returns at once.
  static pid_t PressKey(const std::string& key);
  static pid_t ClickAt(POINT screen);
};

// Dispatches the thread's messages until `done` holds, waiting for the queue in between;
// false after `seconds`.
bool PumpUntil(const std::function<bool()>& done, int seconds = 10);

}  // namespace w9x::testing
