// Windows: creation and destruction, subclassing, focus and activation, input routing.

#include <cstring>

#include "win32/wm/tests/Recorder.h"

namespace w9x::win32::test {
namespace {

using display::EventType;

// Drives windows through creation, destruction, subclassing, activation and mouse input, then
// checks which messages their procedures got and what the window calls answer afterwards. Most
// tests use the Recorder class, whose procedure writes each message to the shared log before the
// hook or the default handling sees it. A test therefore clears the log just before the step it
// measures, and sets a hook where a window must answer differently. Injected mouse input is judged
// only after a drain has dispatched it. The subclassing test registers classes of its own, whose
// procedures return sums instead of logging.
class WindowTest : public WmTest {};

TEST_F(WindowTest, CreationSendsItsMessagesAndARefusalGivesNull) {
  HWND w = Top("Created");
  ASSERT_NE(w, nullptr);
  // WM_NCCALCSIZE falls between the two create messages, so the client area is already worked out
  // when WM_CREATE arrives.
  std::vector<UINT> expected{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
  EXPECT_EQ(Messages(w, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}), expected);
  char text[32];
  EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 7);
  EXPECT_STREQ(text, "Created");

  for (UINT refusing : {WM_NCCREATE, WM_CREATE}) {
    Hook() = [refusing](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
      if (msg != refusing) return false;
      // The two messages refuse differently: WM_NCCREATE by FALSE, WM_CREATE by -1. A 0 from
      // WM_CREATE would let the creation go on.
      r = msg == WM_CREATE ? -1 : FALSE;
      return true;
    };
    Log().clear();
    EXPECT_EQ(Top("Refused"), nullptr);
    // Creation returned null, so the handle can only come from the log. Clearing the log first
    // makes its front entry belong to the refused window.
    HWND refused = Log().front().hwnd;
    EXPECT_FALSE(IsWindow(refused));
    // Even a window refused at WM_NCCREATE gets one WM_NCDESTROY, so a procedure can free there
    // what it set up early.
    EXPECT_EQ(Count(refused, WM_NCDESTROY), 1);
  }
}

TEST_F(WindowTest, DestroyTakesChildrenAndLeavesNoValidHandle) {
  HWND top = Top();
  HWND child = Child(top, 1, 0, 0, 50, 50);
  HWND grandchild = Child(child, 2, 0, 0, 10, 10);
  Log().clear();
  EXPECT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> got;
  for (auto& l : Log())
    if (l.message == WM_DESTROY || l.message == WM_NCDESTROY) got.emplace_back(l.hwnd, l.message);
  // WM_DESTROY goes down the tree, parent first, while WM_NCDESTROY comes back up, so a parent's
  // handle outlasts those of its descendants.
  std::vector<std::pair<HWND, UINT>> expected{{top, WM_DESTROY},          {child, WM_DESTROY},
                                              {grandchild, WM_DESTROY},   {grandchild, WM_NCDESTROY},
                                              {child, WM_NCDESTROY},      {top, WM_NCDESTROY}};
  EXPECT_EQ(got, expected);
  for (HWND h : {top, child, grandchild}) EXPECT_FALSE(IsWindow(h));
  // A new window never comes back with a handle just freed.
  HWND again = Top();
  EXPECT_NE(again, top);
  EXPECT_NE(again, child);
  // A message sent to a dead handle reaches no procedure and yields 0.
  EXPECT_EQ(SendMessageA(child, WM_USER, 0, 0), 0);
}

TEST_F(WindowTest, AWindowDestroyedInsideItsOwnHandlerDoesNotTakeTheCallerDown) {
  HWND w = Top();
  ShowWindow(w, SW_SHOW);
  HWND child = Child(w, 9, 10, 10, 50, 50);
  Drain();
  // The hook names no particular window, so it serves both halves: WM_USER destroys the child, and
  // the later press destroys the top window.
  Hook() = [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& r) {
    if (msg == WM_USER || msg == WM_LBUTTONDOWN) {
      DestroyWindow(hwnd);
      // The window is gone as far as anyone asks, yet this handler still runs safely.
      r = IsWindow(hwnd) ? 1 : 2;
      return true;
    }
    return false;
  };
  EXPECT_EQ(SendMessageA(child, WM_USER, 0, 0), 2);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_TRUE(IsWindow(w));

  // The same for a click dispatched from the queue, with its release still waiting.
  RECT r;
  GetWindowRect(w, &r);
  POINT c{0, 0};
  ClientToScreen(w, &c);
  // Both events are queued before anything is dispatched, so the release is still waiting when the
  // press destroys its window.
  Inject(EventType::ButtonDown, c.x + 5, c.y + 5);
  Inject(EventType::ButtonUp, c.x + 5, c.y + 5);
  Drain();
  EXPECT_FALSE(IsWindow(w));
}

// Each procedure in the chain adds its own amount to WM_USER's result, so the sum tells which of
// them ran.
LRESULT BaseProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return 100 + static_cast<LRESULT>(wParam);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A window procedure carries no state of its own, so the procedure to call on to is kept here. It
// must be set before the first window of the derived class is created, as creation already sends
// messages through it.
WNDPROC gBaseOfDerived = nullptr;
LRESULT DerivedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return 1000 + CallWindowProcA(gBaseOfDerived, hwnd, msg, wParam, lParam);
  return CallWindowProcA(gBaseOfDerived, hwnd, msg, wParam, lParam);
}

