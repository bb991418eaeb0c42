// The mouse and the keyboard through the virtual user, and the notifications that follow
// (and those that must not).

#include <string>

#include "ListTestSupport.h"

namespace w9x::win32::listbox::test {
namespace {

// Drives lists through a virtual user and compares the selection, caret, capture and focus that
// result with the notifications the parent received. Rows builds a list whose row centres Row can
// compute, and Selected reads back a multiple selection. CodesFrom and Count look notifications up
// by control id, so tests with two lists give them different ids. The steps in a test build on one
// another: anchor, caret and selection carry over from one click or key to the next.
class InputTest : public ListTest {
 protected:
  // Rows of 13 in a 200 x 65 client area; item i's centre is at (50, 13 i + 6).
  HWND Rows(DWORD style, int count = 5, int id = 1) {
    HWND list = List(style | LBS_NOINTEGRALHEIGHT, {10, 10, 210, 75}, id);
    Send(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(13, 0));
    const char* names[] = {"Apple", "Banana", "Cherry", "Date", "Elder", "Fig", "Grape", "Apricot"};
    // Past eight items the names repeat. Apple and Apricot share a first letter, which the typing
    // test relies on.
    for (int i = 0; i < count; ++i) Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i % 8]));
    return list;
  }
  static POINT Row(int i) { return {50, 13 * i + 6}; }
  std::vector<int> Selected(HWND list) {
    std::vector<int> items(static_cast<std::size_t>(Send(list, LB_GETCOUNT)));
    const LRESULT n = Send(list, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
    // A refused LB_GETSELITEMS answers -1. Raising it to 0 gives an empty result instead of a
    // resize to a huge size.
    items.resize(static_cast<std::size_t>(std::max<LRESULT>(n, 0)));
    return items;
  }
};

TEST_F(InputTest, ClickSelectsNotifiesOnlyOnChangeAndOnlyWithLbsNotify) {
  HWND list = Rows(LBS_NOTIFY);
  HWND quiet = Rows(0, 5, 2);
  // Rows puts both lists in the same place, so the second is moved aside to keep clicks on one
  // from landing on the other.
  MoveWindow(quiet, 220, 10, 200, 65, TRUE);
  user.Click(list, Row(2));
  EXPECT_EQ(Send(list, LB_GETCURSEL), 2);
  EXPECT_EQ(Send(list, LB_GETCARETINDEX), 2);
  EXPECT_EQ(GetFocus(), list);
  // y 32 is still in row 2, which covers 26 to 39, so the selection stays as it is.
  user.Click(list, POINT{150, 32});  // far enough from the first press not to be a double click
  EXPECT_EQ((std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}), CodesFrom(1)) << "the second click changed nothing";
  user.Click(list, Row(4));
  EXPECT_EQ(Count(1, LBN_SELCHANGE), 2);
  user.DoubleClick(list, Row(1));
  EXPECT_EQ(Send(list, LB_GETCURSEL), 1);
  EXPECT_EQ(Count(1, LBN_DBLCLK), 1);

  user.Click(quiet, Row(3));
  EXPECT_EQ(Send(quiet, LB_GETCURSEL), 3);
  // The first list loses the focus to the quiet one, which shows that the click there did take
  // effect without being reported.
  EXPECT_EQ(Count(1, LBN_KILLFOCUS), 1);
  EXPECT_TRUE(CodesFrom(2).empty()) << "no notifications without LBS_NOTIFY";
}

TEST_F(InputTest, ClickBelowTheLastRowSelectsTheLastItem) {
  HWND list = Rows(LBS_NOTIFY, 3);
  // Three rows end at 39, so y 60 lies below them but inside the client area.
  user.Click(list, POINT{50, 60});
  EXPECT_EQ(Send(list, LB_GETCURSEL), 2);
}

TEST_F(InputTest, ExtendedSelectionWithShiftCtrlAndDragging) {
  HWND list = Rows(LBS_EXTENDEDSEL | LBS_NOTIFY);
  user.Click(list, Row(1));
  // The plain click before set the anchor at 1. Shift selects from the anchor to the clicked row
  // and leaves the anchor where it was.
  Holding(VK_SHIFT, [&] { user.Click(list, Row(3)); });
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Send(list, LB_GETANCHORINDEX), 1);
  // Ctrl toggles the one row clicked and keeps the rest, so row 2 drops out of the range here and
  // row 0 joins below.
  Holding(VK_CONTROL, [&] { user.Click(list, Row(2)); });
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
  Holding(VK_CONTROL, [&] { user.Click(list, Row(0)); });
  EXPECT_EQ(Selected(list), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(Send(list, LB_GETCARETINDEX), 0);
  user.Click(list, Row(4));
  EXPECT_EQ(Selected(list), (std::vector<int>{4}));

  const int before = Count(1, LBN_SELCHANGE);
  user.MouseDown(list, Row(1));
  // The list holds the capture from press to release, so the drag keeps reaching it.
  EXPECT_EQ(GetCapture(), list);
  user.MouseMove(list, Row(2));
  user.MouseMove(list, Row(3));
  user.MouseUp(list, Row(3));
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(GetCapture(), nullptr);
  // The drag passes through {1}, {1, 2} and {1, 2, 3}. Three notifications match those changes and
  // leave none for the release.
  EXPECT_EQ(Count(1, LBN_SELCHANGE), before + 3);

  // Keys: Shift+Down extends from the anchor, a plain arrow selects one.
  user.PressKey(VK_DOWN, w9x::testing::kShift);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3, 4}));
  user.PressKey(VK_HOME);
  EXPECT_EQ(Selected(list), (std::vector<int>{0}));
  user.PressKey(VK_DOWN, w9x::testing::kCtrl);
  EXPECT_EQ(Selected(list), (std::vector<int>{0})) << "Ctrl moves the caret only";
  // The caret was left on row 1 by the step before, so Ctrl+Space toggles that row and keeps row
  // 0.
  user.PressKey(VK_SPACE, w9x::testing::kCtrl);
  EXPECT_EQ(Selected(list), (std::vector<int>{0, 1}));
}

