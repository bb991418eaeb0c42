#pragma once
// SDL key codes to Win32 virtual-key codes.

namespace w9x::display {

// 0 for a key that has no virtual-key code of its own (its typed text still counts).
int VirtualKeyFromSdl(int sdlKeycode);

}  // namespace w9x::display
