// The one place where the display driver is chosen.

#include <locale.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "display/Driver.h"

namespace w9x::display {

std::string WantedDriverName() {
  const char* wanted = std::getenv("W9X_DISPLAY");
  std::string choice = wanted ? wanted : "";
  if (choice.empty()) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool hasDisplay = (x11 && *x11) || (wayland && *wayland);
    choice = hasDisplay ? "sdl" : "headless";
  }
  return choice == "sdl" ? choice : "headless";
}

namespace {

// A host display started ahead of its first use (StartDriver). Never destroyed: the window
// manager keeps the driver it takes for the life of the process.
struct EarlyStart {
  std::thread thread;
  std::unique_ptr<Driver> driver;
  locale_t ownLocale = nullptr;  // the starting thread's while SDL sets the global one

  // The starting thread goes on with a copy of the locale of its own: SDL's X11 start sets
  // the process's locale from the environment and back, which would otherwise change how
  // this thread reads and writes numbers and characters meanwhile.
  void Begin() {
    ownLocale = duplocale(LC_GLOBAL_LOCALE);
    if (ownLocale) uselocale(ownLocale);
    thread = std::thread([this] {
      driver = CreateSdlDriver();
      ReleaseSdlThreadData();
    });
    // A program that ends before it shows a window must not end inside SDL's start.
    std::atexit([] { Early().Finish().release(); });
  }
  std::unique_ptr<Driver> Finish() {
    if (thread.joinable()) thread.join();
    if (ownLocale) {
      uselocale(LC_GLOBAL_LOCALE);
      freelocale(ownLocale);
      ownLocale = nullptr;
    }
    return std::move(driver);
  }
  static EarlyStart& Early() {
    static auto* early = new EarlyStart;
    return *early;
  }
};

bool startedEarly = false;

}  // namespace

void StartDriver() {
  if (startedEarly || WantedDriverName() != "sdl") return;
  startedEarly = true;
  EarlyStart::Early().Begin();
}

bool DriverStarting() { return startedEarly; }

std::unique_ptr<Driver> CreateDriver() {
  if (startedEarly) {
    startedEarly = false;
    if (auto early = EarlyStart::Early().Finish()) return early;
    return CreateHeadlessDriver();
  }
  if (WantedDriverName() == "sdl") {
    if (auto sdl = CreateSdlDriver()) return sdl;
  }
  return CreateHeadlessDriver();
}

}  // namespace w9x::display
