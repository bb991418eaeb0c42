// Real windows through SDL2. Every top-level window is a borderless SDL window (the window
// manager draws the Windows 95 frame itself) whose caption bar the host may drag; its
// picture is blitted from the window's surface.

#include <SDL.h>

#include <deque>
#include <map>
#include <mutex>

#include "display/Driver.h"
#include "display/SdlKeys.h"
#include "display/SdlX11.h"

namespace w9x::display {
namespace {

struct SdlWindow {
  SDL_Window* window = nullptr;
  bool popup = false;
  Area drag;
  bool settled = false;  // the host window is the one SDL keeps (see Settle)
  // Where the window is to be, as asked for or as the host moved it.
  int x = 0;
  int y = 0;
  // Positions asked for and not yet confirmed by the host, oldest first.
  std::deque<std::pair<int, int>> requested;
  unsigned long namedX11 = 0;  // the host window that carries the application's name
  // A minimise asked of the host and not yet reported done, and a restore asked meanwhile,
  // which can only be carried out once the host has minimised the window.
  bool minimizing = false;
  bool restoreWhenMinimized = false;
};

// Where a window manager runs, it moves the window by its caption; without one, SDL's
// request to move it goes unanswered, so the press is the window manager's of this process,
// which moves the window itself.
SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* p, void* data) {
  const Area& a = static_cast<const SdlWindow*>(data)->drag;
  bool inside = p->x >= a.x && p->y >= a.y && p->x < a.x + a.width && p->y < a.y + a.height;
  return inside && HostHasWindowManager(window) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

class SdlDriver final : public Driver {
 public:
  SdlDriver() = default;
  ~SdlDriver() override {
    for (auto& [id, w] : windows_) SDL_DestroyWindow(w->window);
    for (auto& [shape, c] : cursors_) SDL_FreeCursor(c);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool Start() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL would turn SIGINT and SIGTERM into a quit event that no window asked for; the
    // programs end on those signals as every other process does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL keeps the screen saver off while it runs, as a game would want; a desktop program
    // leaves it alone (and its start then asks the session bus for nothing).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") KeepRunningOnGoneWindows();
    UseNativeFramebuffer();
    SDL_StartTextInput();
    wakeEvent_ = SDL_RegisterEvents(1);
    return true;
  }

  const char* Name() const override { return "sdl"; }
  int ScreenWidth() const override { return DesktopMode().w; }
  int ScreenHeight() const override { return DesktopMode().h; }

  std::uint32_t CreateWindow(const std::string& title, int x, int y, int width, int height,
                             bool popup) override {
    auto entry = std::make_unique<SdlWindow>();
    // A pop-up menu window is one the host's window manager leaves alone (on X11 an
    // override-redirect window): it never gets the focus from it, neither shown nor clicked.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (popup) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    entry->window = SDL_CreateWindow(title.c_str(), x, y, width > 0 ? width : 1, height > 0 ? height : 1, flags);
    if (!entry->window) return 0;
    entry->popup = popup;
    entry->x = x;
    entry->y = y;
    SDL_SetWindowHitTest(entry->window, HitTest, entry.get());
    KeepApplicationName(*entry);
    std::uint32_t id = ++lastId_;
    bySdlId_[SDL_GetWindowID(entry->window)] = id;
    windows_[id] = std::move(entry);
    return id;
  }
  void DestroyWindow(std::uint32_t id) override {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    bySdlId_.erase(SDL_GetWindowID(it->second->window));
    SDL_DestroyWindow(it->second->window);
    windows_.erase(it);
  }
  void SetTitle(std::uint32_t id, const std::string& title) override {
    if (SDL_Window* w = Find(id)) SDL_SetWindowTitle(w, title.c_str());
  }
  void SetGeometry(std::uint32_t id, int x, int y, int width, int height) override {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    SdlWindow& entry = *it->second;
    entry.x = x;
    entry.y = y;
    Place(entry);
    // SDL raises a window that cannot be resized by the user whenever it is given a size,
    // even its own: only a new size is given.
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    int cw = 0, ch = 0;
    SDL_GetWindowSize(entry.window, &cw, &ch);
    if (cw != width || ch != height) SDL_SetWindowSize(entry.window, width, height);
  }
  void Show(std::uint32_t id, bool visible) override {
    auto it = windows_.find(id);
    if (it == windows_.end() || !it->second->window) return;
    SDL_Window* w = it->second->window;
    if (!visible) {
      SDL_HideWindow(w);
      return;
    }
    Settle(*it->second);
    // Where no window manager runs, SDL gives the X focus to every window it shows, pop-ups
    // included (its hint against activation is not read on X11). Handing the focus back
    // does not undo it: on every focus change SDL releases the keys it holds and reports
    // those the server still holds down as pressed anew, and the Alt of Alt+Space, still
    // held, closes the menu it opened. A pop-up never gets the focus to begin with.
    if (it->second->popup && ShowWithoutFocus(w)) return;
    SDL_ShowWindow(w);
  }
  void Raise(std::uint32_t id) override {
    SDL_Window* w = Find(id);
    if (!w) return;
    SDL_RaiseWindow(w);
    // Without a window manager nobody answers SDL's request for the focus, and the focus
    // fell to nothing when the window that had it went.
    if (!HostHasWindowManager(w)) SDL_SetWindowInputFocus(w);
  }
  void RaiseWithoutFocus(std::uint32_t id) override {
    if (SDL_Window* w = Find(id)) w9x::display::RaiseWithoutFocus(w);
  }
  void SetOwner(std::uint32_t id, std::uint32_t owner) override {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    Settle(*it->second);  // a hint given to a host window that SDL replaces would be lost
    SetTransientFor(it->second->window, Find(owner));
  }
  bool Minimize(std::uint32_t id) override {
    auto it = windows_.find(id);
    if (it == windows_.end() || !it->second->window || !HostHasWindowManager(it->second->window)) return false;
    SdlWindow& entry = *it->second;
    entry.minimizing = true;
    entry.restoreWhenMinimized = false;
    SDL_MinimizeWindow(entry.window);
    return true;
  }
  // The window manager minimises a window when it gets to the request. A restore that
  // comes before it finds the window still shown, and raising it then does nothing once
  // the request is carried out: the window would stay minimised.
  // SDL's flags lag behind the host, but only while the minimise is still reported pending,
  // which the report's arrival then finishes.
  void Restore(std::uint32_t id) override {
    auto it = windows_.find(id);
    if (it == windows_.end() || !it->second->window) return;
    SdlWindow& entry = *it->second;
    if (SDL_GetWindowFlags(entry.window) & SDL_WINDOW_MINIMIZED) {
      entry.minimizing = false;
      SDL_RestoreWindow(entry.window);
    } else {
      entry.restoreWhenMinimized = entry.minimizing;
    }
  }
  void SetDragArea(std::uint32_t id, Area area) override {
    auto it = windows_.find(id);
    if (it != windows_.end()) it->second->drag = area;
  }
  void Present(std::uint32_t id, const Surface& surface) override {
    SDL_Window* w = Find(id);
    if (!w || surface.width == 0 || surface.height == 0) return;
    SDL_Surface* target = SDL_GetWindowSurface(w);
    if (!target) return;
    KeepApplicationName(*windows_.at(id));
    // The surface holds 0x00RRGGBB words, which is SDL's RGB888 layout.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(surface.pixels.data()), surface.width, surface.height, 32,
        surface.width * 4, SDL_PIXELFORMAT_RGB888);
    if (!source) return;
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(w);
  }

  Surface Presented(std::uint32_t id) override {
    SDL_Window* w = Find(id);
    SDL_Surface* shown = w ? SDL_GetWindowSurface(w) : nullptr;
    if (!shown) return {};
    Surface copy(shown->w, shown->h);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(copy.pixels.data(), copy.width, copy.height, 32,
                                                             copy.width * 4, SDL_PIXELFORMAT_RGB888);
    if (!target) return {};
    SDL_BlitSurface(shown, nullptr, target, nullptr);
    SDL_FreeSurface(target);
    return copy;
  }

  void Post(const Event& event) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      posted_.push_back(event);
    }
    // posted_ is filled before the wake event is pushed, so a Wait ended by it leads to a Poll
    // that finds the event. The wake event carries no data, and Translate drops it.
    SDL_Event wake{};
    wake.type = wakeEvent_;
    SDL_PushEvent(&wake);
  }
  bool Poll(Event& event) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Posted events come before host input. The wake event may then still be in SDL's queue and
      // end a later Wait early, so callers must accept a Wait after which Poll finds nothing.
      if (!posted_.empty()) {
        event = std::move(posted_.front());
        posted_.pop_front();
        return true;
      }
    }
    SDL_Event e;
    // Skips host events that have no counterpart here, so false means that SDL's queue has run
    // dry, not that one event was ignored.
    while (SDL_PollEvent(&e)) {
      if (Translate(e, event)) return true;
    }
    return false;
  }
  void Wait(int timeoutMs) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!posted_.empty()) return;
    }
    // With a null pointer SDL leaves the event in its queue, where Poll picks it up.
    if (timeoutMs < 0)
      SDL_WaitEvent(nullptr);
    else
      SDL_WaitEventTimeout(nullptr, timeoutMs);
  }

  bool PointerPosition(int& x, int& y) override {
    SDL_GetGlobalMouseState(&x, &y);
    return true;
  }
  void SetCursor(CursorShape shape) override {
    SDL_Cursor*& c = cursors_[shape];
    if (!c) c = SDL_CreateSystemCursor(SystemCursor(shape));
    if (c) SDL_SetCursor(c);
  }
  std::string ClipboardText() override {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
  }
  void SetClipboardText(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }
  void SetApplicationName(const std::string& utf8) override {
    appName_ = utf8;
    for (auto& [id, w] : windows_) {
      w->namedX11 = 0;
      KeepApplicationName(*w);
    }
  }

 private:
  // The host window behind an SDL window can be a new one since it was named last.
  void KeepApplicationName(SdlWindow& w) {
    if (appName_.empty()) return;
    const unsigned long host = X11WindowOf(w.window);
    if (host == 0 || host == w.namedX11) return;
    SetX11ApplicationName(w.window, appName_);
    w.namedX11 = host;
  }
  // Our pictures are painted in memory, so a window only needs its pixels copied to the host.
  // By default SDL does that through a GL texture, which loads the GL libraries, a software
  // GL driver and its compiler: some 90 MB and 100 ms more than the picture itself. Where the
  // host takes pixels directly (X11's shared-memory images) SDL is told to use that; Wayland
  // has no such path in SDL and keeps the texture. SDL_SetHint yields to the same hint set
  // in the environment, so a user's own choice still holds.
  static void UseNativeFramebuffer() {
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && SDL_strcmp(video, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  static SDL_DisplayMode DesktopMode() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
      mode.w = 1024;
      mode.h = 768;
    }
    return mode;
  }
  static SDL_SystemCursor SystemCursor(CursorShape shape) {
    switch (shape) {
      case CursorShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
      case CursorShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
      case CursorShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
      case CursorShape::UpArrow: return SDL_SYSTEM_CURSOR_ARROW;
      case CursorShape::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
      case CursorShape::No: return SDL_SYSTEM_CURSOR_NO;
      case CursorShape::Hand: return SDL_SYSTEM_CURSOR_HAND;
      case CursorShape::Arrow: break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
  }
  // SDL may back a window's surface by a renderer that needs a host window of another kind,
  // and then replaces the host window when the surface is first asked for. Asked for before
  // the window shows or is given hints, the window the host shows is the one it keeps:
  // replaced later, it would come up again above the windows shown after it, without the
  // hints, and whoever found it by its id (a test's xdotool) would hold a window that is
  // gone.
  static void Settle(SdlWindow& entry) {
    if (entry.settled) return;
    entry.settled = true;
    SDL_GetWindowSurface(entry.window);
    Place(entry);  // a replaced host window starts in the screen's corner
  }
  // Moves the host window where the entry says, unless it is there.
  static void Place(SdlWindow& entry) {
    int cx = 0, cy = 0;
    SDL_GetWindowPosition(entry.window, &cx, &cy);
    if (cx == entry.x && cy == entry.y) return;
    auto& requested = entry.requested;
    if (requested.size() > 16) requested.pop_front();
    requested.emplace_back(entry.x, entry.y);
    SDL_SetWindowPosition(entry.window, entry.x, entry.y);
  }
  SDL_Window* Find(std::uint32_t id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second->window;
  }
  std::uint32_t OurId(std::uint32_t sdlId) const {
    auto it = bySdlId_.find(sdlId);
    return it == bySdlId_.end() ? 0 : it->second;
  }
  static MouseButton Button(Uint8 b) {
    switch (b) {
      case SDL_BUTTON_LEFT: return MouseButton::Left;
      case SDL_BUTTON_RIGHT: return MouseButton::Right;
      case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
      default: return MouseButton::None;
    }
  }

  bool Translate(const SDL_Event& e, Event& out) {
    out = Event{};
    switch (e.type) {
      case SDL_MOUSEMOTION:
        out.type = EventType::MouseMove;
        out.window = OurId(e.motion.windowID);
        out.x = e.motion.x;
        out.y = e.motion.y;
        out.windowRelative = true;
        return out.window != 0;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::ButtonDown : EventType::ButtonUp;
        out.window = OurId(e.button.windowID);
        out.button = Button(e.button.button);
        out.x = e.button.x;
        out.y = e.button.y;
        out.windowRelative = true;
        return out.window != 0 && out.button != MouseButton::None;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        out.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        out.window = OurId(e.key.windowID);
        out.vk = VirtualKeyFromSdl(e.key.keysym.sym);
        out.repeat = e.key.repeat != 0;
        if (e.type == SDL_KEYDOWN) {
          // The text a key types arrives as the very next event; it belongs to this key.
          SDL_Event next;
          SDL_PumpEvents();
          if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
              next.type == SDL_TEXTINPUT) {
            SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
            out.text = next.text.text;
          }
        }
        return out.vk != 0 || !out.text.empty();
      }
      case SDL_TEXTINPUT:
        out.type = EventType::KeyDown;
        out.window = OurId(e.text.windowID);
        out.text = e.text.text;
        return true;
      case SDL_WINDOWEVENT:
        out.window = OurId(e.window.windowID);
        if (out.window == 0) return false;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: out.type = EventType::CloseRequest; return true;
          case SDL_WINDOWEVENT_EXPOSED: out.type = EventType::Expose; return true;
          case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = EventType::FocusGained; return true;
          case SDL_WINDOWEVENT_FOCUS_LOST: out.type = EventType::FocusLost; return true;
          case SDL_WINDOWEVENT_MINIMIZED: {
            // A minimise the user asked of the window manager is left as it is.
            SdlWindow& entry = *windows_.at(out.window);
            if (entry.minimizing && entry.restoreWhenMinimized) SDL_RestoreWindow(entry.window);
            entry.minimizing = entry.restoreWhenMinimized = false;
            return false;
          }
          case SDL_WINDOWEVENT_MOVED: {
            out.type = EventType::Moved;
            out.x = e.window.data1;
            out.y = e.window.data2;
            // A report of a position asked for before the last one is stale: passed on, it
            // would move the window back. The report of the last one is passed on: a window
            // manager taking the window over may have reported some other place meanwhile
            // (SDL does so while the window is reparented), and only this report puts the
            // window back where it is.
            SdlWindow& entry = *windows_.at(out.window);
            auto& requested = entry.requested;
            for (auto r = requested.begin(); r != requested.end(); ++r) {
              if (r->first == out.x && r->second == out.y) {
                const bool stale = r + 1 != requested.end();
                requested.erase(requested.begin(), r + 1);
                if (stale) return false;
                break;
              }
            }
            entry.x = out.x;
            entry.y = out.y;
            return true;
          }
          default: return false;
        }
      default:
        return false;
    }
  }

  std::uint32_t lastId_ = 0;
  std::string appName_;
  Uint32 wakeEvent_ = 0;
  std::map<std::uint32_t, std::unique_ptr<SdlWindow>> windows_;
  std::map<std::uint32_t, std::uint32_t> bySdlId_;
  std::map<CursorShape, SDL_Cursor*> cursors_;
  std::mutex mutex_;
  std::deque<Event> posted_;
};

}  // namespace

std::unique_ptr<Driver> CreateSdlDriver() {
  auto driver = std::make_unique<SdlDriver>();
  // On failure the half-started driver is destroyed here, and CreateDriver sees null and goes on
  // to the headless one.
  if (!driver->Start()) return nullptr;
  return driver;
}

void ReleaseSdlThreadData() { SDL_TLSCleanup(); }

}  // namespace w9x::display
