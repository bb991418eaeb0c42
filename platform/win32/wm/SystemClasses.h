#pragma once

namespace w9x::win32::wm {

// Registers the system window classes the first time it is called.
void EnsureSystemClasses();

}  // namespace w9x::win32::wm
