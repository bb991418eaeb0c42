#pragma once
// What SDL does not offer for host windows, done on X11 itself: whether a window manager
// runs, showing and raising a window without giving it the focus, the transient-for hint
// taken away again, and the application's name as task bars and docks read it. Elsewhere
// (Wayland) the answers are those of a desktop that always has a compositor, and SDL's own
// calls.

#include <SDL.h>

#include <string>

namespace w9x::display {

// From now on an X error about a window that is already gone, from a request that only
// tells it something (SDL wakes its own event wait by sending an event to a window over a
// connection of its own, which may reach the server after the window was destroyed over
// the other), is passed over instead of ending the program, as Xlib's own handler would.
// Every other error goes on to the handler that was there.
void KeepRunningOnGoneWindows();

// True unless the window is on an X display that no window manager serves.
bool HostHasWindowManager(SDL_Window* window);

// Stacks the window above its siblings; the window manager, where one runs, may decline.
void RaiseWithoutFocus(SDL_Window* window);

// Shows the window above its siblings without giving it the focus, as SDL_ShowWindow would
// where no window manager runs; SDL knows the window as shown when this returns. False, and
// nothing done, where the window is not on X11.
bool ShowWithoutFocus(SDL_Window* window);

// Marks the window as belonging to `parent` (a dialog over it), or to none when null: window
// managers keep such a window above its parent and let it take the focus from it.
void SetTransientFor(SDL_Window* window, SDL_Window* parent);

// The X11 window behind an SDL window; 0 where there is none (Wayland). SDL may replace it,
// as when it first gives the window an accelerated framebuffer, and the new one has none of
// the old one's properties.
unsigned long X11WindowOf(SDL_Window* window);

// Names the X11 window that is behind `window` now with the application's name: the class
// of WM_CLASS and the icon name (_NET_WM_ICON_NAME and WM_ICON_NAME), where the window's
// own title is a form's caption. Does nothing where there is no X11 window.
void SetX11ApplicationName(SDL_Window* window, const std::string& utf8);

}  // namespace w9x::display
