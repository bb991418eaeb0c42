// The one place where the display driver is chosen.

#include <cstdlib>
#include <string>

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

std::unique_ptr<Driver> CreateDriver() {
  if (WantedDriverName() == "sdl") {
    if (auto sdl = CreateSdlDriver()) return sdl;
  }
  return CreateHeadlessDriver();
}

}  // namespace w9x::display
