// Raw driver events become window messages here, one event at a time as the queue asks,
// so that a capture taken while handling one button press already steers the next event.

#include <cstdlib>
#include <cstring>

#include "base/Cp1252.h"
#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

using w9x::display::Event;
using w9x::display::EventType;
using w9x::display::MouseButton;

WindowPtr TopByDriverId(std::uint32_t id) {
  if (id == 0) return nullptr;
  for (auto& w : Snapshot(S().topLevels))
    if (w->driverId == id) return w;
  return nullptr;
}

bool Down(int vk) { return S().keys[vk & 0xFF] & 0x80; }

WPARAM MouseKeyFlags() {
  WPARAM f = 0;
  if (Down(VK_LBUTTON)) f |= MK_LBUTTON;
  if (Down(VK_RBUTTON)) f |= MK_RBUTTON;
  if (Down(VK_MBUTTON)) f |= MK_MBUTTON;
  if (Down(VK_SHIFT)) f |= MK_SHIFT;
  if (Down(VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

int ButtonVk(MouseButton b) {
  switch (b) {
    case MouseButton::Left: return VK_LBUTTON;
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    default: return 0;
  }
}

// The client message of a button event: WM_xBUTTONDOWN, WM_xBUTTONUP; double click is +2.
UINT ButtonMessage(MouseButton b, bool down) {
  UINT base = b == MouseButton::Left ? WM_LBUTTONDOWN : b == MouseButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  return down ? base : base + 1;
}

void Queue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT pt, std::string text = {}) {
  InputMessage m;
  m.msg = MSG{hwnd, message, wParam, lParam, GetTickCount(), pt};
  m.text = std::move(text);
  auto& input = S().input;
  // Consecutive moves over one window collapse into the latest.
  if ((message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) && !input.empty() &&
      input.back().msg.message == message && input.back().msg.hwnd == hwnd) {
    input.back() = std::move(m);
    return;
  }
  input.push_back(std::move(m));
}

// The screen point of a mouse event. A point the host gave inside one of its windows is
// placed by where that window is here, so that hit testing inside it is exact whatever the
// host last reported of the window's own place.
POINT ScreenPointOf(const Event& e) {
  if (e.windowRelative)
    if (WindowPtr top = TopByDriverId(e.window)) return {top->rect.left + e.x, top->rect.top + e.y};
  return {e.x, e.y};
}

void ConvertMouse(const Event& e) {
  State& s = S();
  POINT pt = ScreenPointOf(e);
  s.cursorPos = pt;
  const bool isButton = e.type != EventType::MouseMove;
  const bool down = e.type == EventType::ButtonDown;
  if (isButton) {
    int vk = ButtonVk(e.button);
    if (!vk) return;
    if (down)
      s.keys[vk] |= 0x80;
    else
      s.keys[vk] &= static_cast<BYTE>(~0x80);
  }
  UINT clientMessage = isButton ? ButtonMessage(e.button, down) : WM_MOUSEMOVE;
  if (s.tracking.kind != Tracking::Kind::None) {
    TrackMouse(clientMessage, pt);
    return;
  }

  WindowPtr target;
  LRESULT hit = HTCLIENT;
  if (s.capture) {
    target = Find(s.capture);
  } else {
    WindowPtr only = TopByDriverId(e.window);
    HitResult r = HitTestScreen(pt, only.get());
    target = r.window;
    hit = r.hit;
  }
  if (!target || target->destroyed) return;
  Window* top = TopOf(target.get());
  if (top->style & WS_DISABLED) return;  // the owner of a modal window takes no input

  if (down && !s.capture && top->handle != s.active) {
    LRESULT answer = Call(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                          MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) SetActiveWindow(top->handle);
    if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT || target->destroyed) return;
  }
  if (!s.capture)
    Call(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target->handle),
         MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
  if (target->destroyed) return;

  UINT message = clientMessage;
  if (down) {
    auto& last = s.lastClick;
    DWORD now = GetTickCount();
    bool dbl = last.hwnd == target->handle && last.message == clientMessage &&
               now - last.time <= GetDoubleClickTime() &&
               std::abs(pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
               std::abs(pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2 &&
               (target->cls->wc.style & CS_DBLCLKS);
    if (dbl) {
      message = clientMessage + 2;
      last.hwnd = nullptr;  // a third press starts a new pair
    } else {
      last = {target->handle, clientMessage, now, pt};
    }
  }
  if (hit == HTCLIENT) {
    POINT c = ClientScreenOrigin(*target);
    Queue(target->handle, message, MouseKeyFlags(),
          MAKELPARAM(static_cast<WORD>(pt.x - c.x), static_cast<WORD>(pt.y - c.y)), pt);
  } else {
    constexpr UINT kNonClient = WM_MOUSEMOVE - WM_NCMOUSEMOVE;
    Queue(target->handle, message - kNonClient, static_cast<WPARAM>(hit),
          MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)), pt);
  }
}

void SetKey(int vk, bool down, bool repeat) {
  BYTE& k = S().keys[vk & 0xFF];
  if (down) {
    if (!repeat && !(k & 0x80)) k ^= 0x01;  // the toggle flips on each new press
    k |= 0x80;
  } else {
    k &= static_cast<BYTE>(~0x80);
  }
}

void ConvertKey(const Event& e) {
  State& s = S();
  const bool down = e.type == EventType::KeyDown;
  HWND focus = s.focus;
  HWND target = focus ? focus : s.active;
  WindowPtr w = Find(target);
  if (w && (TopOf(w.get())->style & WS_DISABLED)) w = nullptr;
  if (e.vk == 0) {
    // Text that came without a key of its own.
    if (!down || !w) return;
    for (char c : w9x::rtl::Utf8ToCp1252Lossy(e.text))
      Queue(w->handle, WM_CHAR, static_cast<BYTE>(c), 1, s.cursorPos);
    return;
  }
  SetKey(e.vk, down, e.repeat);
  if (!w) return;
  const bool alt = Down(VK_MENU);
  const bool ctrl = Down(VK_CONTROL);
  // Alt chords, F10 and Alt itself are system keys, as is everything while no window has
  // the focus; AltGr (Ctrl+Alt) types ordinary characters.
  bool sys = ((alt && !ctrl) || e.vk == VK_F10 || (e.vk == VK_MENU && !ctrl) || !focus);
  UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  LPARAM lParam = 1;
  if (alt) lParam |= 1 << 29;
  if (!down)
    lParam |= static_cast<LPARAM>(0xC0000000u);
  else if (e.repeat)
    lParam |= 1 << 30;
  Queue(w->handle, message, static_cast<WPARAM>(e.vk), lParam, s.cursorPos, down ? e.text : std::string());
}

void HostFocus(std::uint32_t id) {
  WindowPtr top = TopByDriverId(id);
  // A pop-up the host focused anyway (a host without a window manager focuses every window
  // it maps) leaves the activation where it is, or a drop-down list would close itself.
  if (!top || top->destroyed || IsNoActivatePopup(*top)) return;
  if (top->style & WS_MINIMIZE) {
    top->style &= ~WS_MINIMIZE;
    Call(top, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(static_cast<WORD>(Width(top->client)), static_cast<WORD>(Height(top->client))));
  }
  if (top->style & WS_DISABLED) {
    // A modal window of its own keeps the activation; bring that one forward instead.
    for (auto& other : Snapshot(S().topLevels)) {
      const bool its = other->owner == top->handle || other->hostOwner == top->handle;
      if (its && (other->style & WS_VISIBLE) && !(other->style & WS_DISABLED)) {
        SetActiveWindow(other->handle);
        if (other->driverId) {
          Driver().Raise(other->driverId);
          RestackHostAbove(*other);
        }
        return;
      }
    }
    return;
  }
  if (S().active != top->handle && (top->style & WS_VISIBLE)) SetActiveWindow(top->handle);
}

}  // namespace

