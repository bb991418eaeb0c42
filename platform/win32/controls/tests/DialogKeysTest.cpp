// Dialog keys of a top-level window: Tab through the tab stops, the arrows within a group,
// Enter to the default button, Esc to IDCANCEL, Alt+letter to the & accelerators.

#include "ControlTestSupport.h"

namespace w9x::win32::controls::test {
namespace {

using w9x::testing::kAlt;
using w9x::testing::kShift;

class DialogKeysTest : public ControlTest {
 protected:
  // Builds one dialog for all tests here. Creation order matters, because it is the order in which
  // Tab, the groups and the label's accelerator find the next control.
  void SetUp() override {
    // Has to come first: Child needs the parent window that the base class creates.
    ControlTest::SetUp();
    user.SetDialogKeys(true);
    label = Child(WC_STATICA, "&Name:", SS_LEFT, {10, 10, 60, 23}, 10);
    name = Child(WC_EDITA, "Anna", WS_TABSTOP | WS_GROUP, {70, 10, 200, 31}, 11, WS_EX_CLIENTEDGE);
    // Has WS_TABSTOP but is disabled on the next line, so that Tab has something to skip.
    off = Child(WC_BUTTONA, "Off", BS_PUSHBUTTON | WS_TABSTOP, {10, 40, 80, 63}, 12);
    EnableWindow(off, FALSE);
    r1 = Child(WC_BUTTONA, "&One", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, {10, 70, 100, 87}, 21);
    // The second and third radios have no WS_TABSTOP: Tab reaches the group at its first radio and
    // the arrows do the rest.
    r2 = Child(WC_BUTTONA, "Two", BS_AUTORADIOBUTTON, {10, 90, 100, 107}, 22);
    r3 = Child(WC_BUTTONA, "Three", BS_AUTORADIOBUTTON, {10, 110, 100, 127}, 23);
    // WS_GROUP here ends the radio group and opens the one of the three push buttons.
    ok = Child(WC_BUTTONA, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, {10, 140, 85, 163}, IDOK);
    cancel = Child(WC_BUTTONA, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, {95, 140, 170, 163}, IDCANCEL);
    apply = Child(WC_BUTTONA, "&Apply", BS_PUSHBUTTON | WS_TABSTOP, {180, 140, 255, 163}, 30);
    SetFocus(name);
    user.Pump();
    // Giving the edit field the focus has already sent notices. They are dropped so that the tests
    // count only what they cause themselves.
    notifications.clear();
  }
  HWND label{}, name{}, off{}, r1{}, r2{}, r3{}, ok{}, cancel{}, apply{};
};

TEST_F(DialogKeysTest, TabVisitsTheEnabledTabStopsInOrderAndWraps) {
  // Starting from the edit field, Tab passes over the disabled button, enters the radios once,
  // visits the three push buttons and then wraps past the label back to the edit field.
  const std::vector<HWND> forward{r1, ok, cancel, apply, name};
  for (HWND expected : forward) {
    user.PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), expected);
  }
  // Start and end are preset to values that differ from the expected 0 and 4, so a message that
  // wrote nothing would fail. 4 is the length of "Anna".
  DWORD start = 1;
  DWORD end = 0;
  SendMessageA(name, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u) << "Tab into an edit field selects its text";
  user.PressKey(VK_TAB, kShift);
  EXPECT_EQ(GetFocus(), apply);
  // With no starting control the search returns the first tab stop, which is the edit field
  // because the label has no WS_TABSTOP.
  EXPECT_EQ(GetNextDlgTabItem(parent, nullptr, FALSE), name);
}

TEST_F(DialogKeysTest, ArrowsMoveWithinTheGroupAndCheckAutoRadios) {
  SetFocus(r1);
  user.PressKey(VK_DOWN);
  EXPECT_EQ(GetFocus(), r2);
  EXPECT_EQ(SendMessageA(r2, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  user.PressKey(VK_UP);
  // The first Up goes from the second radio to the first, the second one wraps to the third.
  user.PressKey(VK_UP);
  EXPECT_EQ(GetFocus(), r3) << "the group wraps at its first member";
  EXPECT_EQ(SendMessageA(r3, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  EXPECT_EQ(SendMessageA(r2, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  EXPECT_EQ(GetNextDlgGroupItem(parent, ok, FALSE), cancel);
}

TEST_F(DialogKeysTest, ARadioButtonGivenTheFocusByTheKeyboardIsChosenOnce) {
  SetFocus(r1);
  // Taken after the focus is on the first radio, so that the later check measures only what the
  // move to the second one adds.
  const int before = Count(static_cast<int>(GetDlgCtrlID(r2)), BN_CLICKED);
  SetFocus(r2);  // as a forms library's own arrow handling does
  EXPECT_EQ(SendMessageA(r2, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  EXPECT_EQ(SendMessageA(r1, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  EXPECT_EQ(Count(static_cast<int>(GetDlgCtrlID(r2)), BN_CLICKED), before + 1);
  // The move sets the focus and checks the radio. Both could lead to a click, and the count of 1
  // guards against sending it twice.
  user.PressKey(VK_DOWN);
  EXPECT_EQ(Count(static_cast<int>(GetDlgCtrlID(r3)), BN_CLICKED), 1) << "one notice per move";
}

TEST_F(DialogKeysTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
  // The focus is still in the edit field, so Enter has to be passed on to the default button and
  // not be handled by the focused control.
  user.PressKey(VK_RETURN);
  EXPECT_EQ(CodesFrom(IDOK), std::vector<WORD>{BN_CLICKED});
  user.PressKey(VK_ESCAPE);
  EXPECT_EQ(CodesFrom(IDCANCEL), std::vector<WORD>{BN_CLICKED});
  SetFocus(apply);
  user.PressKey(VK_RETURN);
  EXPECT_EQ(Count(30, BN_CLICKED), 1) << "a focused push button takes Enter";
}

TEST_F(DialogKeysTest, AltLetterReachesTheControlWithThatAccelerator) {
  SetFocus(ok);
  // The letter belongs to a static label, which cannot take the focus; the edit field receives it
  // because it was created right after the label.
  user.PressKey('N', kAlt);
  EXPECT_EQ(GetFocus(), name) << "a label hands its accelerator to the next control";
  user.PressKey('A', kAlt);
  EXPECT_EQ(Count(30, BN_CLICKED), 1);
  // "OK" also begins with this letter but has no ampersand, so only "&One" matches. Reaching a
  // radio this way checks it as well.
  user.PressKey('O', kAlt);
  EXPECT_EQ(GetFocus(), r1);
  EXPECT_EQ(SendMessageA(r1, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
}

TEST_F(DialogKeysTest, CheckRadioButtonAndSendDlgItemMessage) {
  // The arguments are the first id, the last id and the one to check: 23 is checked, 21 and 22 are
  // cleared.
  CheckRadioButton(parent, 21, 23, 23);
  EXPECT_EQ(SendDlgItemMessageA(parent, 23, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  EXPECT_EQ(SendDlgItemMessageA(parent, 21, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  // No child has the id 999, so there is no window to ask and the result is 0.
  EXPECT_EQ(SendDlgItemMessageA(parent, 999, BM_GETCHECK, 0, 0), 0);
}

}  // namespace
}  // namespace w9x::win32::controls::test
