#pragma once
// The window manager's own state, shared by the files of wm/. Nothing outside wm/ includes
// this header.
//
// Windows are kept by shared pointers: a handle names a slot of the table, and whoever is
// in the middle of a call into a window procedure holds a reference, so a window destroyed
// inside its own handler stays in memory (flagged destroyed) until the outermost call has
// returned.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Driver.h"
#include "display/Surface.h"
#include "win32/Window.h"

namespace w9x::win32::wm {

using Clock = std::chrono::steady_clock;

struct WindowClass {
  std::string name;
  WNDCLASSA wc{};  // lpszClassName points into name
  ATOM atom = 0;
};

struct ScrollBarState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool disableNoScroll = false;  // shown disabled instead of hidden when nothing scrolls
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;  // child windows only
  HWND owner = nullptr;   // top-level windows only
  HWND hostOwner = nullptr;  // what it belongs to on the host, since it was shown
  std::vector<HWND> children;  // z-order, topmost first (creation order for new children)
  RECT rect{};    // the window's rectangle: parent client coordinates, screen for top-level
  RECT client{};  // the client rectangle relative to the window's top-left corner
  std::string text;
  HFONT font = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
  std::vector<LONG_PTR> extra;  // cbWndExtra, one slot per pointer-sized word
  DWORD threadId = 0;

  bool created = false;    // past WM_NCCREATE
  bool destroyed = false;  // DestroyWindow has begun
  bool redraw = true;      // WM_SETREDRAW
  bool ncActive = false;   // the caption is drawn active

  // Painting: the invalid part of the client area as a bounding rectangle.
  bool hasUpdate = false;
  RECT update{};
  bool eraseNeeded = false;
  bool frameNeeded = false;
  bool beganPaint = false;  // BeginPaint was called during the current WM_PAINT

  // Top-level windows: the picture and the host's window.
  std::unique_ptr<display::Surface> surface;
  std::uint32_t driverId = 0;
  bool surfaceDirty = false;
  RECT restoreRect{};  // before maximising

  ScrollBarState vbar;
  ScrollBarState hbar;
};
using WindowPtr = std::shared_ptr<Window>;

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  Clock::time_point due;
  std::function<void()> internal;  // the window manager's own timers (caret, scroll repeat)
};

// A queued input message with the text its key typed (TranslateMessage makes WM_CHAR of it).
struct InputMessage {
  MSG msg{};
  std::string text;  // UTF-8
};

// Dragging that the window manager does itself, with the mouse captured: a scroll bar's
// thumb or arrows, a caption (moving the window), a caption button.
struct Tracking {
  enum class Kind { None, Scroll, Move, CaptionButton } kind = Kind::None;
  HWND hwnd = nullptr;
  int bar = SB_VERT;
  LRESULT part = 0;    // SB_ code of the scroll bar part, or the HT code of the button
  POINT anchor{};      // where the drag began (screen), or the offset into the window
  int thumbOffset = 0; // where the thumb was grabbed, along the bar
  bool inside = true;  // a caption button: the pointer is still over it
  UINT_PTR repeatTimer = 0;
};

struct Caret {
  HWND hwnd = nullptr;
  int width = 0;
  int height = 0;
  POINT pos{};
  int hideCount = 1;
  bool drawn = false;
  UINT_PTR timer = 0;
};

class HandleTable {
 public:
  HWND Add(const WindowPtr& w);
  void Remove(HWND hwnd);
  WindowPtr Find(HWND hwnd) const;

 private:
  struct Slot {
    WindowPtr window;
    std::uint16_t generation = 0;
  };
  std::vector<Slot> slots_{1};  // slot 0 is never used
  std::deque<std::uint32_t> free_;
};

struct State {
  std::unique_ptr<display::Driver> driver;  // through Driver() only
  std::string applicationName;  // UTF-8, for a driver not yet up
  HandleTable handles;
  std::vector<std::shared_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;
  WindowPtr desktop;
  std::vector<HWND> topLevels;  // z-order, topmost first

  HWND active = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;

