#pragma once
// A user's steps on a real display, for the tests of testing/host/HostDisplay.h: run one
// after the other from a thread timer, so that they also run inside the loops that the
// program's windows open (a menu's, a modal form's, a message box's), which the test itself
// is waiting in. A step is done when it answers true; one that is not done within five
// seconds fails the script, which then runs its `onFailure` (to close what the loop waits
// on) and stops.
//
//   HostScript script({{"the menu shows", [] { return ShowsOnScreen(FindWindowA("#32768", nullptr)); }},
//                      HostProgram("Escape pressed", {"xdotool", "key", "Escape"})});

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "base/Win32Types.h"

namespace w9x::testing {

// Whether the screen shows the window as it painted itself: its own picture, frame included,
// where it lies (not below another window, not with a picture it never presented).
bool ShowsOnScreen(HWND hwnd);

class HostScript {
 public:
  struct Step {
    std::string what;
    std::function<bool()> done;
  };
  explicit HostScript(std::vector<Step> steps, std::function<void()> onFailure = {});
  ~HostScript();
  HostScript(const HostScript&) = delete;
  HostScript& operator=(const HostScript&) = delete;

  bool Done() const { return next_ == steps_.size(); }
  bool Failed() const { return failed_; }
  // What the script waits for, or timed out on.
  std::string Waiting() const { return Done() ? "nothing" : steps_[next_].what; }

 private:
  static void Tick(HWND, UINT, UINT_PTR, DWORD);
  std::vector<Step> steps_;
  std::function<void()> onFailure_;
  std::size_t next_ = 0;
  bool failed_ = false;
  bool running_ = false;
  std::chrono::steady_clock::time_point since_;
  UINT_PTR timer_ = 0;
};

// A step that starts a host program (xdotool: a user's hand) once and is done when it ended,
// or, given `until`, when that holds: a key that ends the loop the script runs in has its
// effect before the program that pressed it has been seen to end.
HostScript::Step HostProgram(std::string what, std::vector<std::string> args, std::function<bool()> until = {});

}  // namespace w9x::testing
