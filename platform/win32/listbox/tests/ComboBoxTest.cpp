// The drop-down list combo box: its messages, its pop-up list, the mouse and the keys, owner
// drawing, and the notifications in their order.

#include <string>

#include "ListTestSupport.h"

namespace w9x::win32::listbox::test {
namespace {

class ComboBoxTest : public ListTest {
 protected:
  // The rectangle holds edges, not a size, so the height asked for is 160 - 10 = 150. The control
  // id 5 is the one the tests pass to Count and CodesFrom.
  HWND Combo(DWORD style = CBS_DROPDOWNLIST, int count = 4) {
    HWND combo = Child(WC_COMBOBOXA, style | WS_TABSTOP, {10, 10, 160, 160}, 5);
    const char* drives[] = {"a:", "c: [system]", "d: [data]", "e:", "f:", "g:"};
    for (int i = 0; i < count; ++i) Send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drives[i % 6]));
    return combo;
  }
  // The point lies 5 pixels in from the field's left edge and 5 below it. While the list is closed
  // this finds whatever window is there, so call it only after dropping the list.
  static HWND PopupOf(HWND combo) {
    // The pop-up is a top-level window of this thread, shown below the field.
    RECT field{};
    GetWindowRect(combo, &field);
    return WindowFromPoint(POINT{field.left + 5, field.bottom + 5});
  }
  static std::string Selection(HWND combo) {
    char text[64] = {};
    GetWindowTextA(combo, text, sizeof text);
    return text;
  }
};

TEST_F(ComboBoxTest, MessagesReachTheItemsAndTheFieldIsOneRowHigh) {
  HWND combo = Combo();
  EXPECT_EQ(Send(combo, CB_GETCOUNT), 4);
  // The order is now a:, b:, c: [system], d: [data], e:, which puts index 2 on "c: [system]".
  EXPECT_EQ(Send(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("b:")), 1);
  EXPECT_EQ(Send(combo, CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(Send(combo, CB_SETCURSEL, 2), 2);
  EXPECT_EQ(Selection(combo), "c: [system]");
  char text[32] = {};
  EXPECT_EQ(Send(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 2);
  EXPECT_STREQ(text, "b:");
  EXPECT_EQ(Send(combo, CB_SETITEMDATA, 1, 42), CB_OKAY);
  EXPECT_EQ(Send(combo, CB_GETITEMDATA, 1), 42);
  // The answer is the number of items left. Item data moves with its item, so the 42 set at index
  // 1 is next read at index 0.
  EXPECT_EQ(Send(combo, CB_DELETESTRING, 0), 4);
  EXPECT_EQ(Send(combo, CB_GETITEMDATA, 0), 42);
  EXPECT_EQ(Send(combo, CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(text)), CB_ERR);
  // After the deletion "e:" is at index 3, and the upper-case search text shows that exact means
  // whole text, not same case.
  EXPECT_EQ(Send(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("E:")), 3);

  RECT r{};
  GetWindowRect(combo, &r);
  // The closed window is one field row plus 8 pixels, whatever height was given at creation; that
  // height returns in the dropped rectangle below.
  EXPECT_EQ(r.bottom - r.top, Send(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)) + 8);
  RECT dropped{};
  Send(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 150) << "the height asked for holds field and list";
  EXPECT_EQ(Send(combo, CB_RESETCONTENT), CB_OKAY);
  EXPECT_EQ(Send(combo, CB_GETCOUNT), 0);
  EXPECT_EQ(Selection(combo), "");
}

TEST_F(ComboBoxTest, ClickDropsTheListAndAClickOnAnItemChoosesIt) {
  HWND combo = Combo();
  Send(combo, CB_SETCURSEL, 0);
  user.Click(combo);
  EXPECT_TRUE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_EQ(GetFocus(), combo);
  HWND popup = PopupOf(combo);
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup, combo);
  EXPECT_TRUE(GetWindowLongA(popup, GWL_STYLE) & WS_POPUP);
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_EQ(GetCapture(), popup);

  const LRESULT itemHeight = Send(combo, CB_GETITEMHEIGHT, 0);
  // Two and a half rows down is the middle of the third row, item 2. With rows of 16 pixels y is
  // 40.
  const POINT third{20, static_cast<LONG>(itemHeight * 2 + itemHeight / 2)};
  user.MouseMove(popup, third);
  EXPECT_EQ(Count(5, CBN_SELCHANGE), 0) << "hovering only highlights";
  user.Click(popup, third);
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 2);
  // The whole sequence is compared, so an extra or misplaced notification fails too. The focus
  // comes before the drop, and the change is reported before the list closes.
  EXPECT_EQ((std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}), CodesFrom(5));
}

