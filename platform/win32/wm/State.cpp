// The one window manager of the process: its handle table, its state and its driver.

#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

// A freed slot waits behind this many others before it is used again, so that a stale
// handle does not name a new window soon; the generation makes old values differ anyway.
constexpr std::size_t kReuseDelay = 1024;

}  // namespace

HWND HandleTable::Add(const WindowPtr& w) {
  std::uint32_t index;
  if (free_.size() > kReuseDelay) {
    index = free_.front();
    free_.pop_front();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.generation = static_cast<std::uint16_t>(slot.generation + 1 == 0 ? 1 : slot.generation + 1);
  slot.window = w;
  auto value = (static_cast<std::uintptr_t>(slot.generation) << 16) | index;
  return reinterpret_cast<HWND>(value);
}

void HandleTable::Remove(HWND hwnd) {
  auto value = reinterpret_cast<std::uintptr_t>(hwnd);
  std::uint32_t index = value & 0xFFFF;
  if (index == 0 || index >= slots_.size() || !slots_[index].window) return;
  slots_[index].window.reset();
  free_.push_back(index);
}

WindowPtr HandleTable::Find(HWND hwnd) const {
  auto value = reinterpret_cast<std::uintptr_t>(hwnd);
  std::uint32_t index = value & 0xFFFF;
  auto generation = static_cast<std::uint16_t>(value >> 16);
  if ((value >> 32) != 0 || index == 0 || index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[index];
  if (slot.generation != generation) return nullptr;
  return slot.window;
}

State& S() {
  static State* state = [] {
    auto* s = new State;  // lives as long as the process: windows may outlive main's locals
    auto desktop = std::make_shared<Window>();
    desktop->style = WS_VISIBLE;
    desktop->created = true;
    desktop->handle = s->handles.Add(desktop);
    s->desktop = desktop;
    return s;
  }();
  return *state;
}

// The driver comes up on first use rather than with the state, so that a program reads its
// forms while the host display starts beside it (StartDisplay); the desktop takes the
// screen's size then, and the application's name asked for before is passed on.
display::Driver& Driver() {
  State& s = S();
  if (s.driver) return *s.driver;
  // While the display is still starting beside it, this thread does what the first window
  // shown will need (and whatever of that wants the driver takes it, once).
  static bool preparing = false;
  if (display::DriverStarting() && !preparing) {
    preparing = true;
    PrepareCaptions();
    preparing = false;
  }
  if (!s.driver) {
    s.driver = display::CreateDriver();
    s.desktop->rect = {0, 0, s.driver->ScreenWidth(), s.driver->ScreenHeight()};
    s.desktop->client = s.desktop->rect;
    if (!s.applicationName.empty()) s.driver->SetApplicationName(s.applicationName);
  }
  return *s.driver;
}

bool HasDriver() { return S().driver != nullptr; }

WindowPtr Desktop() {
  Driver();
  return S().desktop;
}

}  // namespace w9x::win32::wm
