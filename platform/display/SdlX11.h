#pragma once
// What SDL does not offer for host windows, done on X11 itself: whether a window manager
// runs, raising a window without asking for the focus, and the transient-for hint taken
// away again. Elsewhere (Wayland) the answers are those of a desktop that always has a
// compositor, and SDL's own calls.

#include <SDL.h>

namespace w9x::display {

// True unless the window is on an X display that no window manager serves.
bool HostHasWindowManager(SDL_Window* window);

// Stacks the window above its siblings; the window manager, where one runs, may decline.
void RaiseWithoutFocus(SDL_Window* window);

// Marks the window as belonging to `parent` (a dialog over it), or to none when null: window
// managers keep such a window above its parent and let it take the focus from it.
void SetTransientFor(SDL_Window* window, SDL_Window* parent);

}  // namespace w9x::display