TEST_F(WindowTest, AClassSubclassedByNameCallsTheOriginalProcedure) {
  WNDCLASSA base{};
  base.lpfnWndProc = BaseProc;
  base.lpszClassName = "SubclassBase";
  base.style = CS_GLOBALCLASS;
  ASSERT_NE(RegisterClassA(&base), 0);

  WNDCLASSA derived{};
  // This fills the whole structure from the base class; the derived class then changes just the
  // procedure, the name and the global style bit.
  ASSERT_TRUE(GetClassInfoA(nullptr, "subclassbase", &derived));  // names ignore case
  EXPECT_EQ(derived.lpfnWndProc, &BaseProc);
  gBaseOfDerived = derived.lpfnWndProc;
  derived.lpfnWndProc = DerivedProc;
  derived.lpszClassName = "SubclassDerived";
  derived.style &= ~CS_GLOBALCLASS;
  ASSERT_NE(RegisterClassA(&derived), 0);

  HWND w = CreateWindowExA(0, "SubclassDerived", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  // 1000 from the derived procedure, plus 100 and the wParam of 5 from the base.
  EXPECT_EQ(SendMessageA(w, WM_USER, 5, 0), 1105);

  // An instance subclassed through GWL_WNDPROC, and put back.
  static WNDPROC previous = nullptr;
  // Static, because a lambda that captures nothing is needed for the conversion to a plain
  // function pointer, which the unary plus forces.
  previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w, GWL_WNDPROC));
  EXPECT_EQ(previous, &DerivedProc);
  SetWindowLongPtrA(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                      if (m == WM_USER) return 7 + CallWindowProcA(previous, h, m, wp, lp);
                      return CallWindowProcA(previous, h, m, wp, lp);
                    }));
  // 7 from the instance's procedure, 1000 from the class's and 100 from the base, with a wParam of
  // 0.
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 1107);
  SetWindowLongPtrA(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 1100);
  // This window was not made through Top, so TearDown does not know of it and the test must
  // destroy it.
  DestroyWindow(w);
  EXPECT_EQ(RegisterClassA(&derived), 0);  // the name is taken
}

