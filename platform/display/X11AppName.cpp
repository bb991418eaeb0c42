/*
 * Looks up the X11 window behind an SDL window and writes an application name onto it as window
 * properties. Both public functions start from one shared lookup and give up when it fails. In a
 * build without W9X_HAVE_X11 they become stubs with the same signatures, so callers need no
 * conditional code.
 */
#include "display/X11AppName.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if W9X_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace w9x::display {

#if W9X_HAVE_X11
namespace {

// SDL reads the version in `info` to know which layout the caller was built with, so it is filled
// in before the query. The x11 part of `info` may be read only when this answers true.
bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

unsigned long X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  return X11Info(window, info) ? info.info.x11.window : 0;
}

void SetX11ApplicationName(SDL_Window* window, const std::string& utf8) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return;
  ::Display* display = info.info.x11.display;
  const ::Window xwindow = info.info.x11.window;
  std::string name = utf8;

  // The instance part stays the program file's name, as SDL set it; the class is the
  // application's name.
  XClassHint old{};
  const bool had = XGetClassHint(display, xwindow, &old) != 0;
  // Copied before the strings from Xlib are freed below; without an old hint the new name serves
  // for both parts.
  std::string instance = had && old.res_name ? old.res_name : name;
  if (had) {
    XFree(old.res_name);
    XFree(old.res_class);
  }
  XClassHint hint{};
  hint.res_name = instance.data();
  hint.res_class = name.data();
  XSetClassHint(display, xwindow, &hint);

  const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  const Atom netIconName = XInternAtom(display, "_NET_WM_ICON_NAME", False);
  XChangeProperty(display, xwindow, netIconName, utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
  char* list[] = {name.data()};
  XTextProperty text{};
  // A negative result is a failure and a positive one counts characters that could not be
  // converted, so a text with some characters replaced is still set.
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &text) >= Success) {
    XSetWMIconName(display, xwindow, &text);
    XFree(text.value);
  }
  XFlush(display);
}
#else
unsigned long X11WindowOf(SDL_Window*) { return 0; }
void SetX11ApplicationName(SDL_Window*, const std::string&) {}
#endif

}  // namespace w9x::display
