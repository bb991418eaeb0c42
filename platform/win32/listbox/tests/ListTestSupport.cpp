/*
 * Gives each test a visible top-level parent window and copies what its children send it into
 * vectors the test reads afterwards. SetUp publishes the running fixture in the static current_
 * pointer, which is how the static window procedure reaches those vectors; while it is null,
 * messages go straight to DefWindowProcA. Creating a child, pressing a key and releasing it each
 * end with a pump, so queued effects have arrived before the test goes on.
 */
#include "ListTestSupport.h"

#include <algorithm>

#include "win32/Platform.h"

namespace w9x::win32::listbox::test {

ListTest* ListTest::current_ = nullptr;

LRESULT ListTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (current_) {
    switch (msg) {
      case WM_COMMAND:
        current_->notifications.push_back({LOWORD(static_cast<DWORD_PTR>(wParam)),
                                           HIWORD(static_cast<DWORD_PTR>(wParam)), reinterpret_cast<HWND>(lParam)});
        return 0;
      case WM_DRAWITEM:
        current_->drawItems.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Recorded before the height is filled in, so the entry holds what the child sent and not
        // the answer.
        current_->measureItems.push_back(*mis);
        // The function wins over the fixed height; with neither set, the height the child put in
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

void ListTest::SetUp() {
  current_ = this;
  // The class outlives each test's window, and registering the same name again for this instance
  // would return 0.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "ListTestParent";
    registered = RegisterClassA(&wc) != 0;
  }
  parent = CreateWindowExA(0, "ListTestParent", "List test", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100, 100,
                           420, 320, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  ShowWindow(parent, SW_SHOWNORMAL);
  SetActiveWindow(parent);
  user.Pump();
}

void ListTest::TearDown() {
  // A test may already have destroyed the parent itself.
  if (IsWindow(parent)) DestroyWindow(parent);
  user.Pump();
  // Cleared last, so messages sent during destruction still find the fixture.
  current_ = nullptr;
}

HWND ListTest::Child(LPCSTR className, DWORD style, RECT at, int id, DWORD exStyle) {
  HWND child = CreateWindowExA(exStyle, className, "", WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                               at.right - at.left, at.bottom - at.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  EXPECT_NE(child, nullptr) << "could not create a " << className;
  user.Pump();
  return child;
}

void ListTest::Add(HWND list, std::initializer_list<const char*> texts) {
  for (const char* t : texts) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
}

std::string ListTest::Text(HWND list, int index) {
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return "<LB_ERR>";
  // LB_GETTEXT also writes a terminating NUL that the length leaves out: "abc" reports 3, needs 4
  // bytes and is cut back to 3 below.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::vector<WORD> ListTest::CodesFrom(int id) const {
  std::vector<WORD> codes;
  for (const Notification& n : notifications)
    if (n.id == id) codes.push_back(n.code);
  return codes;
}

int ListTest::Count(int id, WORD code) const {
  const std::vector<WORD> codes = CodesFrom(id);
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

void ListTest::Holding(int vk, const std::function<void()>& action) {
  display::Event e;
  e.type = display::EventType::KeyDown;
  e.vk = vk;
  InjectInput(e);
  // The key-down must be processed before the action runs, or the action would not see the key as
  // held.
  user.Pump();
  action();
  e.type = display::EventType::KeyUp;
  InjectInput(e);
  user.Pump();
}

// The right and bottom edges are exclusive, and the area is cut to the surface, so one wholly
// outside it counts 0.
int CountPixels(const display::Surface& s, COLORREF color, RECT area) {
  const std::uint32_t wanted = display::PixelFromColorref(color);
  int n = 0;
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(s.height, static_cast<int>(area.bottom)); ++y)
    for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(s.width, static_cast<int>(area.right)); ++x)
      if (s.At(x, y) == wanted) ++n;
  return n;
}

}  // namespace w9x::win32::listbox::test