TEST_F(InputTest, MultipleSelectionTogglesByClickAndSpace) {
  HWND list = Rows(LBS_MULTIPLESEL | LBS_NOTIFY);
  user.Click(list, Row(1));
  user.Click(list, Row(3));
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
  user.Click(list, Row(1));
  EXPECT_EQ(Selected(list), (std::vector<int>{3}));
  user.PressKey(VK_DOWN);
  // The last click deselected row 1 but left the caret there, so Down goes from 1 to 2.
  EXPECT_EQ(Send(list, LB_GETCARETINDEX), 2);
  EXPECT_EQ(Selected(list), (std::vector<int>{3})) << "arrows move only the caret";
  user.PressKey(VK_SPACE);
  EXPECT_EQ(Selected(list), (std::vector<int>{2, 3}));
  // Three clicks and the space bar changed the selection; the arrow key did not.
  EXPECT_EQ(Count(1, LBN_SELCHANGE), 4);
}

TEST_F(InputTest, KeysMoveTheSelectionOfASingleSelectionList) {
  HWND list = Rows(LBS_NOTIFY | WS_VSCROLL, 8);
  SetFocus(list);
  // Selecting by message does not notify, so the count of changes starts at zero.
  Send(list, LB_SETCURSEL, 0);
  // Each case starts from the selection the previous one left. Page down from 0 reaches 4, the
  // last of five visible rows. Typing "a" at Apple searches from the next item and finds Apricot
  // at 7; "A" then wraps round to Apple. No name begins with "z", so the selection stays at 3.
  struct Case {
    int vk;
    const char* typed;
    LRESULT selected;
  } cases[] = {
      {VK_DOWN, nullptr, 1}, {VK_END, nullptr, 7},  {VK_DOWN, nullptr, 7}, {VK_HOME, nullptr, 0},
      {VK_NEXT, nullptr, 4}, {VK_PRIOR, nullptr, 0}, {0, "a", 7},          {0, "A", 0},
      {0, "d", 3},           {0, "z", 3},
  };
  int changes = 0;
  LRESULT last = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? std::string(c.typed) : std::to_string(c.vk));
    if (c.typed) user.TypeText(c.typed);
    else user.PressKey(c.vk);
    EXPECT_EQ(Send(list, LB_GETCURSEL), c.selected);
    // Counts the cases whose expected selection differs from the one before: 8 of the 10, as the
    // second Down at the end and "z" change nothing.
    if (c.selected != last) ++changes;
    last = c.selected;
  }
  EXPECT_EQ(Count(1, LBN_SELCHANGE), changes) << "a key that changes nothing does not notify";
  EXPECT_EQ(Send(list, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 0);
  user.PressKey(VK_END);
  // Eight items with five visible put item 7 on the last row when item 3 is on top.
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 3) << "the selection is kept in view";
}

TEST_F(InputTest, CaptureTakenAwayInTheMiddleOfASelectionIsASelectionCancel) {
  HWND list = Rows(LBS_EXTENDEDSEL | LBS_NOTIFY);
  HWND other = Rows(0, 1, 2);
  user.MouseDown(list, Row(1));
  user.MouseMove(list, Row(2));
  // Taking the capture sends the list WM_CAPTURECHANGED while the button is still down.
  SetCapture(other);
  EXPECT_EQ(Count(1, LBN_SELCANCEL), 1);
  // Frees the mouse again, so the next moves reach the list and can show that it no longer extends
  // the selection.
  ReleaseCapture();
  user.MouseMove(list, Row(4));
  user.MouseUp(list, Row(4));
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 2})) << "what was selected stays; the drag is over";
}

WNDPROC gOriginal = nullptr;
// Starts at a value LB_GETCURSEL does not answer, neither an index nor LB_ERR, so it also shows
// whether the press came through SubclassProc.
LRESULT gSeenAfterPress = -2;

LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The class procedure runs first; asking for the selection before this call would give the state
  // from before the press.
  const LRESULT r = CallWindowProcA(gOriginal, hwnd, msg, wParam, lParam);
  if (msg == WM_LBUTTONDOWN) gSeenAfterPress = SendMessageA(hwnd, LB_GETCURSEL, 0, 0);
  return r;
}

TEST_F(InputTest, ASubclassHandlingThePressAfterTheClassSeesTheSelectionMoved) {
  HWND list = Rows(LBS_NOTIFY);
  // SubclassProc forwards each message through gOriginal, so the old procedure must be stored
  // before the next message arrives.
  gOriginal = reinterpret_cast<WNDPROC>(SetWindowLongA(list, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
  user.MouseDown(list, Row(3));
  // Read before the release, which pins down that the selection moves on the press.
  EXPECT_EQ(gSeenAfterPress, 3);
  user.MouseUp(list, Row(3));
}

}  // namespace
}  // namespace w9x::win32::listbox::test