// Three ways to lose the drop-down are tried on one combo box: a click outside, the focus moving
// away and the capture moving away. The recorded codes are not cleared between them, so the
// CBN_CLOSEUP count runs 1, 2, 3.
TEST_F(ComboBoxTest, AClickElsewhereOrLosingTheFocusClosesWithoutAChange) {
  HWND combo = Combo();
  HWND other = Child(WC_LISTBOXA, 0, {200, 10, 300, 60}, 9);
  Send(combo, CB_SETCURSEL, 1);
  user.Click(combo);
  HWND popup = PopupOf(combo);
  // The highlight has to leave item 1 first, or the later check for 1 could not tell a restored
  // selection from an untouched one.
  user.MouseMove(popup, POINT{20, 3});  // highlights item 0
  user.Click(parent, POINT{380, 250});
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 1) << "the selection goes back";
  EXPECT_EQ(Count(5, CBN_SELCHANGE), 0);
  EXPECT_EQ(Count(5, CBN_SELENDCANCEL), 1);
  EXPECT_EQ(Count(5, CBN_CLOSEUP), 1);

  Send(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(Send(combo, CB_GETDROPPEDSTATE));
  SetFocus(other);
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_EQ(Count(5, CBN_CLOSEUP), 2);

  SetFocus(combo);
  Send(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // Taking the capture sends WM_CAPTURECHANGED to the pop-up, with no click or focus change
  // involved.
  SetCapture(other);
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE)) << "the pop-up closes when it loses the mouse";
  EXPECT_EQ(Count(5, CBN_CLOSEUP), 3);
  ReleaseCapture();
}

TEST_F(ComboBoxTest, KeysSelectWhileClosedAndSteerTheDropDown) {
  HWND combo = Combo();
  SetFocus(combo);
  // With nothing selected, the first Down lands on item 0 instead of skipping it.
  user.PressKey(VK_DOWN);
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 0);
  user.PressKey(VK_END);
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 3);
  user.PressKey(VK_DOWN);
  EXPECT_EQ(Count(5, CBN_SELCHANGE), 2) << "no change at the end, no notification";
  // A typed letter jumps to the item that begins with it, here from item 3 back to item 1, and
  // counts as the third change.
  user.TypeText("c");
  EXPECT_EQ(Selection(combo), "c: [system]");
  EXPECT_EQ(Count(5, CBN_SELCHANGE), 3);

  user.PressKey(VK_F4);
  EXPECT_TRUE(Send(combo, CB_GETDROPPEDSTATE));
  // Up moves the highlight from 1 to 0 and Esc discards it. Only the later Up confirmed with Enter
  // adds to CBN_SELCHANGE, so the total ends at 4 and not 5.
  user.PressKey(VK_UP);
  user.PressKey(VK_ESCAPE);
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 1) << "Esc keeps what was chosen before";
  user.PressKey(VK_DOWN, w9x::testing::kAlt);
  EXPECT_TRUE(Send(combo, CB_GETDROPPEDSTATE));
  user.PressKey(VK_UP);
  user.PressKey(VK_RETURN);
  EXPECT_FALSE(Send(combo, CB_GETDROPPEDSTATE));
  EXPECT_EQ(Send(combo, CB_GETCURSEL), 0);
  EXPECT_EQ(Count(5, CBN_SELCHANGE), 4);
  EXPECT_EQ(Count(5, CBN_DROPDOWN), 2);
  EXPECT_EQ(Count(5, CBN_CLOSEUP), 2);
}

TEST_F(ComboBoxTest, OwnerDrawnComboMeasuresFieldAndItemsAndDrawsTheField) {
  // An itemID of -1 asks for the height of the field, other values for that of a row. Two
  // different answers show that the combo box keeps them apart.
  measure = [](const MEASUREITEMSTRUCT& mis) { return mis.itemID == static_cast<UINT>(-1) ? 20u : 16u; };
  HWND combo = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 3);
  // Three items lead to only two requests, one for the field and one for the rows, because a fixed
  // height is not asked for again with each item.
  ASSERT_EQ(measureItems.size(), 2u);
  for (const MEASUREITEMSTRUCT& m : measureItems) {
    EXPECT_EQ(m.CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(m.CtlID, 5u);
  }
  EXPECT_EQ(Send(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 20);
  EXPECT_EQ(Send(combo, CB_GETITEMHEIGHT, 0), 16);
  Send(combo, CB_SETITEMDATA, 1, 77);
  Send(combo, CB_SETCURSEL, 1);
  SetFocus(combo);
  // Drawing from the creation and selection steps is dropped, so that what Pump paints shows the
  // field with the focus and item 1.
  drawItems.clear();
  user.Pump();
  ASSERT_FALSE(drawItems.empty());
  const DRAWITEMSTRUCT& field = drawItems.back();
  EXPECT_EQ(field.CtlType, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(field.itemID, 1u);
  EXPECT_EQ(field.itemData, 77u);
  EXPECT_EQ(field.hwndItem, combo);
  EXPECT_EQ(field.itemState, ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS);
  char text[16] = {};
  // "c: [system]" has 11 characters. CBS_HASSTRINGS keeps the text readable although the parent
  // draws it.
  EXPECT_EQ(GetWindowTextA(combo, text, sizeof text), 11);

  drawItems.clear();
  user.Click(combo);
  ASSERT_TRUE(Send(combo, CB_GETDROPPEDSTATE));
  bool sawItem = false;
  for (const DRAWITEMSTRUCT& d : drawItems) {
    // Opening the list can repaint the field as well, and both kinds of request land in drawItems.
    // The field is 20 pixels high by the measure above, so it must not meet the check for 16.
    if (d.itemState & ODS_COMBOBOXEDIT) continue;
    sawItem = true;
    EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(d.hwndItem, combo);
    EXPECT_EQ(d.rcItem.bottom - d.rcItem.top, 16);
  }
  EXPECT_TRUE(sawItem) << "the pop-up's rows are drawn by the combo box's parent";
}

}  // namespace
}  // namespace w9x::win32::listbox::test