  std::deque<MSG> posted;
  std::deque<InputMessage> input;
  std::deque<display::Event> raw;  // taken from the driver, not yet made messages
  bool quitPosted = false;
  int quitCode = 0;
  // The key message retrieved last, so that TranslateMessage finds the text it typed.
  InputMessage lastKey;

  std::vector<Timer> timers;
  UINT_PTR nextThreadTimerId = 1;
  UINT_PTR nextInternalTimerId = 0x7F000000;

  BYTE keys[256] = {};
  POINT cursorPos{};
  HCURSOR cursor = nullptr;
  struct {
    HWND hwnd = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT pt{};
  } lastClick;
  DWORD messageTime = 0;
  POINT messagePos{};

  Tracking tracking;
  Caret caret;
  Clock::time_point lastPresent;
  int cascade = 0;
};

State& S();
display::Driver& Driver();  // starts it on first use
bool HasDriver();  // Driver() has taken one (display::DriverStarting: one is starting beside)
// The desktop window, its size the screen's: use it wherever the desktop's handle or
// geometry leaves the window manager (S().desktop may not know the screen yet).
WindowPtr Desktop();

// ---- Windows (Windows.cpp) ----
WindowPtr Find(HWND hwnd);  // null for a handle that names no live window
Window* TopOf(Window* w);    // the top-level window a window belongs to
bool IsTopLevel(const Window& w);
LRESULT Call(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam);
std::vector<WindowPtr> Snapshot(const std::vector<HWND>& handles);
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance);

// ---- Geometry (Geometry.cpp, Frame.cpp) ----
int Width(const RECT& r);
int Height(const RECT& r);
bool Empty(const RECT& r);
RECT Intersect(const RECT& a, const RECT& b);
RECT Union(const RECT& a, const RECT& b);
RECT Offset(RECT r, int dx, int dy);
bool Contains(const RECT& r, POINT p);
POINT WindowScreenOrigin(const Window& w);
POINT ClientScreenOrigin(const Window& w);
POINT OriginInTop(const Window& w);  // the window's top-left corner in its top-level surface
RECT ClientBounds(const Window& w);   // (0, 0, width, height) of the client area
// The part of the top-level surface where a window may draw (surface coordinates): its
// client area or, with whole, its whole rectangle, cut by every ancestor's client area.
RECT VisibleInTop(const Window& w, bool whole);
bool IsShown(const Window& w);        // visible itself and every ancestor
bool IsPaintable(const Window& w);    // shown, and no window on the way up has redraw off
struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};
Insets FrameInsets(DWORD style, DWORD exStyle, bool scrollBars);
int FrameBorder(DWORD style, DWORD exStyle);  // the outer border alone, without edges
void RecalcClient(Window& w);  // WM_NCCALCSIZE
void SetWindowPosInternal(const WindowPtr& w, HWND after, int x, int y, int cx, int cy, UINT flags,
                          bool fromHost);
struct HitResult {
  WindowPtr window;
  LRESULT hit = HTNOWHERE;
};
HitResult HitTestScreen(POINT screen, Window* onlyTop);
void InsertTopLevel(HWND hwnd, HWND after);
void RemoveTopLevel(HWND hwnd);
void UpdateDriverGeometry(Window& w);
void UpdateDriverDragArea(Window& w);  // the caption may have got or lost its icon
void WindowPosChangedDefault(HWND hwnd, const WINDOWPOS& wp);  // WM_MOVE, WM_SIZE

// ---- Focus, activation (Focus.cpp) ----
void ActivateNext(HWND leaving);
void ForgetWindow(Window& w);  // focus, capture, activation leave a dying window

// ---- Queue (Queue.cpp) ----
UINT_PTR AddInternalTimer(UINT elapseMs, std::function<void()> action);
void RemoveTimer(HWND hwnd, UINT_PTR id);
void KillWindowTimers(HWND hwnd);
void PumpDriver();  // moves the driver's events into the raw queue

// ---- Input (Input.cpp) ----
bool ConvertNextRaw();  // turns one raw event into messages; false when none was left
void ClearKeyState();

