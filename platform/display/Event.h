#pragma once
// Raw input as a display driver delivers it, before the window manager turns it into
// window messages. The virtual user of the tests injects the same events, so a test click
// travels the same road as a real one.

#include <cstdint>
#include <string>

namespace w9x::display {

enum class EventType {
  MouseMove,
  ButtonDown,
  ButtonUp,
  KeyDown,     // vk is the Win32 virtual-key code; text is what the key types (UTF-8), may be empty;
               // vk 0 with a text is typed text that no key of its own brought (an input method)
  KeyUp,
  CloseRequest,  // the window manager's close button or keyboard shortcut
  Expose,        // the host wants the window's picture again
  FocusGained,
  FocusLost,
  Moved,  // the host moved the window; x, y are its new top-left corner on the screen
};

enum class MouseButton { None, Left, Right, Middle };

struct Event {
  EventType type = EventType::MouseMove;
  // The driver's id of the top-level window the event belongs to; 0 means "the window under
  // the screen point" for mouse events and "the active window" for keys.
  std::uint32_t window = 0;
  int x = 0;  // screen coordinates for mouse events, unless windowRelative
  int y = 0;
  // A mouse event that x and y place inside `window`, relative to its top-left corner. The
  // host's window knows where the pointer is over it; where the window itself is on the
  // screen, the host may report late or wrongly while a window manager takes it over.
  bool windowRelative = false;
  MouseButton button = MouseButton::None;
  int vk = 0;
  bool repeat = false;
  std::string text;
};

}  // namespace w9x::display