TEST_F(WindowTest, WindowWordsAndTree) {
  HWND top = Top();
  HWND a = Child(top, 11, 0, 0, 10, 10);
  HWND b = Child(top, 12, 20, 0, 10, 10, WS_VISIBLE, WS_EX_CLIENTEDGE);
  EXPECT_EQ(GetDlgItem(top, 12), b);
  EXPECT_EQ(GetDlgCtrlID(a), 11);
  EXPECT_EQ(GetParent(a), top);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_TRUE(IsChild(top, b));
  SetWindowLongPtrA(a, GWL_USERDATA, 0x1234);
  EXPECT_EQ(GetWindowLongPtrA(a, GWL_USERDATA), 0x1234);
  EXPECT_EQ(GetWindowLongPtrA(b, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
  RECT client;
  GetClientRect(b, &client);
  EXPECT_EQ(client.right, 6);  // a client edge takes two pixels each side
  char name[16];
  EXPECT_EQ(GetClassNameA(a, name, sizeof name), 8);
  EXPECT_EQ(FindWindowExA(top, nullptr, "recorder", nullptr), a);
  // The search starts after the given child, so passing the first one finds the second.
  EXPECT_EQ(FindWindowExA(top, a, "Recorder", nullptr), b);

  RECT frame{0, 0, 427, 320};
  // The dialog frame adds 3 pixels on each side: 427 becomes 433 wide, and 320 becomes 345 high
  // with the caption's 19.
  AdjustWindowRectEx(&frame, WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
  EXPECT_EQ(frame.right - frame.left, 427 + 6);
  EXPECT_EQ(frame.bottom - frame.top, 320 + 6 + 19);  // Windows 95's caption height, SM_CYCAPTION
}

TEST_F(WindowTest, ActivationAndFocusSendTheirMessagesInOrder) {
  HWND a = Top("A");
  HWND b = Top("B");
  ShowWindow(a, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  EXPECT_EQ(Count(a, WM_ACTIVATEAPP), 1);
  Log().clear();
  ShowWindow(b, SW_SHOW);
  std::vector<std::pair<HWND, UINT>> got;
  for (auto& l : Log())
    if (l.message == WM_NCACTIVATE || l.message == WM_ACTIVATE || l.message == WM_KILLFOCUS ||
        l.message == WM_SETFOCUS || l.message == WM_ACTIVATEAPP)
      got.emplace_back(l.hwnd, l.message);
  // WM_ACTIVATEAPP is collected but not expected, since activation only passes between two windows
  // of the same application. Focus moves after both windows have heard of the activation.
  std::vector<std::pair<HWND, UINT>> expected{{a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {b, WM_NCACTIVATE},
                                              {b, WM_ACTIVATE},   {a, WM_KILLFOCUS}, {b, WM_SETFOCUS}};
  EXPECT_EQ(got, expected);

  HWND child = Child(b, 3, 0, 0, 20, 20);
  Log().clear();
  SetFocus(child);
  EXPECT_EQ(Messages(nullptr, {WM_KILLFOCUS, WM_SETFOCUS}), (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
  // The first message logged goes to the window losing the focus, and its wParam names the one
  // gaining it.
  EXPECT_EQ(Log()[0].hwnd, b);
  EXPECT_EQ(Log()[0].wParam, reinterpret_cast<WPARAM>(child));

  // Hiding the active window hands activation back.
  ShowWindow(b, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(WindowTest, ClicksReachTheChildUnderThePointerAndSkipDisabledWindows) {
  HWND top = Top("Click", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200);
  HWND child = Child(top, 1, 20, 30, 100, 40);
  Drain();
  POINT origin{0, 0};
  ClientToScreen(top, &origin);
  Log().clear();
  Inject(EventType::ButtonDown, origin.x + 25, origin.y + 35);
  Inject(EventType::ButtonUp, origin.x + 25, origin.y + 35);
  // The second press becomes a double click because the Recorder class has CS_DBLCLKS and the
  // press follows at the same point.
  Inject(EventType::ButtonDown, origin.x + 25, origin.y + 35);
  Drain();
  std::vector<UINT> expected{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
  EXPECT_EQ(Messages(child, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), expected);
  for (auto& l : Log())
    if (l.hwnd == child && l.message == WM_LBUTTONDOWN) {
      // The point is 25, 35 in the parent's client area and the child starts at 20, 30, which
      // leaves 5, 5.
      EXPECT_EQ(GET_X_LPARAM(l.lParam), 5);
      EXPECT_EQ(GET_Y_LPARAM(l.lParam), 5);
      EXPECT_TRUE(l.wParam & MK_LBUTTON);
    }
  // Lets the button go, so that the clicks below start with it up.
  Inject(EventType::ButtonUp, origin.x + 25, origin.y + 35);
  Drain();

  // A disabled child passes the click to its parent; a disabled top-level drops it.
  EnableWindow(child, FALSE);
  Log().clear();
  Click(origin.x + 25, origin.y + 35);
  EXPECT_EQ(Count(child, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(Count(top, WM_LBUTTONDOWN), 1);
  EnableWindow(top, FALSE);
  Log().clear();
  Click(origin.x + 25, origin.y + 35);
  EXPECT_EQ(Count(top, WM_LBUTTONDOWN), 0);

  // HTTRANSPARENT lets the point through to what lies below.
  EnableWindow(top, TRUE);
  EnableWindow(child, TRUE);
  EXPECT_EQ(WindowFromPoint({origin.x + 25, origin.y + 35}), child);
  Hook() = [child](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
    if (h != child || msg != WM_NCHITTEST) return false;
    r = HTTRANSPARENT;
    return true;
  };
  EXPECT_EQ(WindowFromPoint({origin.x + 25, origin.y + 35}), top);
  // ChildWindowFromPoint goes by position and takes client coordinates of the parent, so the
  // child's HTTRANSPARENT does not hide it here.
  EXPECT_EQ(ChildWindowFromPoint(top, {25, 35}), child);
}

TEST_F(WindowTest, CloseFromTheHostNeedsASystemMenu) {
  HWND plain = Top("Plain", WS_POPUP | WS_CAPTION | WS_VISIBLE);
  HWND closable = Top("Closable", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  Drain();
  // The windows differ only in title and WS_SYSMENU, so that style alone decides whether the
  // default handling of SC_CLOSE goes on to close.
  SendMessageA(plain, WM_SYSCOMMAND, SC_CLOSE, 0);
  SendMessageA(closable, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(plain));
  EXPECT_FALSE(IsWindow(closable));
}

}  // namespace
}  // namespace w9x::win32::test