POINT PointerNow(POINT fallback) {
  int x = 0, y = 0;
  return Driver().PointerPosition(x, y) ? POINT{x, y} : fallback;
}

void ClearKeyState() {
  for (BYTE& k : S().keys) k &= 0x01;
}

bool ConvertNextRaw() {
  State& s = S();
  if (s.raw.empty()) return false;
  Event e = std::move(s.raw.front());
  s.raw.pop_front();
  switch (e.type) {
    case EventType::MouseMove:
    case EventType::ButtonDown:
    case EventType::ButtonUp:
      ConvertMouse(e);
      break;
    case EventType::KeyDown:
    case EventType::KeyUp:
      ConvertKey(e);
      break;
    case EventType::CloseRequest:
      // As the close box does: a window without a system menu, or a disabled one, stays.
      if (WindowPtr top = TopByDriverId(e.window))
        if (!(top->style & WS_DISABLED)) PostMessageA(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case EventType::Expose:
      if (WindowPtr top = TopByDriverId(e.window)) MarkDirty(*top);
      break;
    case EventType::FocusGained:
      HostFocus(e.window);
      break;
    case EventType::FocusLost:
      ClearKeyState();
      break;
    case EventType::Moved:
      if (WindowPtr top = TopByDriverId(e.window))
        SetWindowPosInternal(top, nullptr, e.x, e.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, true);
      break;
  }
  return true;
}

}  // namespace w9x::win32::wm

