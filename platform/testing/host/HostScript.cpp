/*
 * Drives a list of steps from a thread timer and compares a window's own picture with the screen.
 * The timer callback carries no object, so the constructor publishes the script through Running()
 * and Tick picks it up there; a script built later takes over the ticks.
 */
#include "testing/host/HostScript.h"

#include <memory>

#include "testing/host/HostDisplay.h"
#include "win32/Platform.h"
#include "win32/Win32.h"

namespace w9x::testing {
namespace {

HostScript*& Running() {
  static HostScript* script = nullptr;
  return script;
}

}  // namespace

bool ShowsOnScreen(HWND hwnd) {
  RECT r{};
  if (!hwnd || !GetWindowRect(hwnd, &r)) return false;
  return HostDisplay::Screen(r).pixels == win32::CaptureWindow(hwnd).pixels;
}

HostScript::HostScript(std::vector<Step> steps, std::function<void()> onFailure)
    : steps_(std::move(steps)), onFailure_(std::move(onFailure)), since_(std::chrono::steady_clock::now()) {
  Running() = this;
  timer_ = SetTimer(nullptr, 0, 20, &Tick);
}

HostScript::~HostScript() {
  KillTimer(nullptr, timer_);
  // A script built later may already have replaced the pointer, so it is cleared only if it is
  // still this one.
  if (Running() == this) Running() = nullptr;
}

void HostScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  HostScript* s = Running();
  // A step may run a loop of its own (a click that opens a menu): the timer comes again
  // inside it and must wait.
  if (!s || s->Done() || s->failed_ || s->running_) return;
  s->running_ = true;
  if (s->steps_[s->next_].done()) {
    ++s->next_;
    // The clock restarts, so the five seconds are counted for each step alone.
    s->since_ = std::chrono::steady_clock::now();
  } else if (std::chrono::steady_clock::now() - s->since_ > std::chrono::seconds(5)) {
    s->failed_ = true;
    if (s->onFailure_) s->onFailure_();
  }
  s->running_ = false;
}

HostScript::Step HostProgram(std::string what, std::vector<std::string> args, std::function<bool()> until) {
  // Copies of the step share this pid through the pointer, so the program starts once; 0 means not
  // started.
  auto pid = std::make_shared<pid_t>(0);
  return {std::move(what), [args = std::move(args), until = std::move(until), pid] {
            if (*pid == 0) *pid = HostDisplay::Spawn(args);
            return until ? until() : HostDisplay::Finished(*pid);
          }};
}

}  // namespace w9x::testing
