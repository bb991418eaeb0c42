#pragma once
// The seam between the window manager and the host: top-level windows with a picture each,
// and raw input. Two implementations (headless for tests, SDL2 for real windows) are chosen
// in one place, CreateDriver. Everything is called from the window thread, except Post.

#include <cstdint>
#include <memory>
#include <string>

#include "display/Event.h"
#include "display/Surface.h"

namespace w9x::display {

// The cursor shapes the window manager can ask for.
enum class CursorShape { Arrow, IBeam, Wait, Cross, UpArrow, SizeAll, No, Hand };

// A rectangle in a window's own coordinates; an empty one (width or height 0) means none.
struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class Driver {
 public:
  virtual ~Driver() = default;
  virtual const char* Name() const = 0;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;

  // A hidden top-level window at (x, y) in screen coordinates, frame included. The id is
  // never 0 and never reused while the driver lives. A pop-up (a drop-down list, a hint)
  // must never take the host's focus from the window it serves, neither when shown nor
  // when clicked, and stays out of the task bar.
  virtual std::uint32_t CreateWindow(const std::string& titleUtf8, int x, int y, int width, int height,
                                     bool popup) = 0;
  virtual void DestroyWindow(std::uint32_t id) = 0;
  virtual void SetTitle(std::uint32_t id, const std::string& titleUtf8) = 0;
  virtual void SetGeometry(std::uint32_t id, int x, int y, int width, int height) = 0;
  virtual void Show(std::uint32_t id, bool visible) = 0;
  // Stacks the window above the others and gives it the focus (the window manager's, or the
  // display's own where none runs).
  virtual void Raise(std::uint32_t id) = 0;
  // Stacks the window above the others again, asking for no focus: the host raised one
  // below it on its own.
  virtual void RaiseWithoutFocus(std::uint32_t id) = 0;
  // The window it belongs to on the host (a box or a dialog over it), or 0 for none: window
  // managers keep the window above that one and let it take the focus from it.
  virtual void SetOwner(std::uint32_t id, std::uint32_t owner) = 0;
  // False when the host has nowhere to put a minimised window and nothing to bring it back
  // with (X without a window manager): the window stays as it is.
  virtual bool Minimize(std::uint32_t id) = 0;
  // Brings a window minimised by Minimize back, also when the host has not minimised it yet.
  virtual void Restore(std::uint32_t /*id*/) {}
  // Where the host's window manager may grab the window to move it (the caption bar).
  virtual void SetDragArea(std::uint32_t id, Area area) = 0;
  // Shows the window's picture; the surface has the window's size.
  virtual void Present(std::uint32_t id, const Surface& surface) = 0;
  // The picture presented last, as the host holds it (for tests).
  virtual Surface Presented(std::uint32_t id) = 0;

  // Queues an event as if the host had delivered it. Safe from any thread.
  virtual void Post(const Event& event) = 0;
  // Takes the next event, if any, without waiting.
  virtual bool Poll(Event& event) = 0;
  // Waits until an event is there or timeoutMs has passed (negative: no limit).
  virtual void Wait(int timeoutMs) = 0;

  // Where the pointer is on the screen now, where the host can tell (false: headless).
  virtual bool PointerPosition(int& x, int& y) = 0;
  virtual void SetCursor(CursorShape shape) = 0;
  virtual std::string ClipboardText() = 0;  // UTF-8
  virtual void SetClipboardText(const std::string& utf8) = 0;

  // The application's name, which the host's task bars and docks show for every window of
  // the program, those made before and after (on X11 the class of WM_CLASS and the icon name).
  virtual void SetApplicationName(const std::string& /*utf8*/) {}
};

// W9X_DISPLAY=headless or sdl decides; without it, headless when neither DISPLAY nor
// WAYLAND_DISPLAY is set, SDL otherwise. When SDL cannot start, headless.
std::unique_ptr<Driver> CreateDriver();
// Starts the wanted driver on a thread of its own, for the next CreateDriver to take: a
// program reads its forms meanwhile. The environment must not change until then (SDL reads
// it while it starts). Nothing for the headless driver.
void StartDriver();
bool DriverStarting();  // StartDriver has begun and CreateDriver not yet taken it
// What CreateDriver will try, known before any driver starts: "sdl" or "headless".
std::string WantedDriverName();
std::unique_ptr<Driver> CreateHeadlessDriver();
std::unique_ptr<Driver> CreateSdlDriver();  // null when SDL cannot start
// What SDL keeps for the calling thread (its error text), for a thread that ends.
void ReleaseSdlThreadData();

}  // namespace w9x::display