using namespace w9x::win32::wm;

namespace {

// The character a key types when the driver gave no text with it (the virtual user may
// press keys without text; hosts give none for control chords).
std::string CharacterOfKey(int vk) {
  auto down = [](int k) { return (S().keys[k] & 0x80) != 0; };
  bool shift = down(VK_SHIFT);
  bool caps = S().keys[VK_CAPITAL] & 0x01;
  bool ctrl = down(VK_CONTROL);
  bool alt = down(VK_MENU);
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl && !alt) return std::string(1, static_cast<char>(vk - 'A' + 1));
    bool upper = shift != caps;
    return std::string(1, static_cast<char>(upper ? vk : vk - 'A' + 'a'));
  }
  if (vk >= '0' && vk <= '9' && !shift && !ctrl) return std::string(1, static_cast<char>(vk));
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return std::string(1, static_cast<char>('0' + vk - VK_NUMPAD0));
  switch (vk) {
    case VK_SPACE: return " ";
    case VK_RETURN: return "\r";
    case VK_BACK: return "\b";
    case VK_TAB: return "\t";
    case VK_ESCAPE: return "\x1B";
    default: return {};
  }
}

}  // namespace

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const MSG& k = S().lastKey.msg;
  std::string text;
  if (k.hwnd == msg->hwnd && k.message == msg->message && k.wParam == msg->wParam &&
      k.lParam == msg->lParam && k.time == msg->time)
    text = w9x::rtl::Utf8ToCp1252Lossy(S().lastKey.text);
  if (text.empty()) text = CharacterOfKey(static_cast<int>(msg->wParam));
  UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  for (char c : text) PostMessageA(msg->hwnd, charMessage, static_cast<BYTE>(c), msg->lParam);
  return TRUE;
}

SHORT GetKeyState(int vk) {
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) vk = VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) vk = VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) vk = VK_MENU;
  BYTE k = S().keys[vk & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) { return static_cast<SHORT>((GetKeyState(vk) & 0x8000) ? 0x8000 : 0); }

BOOL GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  *pt = S().cursorPos;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  w9x::display::Event e;
  e.type = w9x::display::EventType::MouseMove;
  e.x = x;
  e.y = y;
  S().cursorPos = {x, y};
  Driver().Post(e);
  return TRUE;
}
