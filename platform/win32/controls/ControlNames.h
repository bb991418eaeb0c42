#pragma once
// Names of controls for the virtual user of the tests. The forms library knows its
// components by name; it either registers a window under its name when the window is made
// (and registers "" when it goes) or sets a resolver that answers a window's name on demand.

#include <functional>
#include <string>

#include "base/Win32Types.h"

namespace w9x::win32 {

void RegisterControlName(HWND hwnd, std::string name);  // "" forgets the window
using ControlNameResolver = std::function<std::string(HWND)>;
void SetControlNameResolver(ControlNameResolver resolver);
// The registered name, else the resolver's answer, else "".
std::string ControlName(HWND hwnd);

}  // namespace w9x::win32
