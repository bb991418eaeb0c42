// BUTTON: clicks by mouse and space bar notify the parent; auto buttons change their state;
// auto radios of one group exclude each other; owner-drawn buttons are drawn by the parent.

#include "ControlTestSupport.h"

namespace w9x::win32::controls::test {
namespace {

// Adds nothing to the fixture; it exists so that these tests are grouped under a name of their
// own.
class ButtonTest : public ControlTest {};

TEST_F(ButtonTest, ClickInsideNotifiesTheParentAndReleaseOutsideDoesNot) {
  HWND button = Child(WC_BUTTONA, "&Go", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 85, 33}, 7);
  // The button's client area is 75 by 23 pixels, because the rectangle gives edges and not a size.
  // A point such as x = 200 therefore lies well outside it.
  user.Click(button);
  EXPECT_EQ(CodesFrom(7), std::vector<WORD>{BN_CLICKED});
  // The parent also records the window handle that came in lParam, so this ties the notice to the
  // window itself and not only to its id.
  EXPECT_EQ(notifications.at(0).from, button);
  EXPECT_EQ(GetFocus(), button) << "a pressed button takes the focus";

  // Pressed, dragged off and released outside: no click, and the button is raised again.
  user.MouseDown(button, {20, 10});
  // BM_GETSTATE returns several flags in one value, so BST_PUSHED is masked out. The focus bit may
  // be set as well and must not affect the check.
  EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  user.MouseMove(button, {200, 10});
  EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  user.MouseUp(button, {200, 10});
  // The one notice is still that of the first click. A click sent for the outside release would
  // make it 2.
  EXPECT_EQ(Count(7, BN_CLICKED), 1);
}

TEST_F(ButtonTest, SpaceBarClicksTheFocusedButtonOnRelease) {
  HWND button = Child(WC_BUTTONA, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, {10, 10, 85, 33}, 1);
  SetFocus(button);
  user.PressKey(VK_SPACE);
  EXPECT_EQ(Count(1, BN_CLICKED), 1);
  // The whole value is compared, not one bit: DLGC_DEFPUSHBUTTON is how dialog key handling
  // recognises the button that Enter presses.
  EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(ButtonTest, DisabledButtonIgnoresClicks) {
  HWND button = Child(WC_BUTTONA, "Off", BS_PUSHBUTTON, {10, 10, 85, 33}, 3);
  EnableWindow(button, FALSE);
  user.Click(button);
  // BM_CLICK goes straight to the window procedure and does not depend on where mouse input is
  // delivered, so it covers a second way to a click beside the simulated mouse.
  SendMessageA(button, BM_CLICK, 0, 0);
  EXPECT_EQ(Count(3, BN_CLICKED), 0);
}

TEST_F(ButtonTest, AutoCheckBoxTogglesAndPlainCheckBoxLeavesItToTheParent) {
  HWND autoBox = Child(WC_BUTTONA, "Auto", BS_AUTOCHECKBOX, {10, 10, 120, 27}, 1);
  HWND plainBox = Child(WC_BUTTONA, "Plain", BS_CHECKBOX, {10, 40, 120, 57}, 2);
  user.Click(autoBox);
  EXPECT_EQ(SendMessageA(autoBox, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  user.Click(autoBox);
  EXPECT_EQ(SendMessageA(autoBox, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  // One click sends BN_CLICKED but leaves the plain box unchecked: the test's parent only records
  // the notice and does not send BM_SETCHECK.
  user.Click(plainBox);
  EXPECT_EQ(SendMessageA(plainBox, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  EXPECT_EQ(Count(1, BN_CLICKED), 2);
  EXPECT_EQ(Count(2, BN_CLICKED), 1);
}

// WS_GROUP on the first radio opens a group that runs in creation order up to the next control
// with WS_GROUP. So ids 1 to 3 belong together and id 4 starts another group; creating them in a
// different order would change the groups.
TEST_F(ButtonTest, AutoRadiosOfOneGroupExcludeEachOtherButNotAcrossGroups) {
  HWND a = Child(WC_BUTTONA, "A", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, {10, 10, 100, 27}, 1);
  HWND b = Child(WC_BUTTONA, "B", BS_AUTORADIOBUTTON, {10, 30, 100, 47}, 2);
  HWND c = Child(WC_BUTTONA, "C", BS_AUTORADIOBUTTON, {10, 50, 100, 67}, 3);
  HWND other = Child(WC_BUTTONA, "X", BS_AUTORADIOBUTTON | WS_GROUP, {10, 80, 100, 97}, 4);
  // Checked before the clicks, so that an exclusion reaching beyond the group would clear it and
  // fail the last check of its state.
  SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
  user.Click(a);
  // The first click checked id 1; this one has to check id 3 and clear id 1 again, while id 2
  // stays unchecked throughout.
  user.Click(c);
  EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  EXPECT_EQ(SendMessageA(other, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  EXPECT_TRUE(SendMessageA(b, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParentWithItsState) {
  HWND button = Child(WC_BUTTONA, "", BS_OWNERDRAW, {10, 10, 90, 35}, 9);
  // Painting is deferred until a WM_PAINT is handled. UpdateWindow forces it now, so that the
  // parent has received its WM_DRAWITEM before the records are read.
  UpdateWindow(button);
  // An ASSERT and not an EXPECT, because back() on an empty vector is undefined.
  ASSERT_FALSE(drawItems.empty());
  EXPECT_EQ(drawItems.back().CtlType, ODT_BUTTON);
  EXPECT_EQ(drawItems.back().CtlID, 9u);
  EXPECT_EQ(drawItems.back().hwndItem, button);
  EXPECT_FALSE(drawItems.back().itemState & ODS_SELECTED);
  user.MouseDown(button, {5, 5});
  // The press only has to invalidate the button; this paint adds the record that back() then
  // returns. Without it the checks would read the earlier, unpressed state.
  UpdateWindow(button);
  EXPECT_TRUE(drawItems.back().itemState & ODS_SELECTED);
  EXPECT_TRUE(drawItems.back().itemState & ODS_FOCUS);
  user.MouseUp(button, {5, 5});
  UpdateWindow(button);
  EXPECT_FALSE(drawItems.back().itemState & ODS_SELECTED);
  EXPECT_EQ(Count(9, BN_CLICKED), 1);
}

TEST_F(ButtonTest, DefaultButtonHasABlackFrameAndAPlainOneHasNone) {
  HWND plain = Child(WC_BUTTONA, "", BS_PUSHBUTTON, {10, 10, 85, 33}, 1);
  HWND def = Child(WC_BUTTONA, "", BS_DEFPUSHBUTTON, {100, 10, 175, 33}, 2);
  const display::Surface p = user.Capture(plain);
  // Both buttons are 75 pixels wide, so their columns run from 0 to 74. The counted strip for the
  // default button covers columns 1 to 73, which leaves out both corners and gives exactly 73
  // pixels.
  const display::Surface d = user.Capture(def);
  // The top row: the default button's is its black frame, the plain one's its highlight.
  EXPECT_EQ(CountPixels(d, RGB(0, 0, 0), {1, 0, 74, 1}), 73);
  // The strip is one column shorter here, 1 to 72, and so stops two columns short of the right
  // edge.
  EXPECT_EQ(CountPixels(p, RGB(0, 0, 0), {1, 0, 73, 1}), 0);
}

TEST_F(ButtonTest, APressedDefaultButtonIsFlatInsideItsBlackFrame) {
  HWND def = Child(WC_BUTTONA, "", BS_DEFPUSHBUTTON, {10, 10, 85, 33}, 1);
  SendMessageA(def, BM_SETSTATE, TRUE, 0);
  const display::Surface d = user.Capture(def);
  const int w = d.width;
  const int h = d.height;
  EXPECT_EQ(CountPixels(d, RGB(0, 0, 0), {0, 0, w, 1}), w) << "the black frame";
  // One grey ring inside the frame, on all four sides alike, and the face within it.
  EXPECT_EQ(CountPixels(d, RGB(128, 128, 128), {1, 1, w - 1, 2}), w - 2);
  EXPECT_EQ(CountPixels(d, RGB(128, 128, 128), {1, h - 2, w - 1, h - 1}), w - 2);
  EXPECT_EQ(CountPixels(d, RGB(255, 255, 255), {0, 0, w, h}), 0) << "no raised bevel";
  EXPECT_EQ(CountPixels(d, RGB(192, 192, 192), {2, 2, w - 2, h - 2}), (w - 4) * (h - 4));
}

// Disabled captions are engraved: each grey stroke has white one pixel right and below it
// (unless grey covers that too), and nothing is drawn in the text colour. One line and
// wrapped paragraphs alike.
TEST_F(ButtonTest, ADisabledCaptionIsEngraved) {
  const DWORD styles[] = {BS_PUSHBUTTON, BS_PUSHBUTTON | BS_MULTILINE, BS_AUTOCHECKBOX};
  const std::uint32_t grey = display::PixelFromColorref(RGB(128, 128, 128));
  const std::uint32_t white = display::PixelFromColorref(RGB(255, 255, 255));
  int id = 1;
  for (DWORD style : styles) {
    SCOPED_TRACE(style);
    HWND button = Child(WC_BUTTONA, "&Engraved text\r\nover lines", style | WS_DISABLED, {10, 10, 130, 60}, id++);
    const display::Surface s = user.Capture(button);
    const RECT text{17, 4, s.width - 4, s.height - 4};  // right of a check box's cell, inside a bevel
    EXPECT_EQ(CountPixels(s, RGB(0, 0, 0), text), 0);
    int strokes = 0;
    int lit = 0;
    for (int y = text.top; y < text.bottom - 1; ++y) {
      for (int x = text.left; x < text.right - 1; ++x) {
        if (s.At(x, y) != grey) continue;
        ++strokes;
        const std::uint32_t below = s.At(x + 1, y + 1);
        if (below == white || below == grey) ++lit;
      }
    }
    EXPECT_GT(strokes, 20);
    EXPECT_EQ(lit, strokes);
    EXPECT_GT(CountPixels(s, RGB(255, 255, 255), text), 20);
    DestroyWindow(button);
  }
}

}  // namespace
}  // namespace w9x::win32::controls::test
