#pragma once
// What SDL 2 offers no call for on X11: the application's name as the class of WM_CLASS and
// as the icon name (_NET_WM_ICON_NAME and WM_ICON_NAME), which task bars and docks show for
// the program's windows where the window's own title is a form's caption.

#include <string>

struct SDL_Window;

namespace w9x::display {

// The X11 window behind an SDL window; 0 where there is none (Wayland, or a build without
// Xlib). SDL may replace it, as when it first gives the window an accelerated framebuffer,
// and the new one has none of the old one's properties.
unsigned long X11WindowOf(SDL_Window* window);

// Names the X11 window that is behind `window` now; does nothing where there is none.
void SetX11ApplicationName(SDL_Window* window, const std::string& utf8);

}  // namespace w9x::display