// ---- Painting (Paint.cpp) ----
void Invalidate(Window& w, const RECT* rect, bool erase, bool children);
void InvalidateAll(Window& w, bool erase);  // frame and client, children too
void InvalidateParentArea(Window& w);      // what a child covered on its parent
WindowPtr FindPaintTarget(HWND filter);    // draws dirty frames on the way
void PaintNow(const WindowPtr& w, bool children);
void PaintChildrenNow(Window& w);  // what waits to be painted in its children, at any depth
void EraseUpdate(const WindowPtr& w);  // WM_ERASEBKGND for the invalid part, when it waits
// As Windows does for a window that appears: its frame and the background of its invalid
// part drawn at once, its children's too; what the window paints itself waits for WM_PAINT.
// So a window that appears while its program is busy is never the host's empty picture.
void EraseNow(const WindowPtr& w);
void PresentDirty();
void MarkDirty(Window& w);
bool AnyPaintPending();
HDC MakeDC(Window& w, bool whole);
bool HasOpenDC(const Window& top);
void NcPaint(const WindowPtr& w);

// ---- Caret (Caret.cpp) ----
void CaretBeforeDraw(Window& top);   // takes the caret off the picture before drawing
void CaretAfterDraw();               // puts it back where it should show
void CaretWindowGone(HWND hwnd);

// ---- Frames and scroll bars (Frame.cpp, FramePaint.cpp, ScrollBars.cpp) ----
// Window coordinates; empty when the window has no caption.
RECT CaptionRect(const Window& w);
RECT CaptionDragRect(const Window& w);  // the caption without its buttons and its icon
RECT CaptionIconRect(const Window& w);  // the system menu's icon; empty when none shows
RECT CaptionButtonRect(const Window& w, LRESULT hit);  // HTCLOSE, HTMAXBUTTON, HTMINBUTTON
bool CaptionButtonPressed(const Window& w, LRESULT hit);
bool CaptionButtonUsable(const Window& w, LRESULT hit);
void DrawFrame(Window& w);
// Opens the caption font and loads the glyphs of the top-level windows' captions, which
// the first frame drawn needs: for a thread that would otherwise only wait.
void PrepareCaptions();
void ScrollBarButtonDown(const WindowPtr& w, int bar, POINT screen);
void ScrollBarTrack(UINT message, POINT screen);
LRESULT FrameHitTest(Window& w, POINT screen);
void FrameButtonDown(const WindowPtr& w, LRESULT hit, POINT screen);
void TrackMouse(UINT message, POINT screen);  // while Tracking is active
RECT ScrollBarRect(const Window& w, int bar);  // window coordinates; empty when none
void DrawScrollBars(Window& w, HDC dc);
ScrollBarState& Bar(Window& w, int bar);

// ---- The system menu (SysMenu.cpp, MoveSize.cpp) ----
void RegisterMenuClass();
// Opens the window's system menu and runs it until it closes; the command chosen, or 0.
WPARAM RunSystemMenu(const WindowPtr& w, bool byKeyboard);
// SC_MOVE and SC_SIZE from the keyboard (and the mouse), until Return, Esc or a click.
void MoveSizeByKeyboard(const WindowPtr& w, WPARAM command);
// Where the pointer is on the screen: the host's own answer where it has one (it holds while
// the window under the pointer moves), else the place of the last mouse event.
POINT PointerNow(POINT fallback);

// ---- Text ----
std::string TitleUtf8(const Window& w);

// ---- Host windows ----
// A frameless tool pop-up (a drop-down list, a hint) serves another window and is never
// activated: the host must not give it the focus, and its host focus is no activation.
bool IsNoActivatePopup(const Window& w);
// The host window of a top-level window, at the window's place and size.
std::uint32_t CreateHostWindow(const Window& w);
// A top-level window gets its host window when it is first shown: one never shown (a utility
// window for timers, a dialog not opened yet) costs the host nothing.
void EnsureHostWindow(Window& w);
// The window that a top-level window belongs to on the host (its owner, or the one it is a
// modal display for), or none (HostStacking.cpp); SetHostOwner tells the host as the window
// shows.
HWND HostOwnerOf(const Window& w);
void SetHostOwner(Window& w);
// Raises on the host, without the focus, every shown window that lies above `w` here,
// lowest first: the host raised `w` alone.
void RestackHostAbove(const Window& w);

}  // namespace w9x::win32::wm
