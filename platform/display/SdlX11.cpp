#include "display/SdlX11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

namespace w9x::display {
namespace {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

X11Window X11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

bool AskedHasWindowManager(const X11Window& x) {
  // A window manager that follows the desktop conventions names its check window on the
  // root window and on that window itself; a stale name left by one that ended does not
  // name itself.
  Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  auto named = [&](Window on, Window& out) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(x.display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                    &after, &data);
    bool found = status == Success && type == XA_WINDOW && format == 32 && count == 1 && data;
    if (found) out = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return found;
  };
  Window root = DefaultRootWindow(x.display);
  Window child = 0, self = 0;
  if (!named(root, child)) return false;
  // The check window may be gone: the request for its property must not end the program.
  XSync(x.display, False);
  auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  bool alive = named(child, self) && self == child;
  XSync(x.display, False);
  XSetErrorHandler(previous);
  return alive;
}

}  // namespace

namespace {
XErrorHandler previousHandler = nullptr;

int PassOverGoneWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}
}  // namespace

void KeepRunningOnGoneWindows() {
  if (previousHandler) return;
  previousHandler = XSetErrorHandler(PassOverGoneWindows);
}

bool HostHasWindowManager(SDL_Window* window) {
  X11Window x = X11Of(window);
  if (!x.display) return true;
  // Asked for on every press on a window (is its caption the host's to drag?); a window
  // manager that comes or goes is seen within a second.
  static Uint64 askedAt = 0;
  static bool answer = false;
  Uint64 now = SDL_GetTicks64();
  if (askedAt == 0 || now - askedAt > 1000) {
    answer = AskedHasWindowManager(x);
    askedAt = now;
  }
  return answer;
}

void RaiseWithoutFocus(SDL_Window* window) {
  X11Window x = X11Of(window);
  if (!x.display) return;
  XRaiseWindow(x.display, x.window);
  XFlush(x.display);
}

bool ShowWithoutFocus(SDL_Window* window) {
  X11Window x = X11Of(window);
  if (!x.display) return false;
  XMapRaised(x.display, x.window);
  // SDL learns that the window shows from the server's notice of the map, which the round
  // trip brings in and the pump hands to SDL: a window SDL does not know as shown would stay
  // on the screen when it is hidden.
  XSync(x.display, False);
  SDL_PumpEvents();
  return true;
}

void SetTransientFor(SDL_Window* window, SDL_Window* parent) {
  X11Window x = X11Of(window);
  if (!x.display) {
    if (parent) SDL_SetWindowModalFor(window, parent);
    return;
  }
  X11Window p = X11Of(parent);
  if (p.display)
    XSetTransientForHint(x.display, x.window, p.window);
  else
    XDeleteProperty(x.display, x.window, XA_WM_TRANSIENT_FOR);
  XFlush(x.display);
}

unsigned long X11WindowOf(SDL_Window* window) { return X11Of(window).window; }

void SetX11ApplicationName(SDL_Window* window, const std::string& utf8) {
  const X11Window x = X11Of(window);
  if (!x.display) return;
  ::Display* display = x.display;
  const ::Window xwindow = x.window;
  std::string name = utf8;

  // The instance part stays the program file's name, as SDL set it; the class is the
  // application's name.
  XClassHint old{};
  const bool had = XGetClassHint(display, xwindow, &old) != 0;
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
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &text) >= Success) {
    XSetWMIconName(display, xwindow, &text);
    XFree(text.value);
  }
  XFlush(display);
}

}  // namespace w9x::display
