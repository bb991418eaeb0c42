/*
 * Gives control tests a real parent window that records what its child controls send it. SetUp
 * makes the running fixture the current one and creates the window, ParentProc stores command,
 * draw and measure messages in that fixture, and CodesFrom and Count query the stored commands.
 * TearDown destroys the window before it lets go of the fixture. CountPixels stands apart and
 * counts the pixels of one colour on a surface.
 */
#include "testing/ParentWindowTest.h"

#include <algorithm>

namespace w9x::testing {

// The window procedure is a static function without an object, so it reaches the fixture through
// this pointer. While it is null, messages get only the default handling.
ParentWindowTest* ParentWindowTest::current_ = nullptr;

LRESULT ParentWindowTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (current_) {
    switch (msg) {
      case WM_COMMAND:
        current_->notifications.push_back({LOWORD(static_cast<DWORD_PTR>(wParam)),
                                           HIWORD(static_cast<DWORD_PTR>(wParam)), reinterpret_cast<HWND>(lParam)});
        return 0;
      case WM_DRAWITEM:
        // The structure is copied because the sender's pointer is good only while the message is
        // handled.
        current_->drawItems.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Recorded before the height is changed, so the tests see the values the control sent.
        current_->measureItems.push_back(*mis);
        // The callback goes before the fixed height; with neither set, the control's own height
        // stands.
        if (current_->measure) mis->itemHeight = current_->measure(*mis);
        else if (current_->measuredHeight) mis->itemHeight = current_->measuredHeight;
        return TRUE;
      }
      default:
        break;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void ParentWindowTest::SetUp() {
  // Set before the window is created, since creation already sends messages to ParentProc.
  current_ = this;
  // A window class lasts for the whole process and its name can be registered only once, so later
  // tests reuse it. A failed attempt leaves the flag false and is tried again.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kParentClass;
    registered = RegisterClassA(&wc) != 0;
  }
  parent = CreateWindowExA(0, kParentClass, "Control test", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100, 100,
                           420, 320, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  ShowWindow(parent, SW_SHOWNORMAL);
  SetActiveWindow(parent);
  user.Pump();
}

void ParentWindowTest::TearDown() {
  // A test may have destroyed the window itself.
  if (IsWindow(parent)) DestroyWindow(parent);
  user.Pump();
  current_ = nullptr;
}

HWND ParentWindowTest::Child(LPCSTR className, LPCSTR text, DWORD style, RECT at, int id, DWORD exStyle) {
  // The rectangle holds edges, but the call wants a size: {10, 20, 110, 45} makes a child of 100
  // by 25. For a child window the menu argument carries its id.
  HWND child = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                               at.right - at.left, at.bottom - at.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  EXPECT_NE(child, nullptr) << "could not create a " << className;
  return child;
}

std::vector<WORD> ParentWindowTest::CodesFrom(int id) const {
  std::vector<WORD> codes;
  for (const Notification& n : notifications)
    if (n.id == id) codes.push_back(n.code);
  return codes;
}

int ParentWindowTest::Count(int id, WORD code) const {
  const std::vector<WORD> codes = CodesFrom(id);
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

// The area is clipped to the surface, and its right and bottom edges are excluded: {-5, 0, 3, 2}
// looks at columns 0 to 2 and rows 0 and 1.
int CountPixels(const display::Surface& s, COLORREF color, RECT area) {
  const std::uint32_t wanted = display::PixelFromColorref(color);
  int n = 0;
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(s.height, static_cast<int>(area.bottom)); ++y)
    for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(s.width, static_cast<int>(area.right)); ++x)
      if (s.At(x, y) == wanted) ++n;
  return n;
}

}  // namespace w9x::testing
