// X errors that reach the program from the server on its own, after the fact.

#include <gtest/gtest.h>

#include <string>

#include "testing/host/HostDisplay.h"
#include "win32/Platform.h"

// Last: its macros (None, Status) would rename what the headers above declare.
#include <X11/Xlib.h>

namespace {

// SDL wakes its event wait by sending an event to one of its windows over a connection of
// its own, which can reach the server after the window went over the other: the error that
// comes back must not end the program.
TEST(HostErrorsOnX11, AnEventSentToAWindowThatIsGoneDoesNotEndTheProgram) {
  std::string why;
  if (!w9x::testing::HostDisplay::Start(why)) GTEST_SKIP() << why;
  ASSERT_STREQ(w9x::win32::DisplayDriverName(), "sdl");
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = gone;
  event.xclient.format = 32;
  XSendEvent(display, gone, False, NoEventMask, &event);
  XSync(display, False);  // Xlib's own handler would end the process here
  XCloseDisplay(display);
  SUCCEED();
}

}  // namespace
