// The check list box: toggling by click and space bar, and a subclass that takes both away.
#include <gtest/gtest.h>

#include "testing/VirtualUser.h"
#include "testing/forms/FormTest.h"
#include "vcl/CheckLst.h"

namespace {

using w9x::testing::FormTest;
using w9x::testing::RegisterDescription;
using w9x::testing::SingleFormTest;
using w9x::testing::VirtualUser;

// A step list the user can only watch: the two overridable operations do nothing.
class TStepList : public TCheckListBox {
  W9X_CLASS(TStepList, TCheckListBox)
  using TCheckListBox::TCheckListBox;

 protected:
  // With no call to the inherited method, the space bar neither toggles an item nor reaches the
  // list's OnKeyPress handler.
  void KeyPress(char&) override {}
  // Leaving out the inherited handling stops a click on the box from ticking it; the highlight
  // does not depend on this method.
  void MouseDown(TMouseButton, TShiftState, int, int) override {}
};
W9X_IMPLEMENT_CLASS(TStepList)

class TCheckTestForm : public TForm {
  W9X_CLASS(TCheckTestForm, TForm)
  explicit TCheckTestForm(TComponent* owner) : TForm(owner) {}
  // Both pointers are published by name, so each name must match an object in the description the
  // form is read from.
  TCheckListBox* Checks = nullptr;
  TStepList* Steps = nullptr;
  // The two lists share these counters, as their events name the same handlers; a count tells that
  // a handler ran, not which list called it.
  int clickChecks = 0;
  int keyPresses = 0;
  void ChecksClickCheck(TObject*) { ++clickChecks; }
  void AnyKeyPress(TObject*, char&) { ++keyPresses; }
  // The description refers to handlers by these strings, so renaming one means changing it in both
  // places.
  static void Publish(w9x::vcl::Published<TCheckTestForm>& p) {
    p.Field("Checks", &TCheckTestForm::Checks);
    p.Field("Steps", &TCheckTestForm::Steps);
    p.Method("ChecksClickCheck", &TCheckTestForm::ChecksClickCheck);
    p.Method("AnyKeyPress", &TCheckTestForm::AnyKeyPress);
  }
};
W9X_IMPLEMENT_CLASS(TCheckTestForm)

class CheckLstTest : public SingleFormTest<TCheckTestForm> {
 protected:
  void SetUp() override {
    SingleFormTest::SetUp();
    RegisterDescription(R"(object CheckTestForm: TCheckTestForm
  Caption = 'Checks'
  ClientWidth = 420
  ClientHeight = 200
  object Checks: TCheckListBox
    Left = 8
    Top = 8
    Width = 190
    Height = 105
    Color = clBtnFace
    ItemHeight = 13
    Items.Strings = ('Initiate access over VWIN32.VxD' 'Examine format of the diskette' 'Format logically')
    TabOrder = 0
    OnClickCheck = ChecksClickCheck
    OnKeyPress = AnyKeyPress
  end
  object Steps: TStepList
    Left = 210
    Top = 8
    Width = 190
    Height = 105
    ItemHeight = 13
    Items.Strings = ('Examine surface' 'Correct errors' 'Write corrected FAT')
    TabOrder = 1
    Flat = False
    OnClickCheck = ChecksClickCheck
    OnKeyPress = AnyKeyPress
  end
end
)");
    // The description has to be registered by now, since the form shown here takes its lists and
    // events from it.
    ShowForm();
  }

  // The middle of item `index`'s check box.
  POINT CheckBoxOf(TCustomListBox* list, int index) {
    const TRect r = list->ItemRect(index);
    // Half the box's width in from the row's left edge and halfway down: a row from 13 to 26 gives
    // y = 19.
    return POINT{r.left + TCheckListBox::kCheckWidth / 2, (r.top + r.bottom) / 2};
  }
  POINT TextOf(TCustomListBox* list, int index) {
    const TRect r = list->ItemRect(index);
    // 60 pixels in must stay to the right of the check box, or the tests of clicks on text would
    // toggle the item.
    return POINT{r.left + 60, (r.top + r.bottom) / 2};
  }

};

TEST_F(CheckLstTest, ItemsAndSettingsComeFromTheDescription) {
  EXPECT_EQ(form->Checks->Items()->Count(), 3);
  EXPECT_EQ(form->Checks->Items()->Strings(0), "Initiate access over VWIN32.VxD");
  EXPECT_EQ(form->Checks->Color(), clBtnFace);
  EXPECT_FALSE(form->Steps->Flat());
  // The description leaves Flat out for this list, so this checks the default; the other list sets
  // it to False.
  EXPECT_TRUE(form->Checks->Flat());
  // Asks the window itself, to show that the description's ItemHeight got past the component.
  EXPECT_EQ(SendMessageA(form->Checks->Handle(), LB_GETITEMHEIGHT, 0, 0), 13);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(form->Checks->Checked(i));
}

TEST_F(CheckLstTest, AClickOnTheBoxAndTheSpaceBarToggle) {
  user.Click(form->Checks->Handle(), CheckBoxOf(form->Checks, 1));
  EXPECT_TRUE(form->Checks->Checked(1));
  EXPECT_EQ(form->Checks->ItemIndex(), 1);
  EXPECT_EQ(form->clickChecks, 1);
  // A click on the text only highlights.
  user.Click(form->Checks->Handle(), TextOf(form->Checks, 2));
  EXPECT_FALSE(form->Checks->Checked(2));
  EXPECT_EQ(form->Checks->ItemIndex(), 2);
  EXPECT_EQ(form->clickChecks, 1);
  // The key is given no window or item: it goes to the list just clicked and acts on item 2, which
  // that click highlighted.
  user.TypeText(" ");
  EXPECT_TRUE(form->Checks->Checked(2));
  EXPECT_EQ(form->clickChecks, 2);
  EXPECT_EQ(form->keyPresses, 1);
  user.TypeText(" ");
  EXPECT_FALSE(form->Checks->Checked(2));
}

TEST_F(CheckLstTest, TogglingPassesThroughGrayedOnlyWhenAllowed) {
  form->Checks->SetAllowGrayed(true);
  // Starting from unchecked, three clicks go round the whole cycle and the fourth shows that it
  // begins again.
  const TCheckBoxState expected[] = {cbChecked, cbGrayed, cbUnchecked, cbChecked};
  for (TCheckBoxState state : expected) {
    user.Click(form->Checks->Handle(), CheckBoxOf(form->Checks, 0));
    EXPECT_EQ(form->Checks->State(0), state);
  }
  // Item 1 has not been touched before, so unchecked here means the click on a disabled item had
  // no effect.
  form->Checks->SetItemEnabled(1, false);
  user.Click(form->Checks->Handle(), CheckBoxOf(form->Checks, 1));
  EXPECT_EQ(form->Checks->State(1), cbUnchecked);
}

TEST_F(CheckLstTest, ASubclassWithEmptyKeyPressAndMouseDownKeepsTheUserFromToggling) {
  user.Click(form->Steps->Handle(), CheckBoxOf(form->Steps, 2));
  EXPECT_FALSE(form->Steps->Checked(2));
  // The list box itself still moves the highlight.
  EXPECT_EQ(form->Steps->ItemIndex(), 2);
  user.TypeText(" ");
  EXPECT_FALSE(form->Steps->Checked(2));
  // The description ties this list to the counting handlers too, so zeros show that the overrides
  // stop the events as well as the toggling.
  EXPECT_EQ(form->clickChecks, 0);
  EXPECT_EQ(form->keyPresses, 0);
  // The program still ticks.
  form->Steps->SetChecked(0, true);
  EXPECT_TRUE(form->Steps->Checked(0));
}

TEST_F(CheckLstTest, CheckedRepaintsTheBoxAtOnce) {
  HWND list = form->Steps->Handle();
  const POINT box = CheckBoxOf(form->Steps, 0);
  auto inkInBox = [&] {
    // The tick's pixels are black; an empty box has none inside its edge.
    HDC dc = GetDC(list);
    int black = 0;
    // Looks at 7 x 7 = 49 pixels around the box's middle. The mask drops the top byte, so a failed
    // GetPixel (0xFFFFFFFF) does not count as black.
    for (int y = box.y - 3; y <= box.y + 3; ++y)
      for (int x = box.x - 3; x <= box.x + 3; ++x) black += (GetPixel(dc, x, y) & 0xFFFFFF) == 0;
    ReleaseDC(list, dc);
    return black;
  };
  EXPECT_EQ(inkInBox(), 0);
  form->Steps->SetChecked(0, true);  // no message is handled between the two looks
  EXPECT_GT(inkInBox(), 0);
}

TEST_F(CheckLstTest, IndexOutsideTheListRaisesTheListIndexError) {
  // With three items the valid indexes are 0 to 2; 3 and -1 are the nearest ones outside, tried on
  // a setter and a getter.
  EXPECT_THROW(form->Checks->SetChecked(3, true), EStringListError);
  EXPECT_THROW(form->Checks->State(-1), EStringListError);
}

// Sorting reorders the items; each keeps its state, enabled flag and object.
TEST_F(CheckLstTest, SortingKeepsEachStateWithItsItem) {
  TCheckListBox* list = form->Checks;
  list->Items()->Clear();
  const char* texts[] = {"Zeile 3", "Zeile 11", "Zeile 1", "Zeile 2"};
  const TCheckBoxState states[] = {cbChecked, cbGrayed, cbUnchecked, cbChecked};
  for (int i = 0; i < 4; ++i) {
    // The numbers 10 to 13 serve as marks in place of objects; they are compared as pointers and
    // must not be dereferenced. The list is still unsorted, so the new item is at index i for the
    // two calls below.
    list->Items()->AddObject(texts[i], reinterpret_cast<TObject*>(static_cast<std::intptr_t>(10 + i)));
    list->SetState(i, states[i]);
    list->SetItemEnabled(i, i != 1);
  }
  // Text order puts "Zeile 11" before "Zeile 2". The items added as 0, 1, 2, 3 end at 3, 1, 0, 2.
  list->SetSorted(true);
  ASSERT_EQ(list->Items()->Text(), "Zeile 1\r\nZeile 11\r\nZeile 2\r\nZeile 3\r\n");
  for (int was = 0; was < 4; ++was) {
    // Finding the item by its text works because the four texts differ.
    const int now = list->Items()->IndexOf(texts[was]);
    EXPECT_EQ(list->State(now), states[was]) << texts[was];
    EXPECT_EQ(list->ItemEnabled(now), was != 1) << texts[was];
    EXPECT_EQ(list->Items()->Objects(now), reinterpret_cast<TObject*>(static_cast<std::intptr_t>(10 + was)));
    char shown[32] = {};
    SendMessageA(list->Handle(), LB_GETTEXT, static_cast<WPARAM>(now), reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, texts[was]) << "the window shows the sorted order";
  }
}

// Ticks and a highlight given between showing the form and its first paint: the tick's
// immediate repaint must not leave the rest of the list to the form's later painting.
TEST_F(FormTest, TicksAndAHighlightBeforeTheFirstPaintLeaveEveryItemPainted) {
  auto* steps = new TForm(Application);
  steps->SetBounds(0, 0, 260, 160);
  auto* list = new TCheckListBox(steps);
  list->SetBounds(8, 8, 220, 120);
  list->SetParent(steps);
  const char* names[] = {"Open", "Lock", "Read", "Check", "Mark", "Write", "Close"};
  for (const char* name : names) list->Items()->Add(name);
  steps->Show();
  // No messages are pumped between Show and these calls, so the ticks come before the list's
  // ordinary first painting.
  list->SetChecked(0, true);
  list->SetChecked(1, true);
  list->SetChecked(2, true);
  // A start of -1 searches from the top, which finds "Read" at index 2.
  SendMessageA(list->Handle(), LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Read"));
  VirtualUser user;
  user.Pump();
  const w9x::display::Surface picture = user.Capture(list->Handle());
  // The capture holds the whole window, frame included.
  POINT client{0, 0};
  ClientToScreen(list->Handle(), &client);
  RECT frame;
  GetWindowRect(list->Handle(), &frame);
  // Turns client coordinates into picture coordinates by adding the frame's thickness: a client
  // area starting at 102 in a window starting at 100 adds 2.
  auto at = [&](int x, int y) { return picture.At(client.x - frame.left + x, client.y - frame.top + y); };
  for (int i = 0; i < 7; ++i) {
    const TRect row = list->ItemRect(i);
    // Text is ink that differs from the row's own background at its right end.
    const std::uint32_t back = at(row.right - 2, (row.top + row.bottom) / 2);
    int ink = 0;
    // Starts past the check box, so a tick cannot pass for text. A row left unpainted in one
    // colour would count 0.
    for (int y = row.top; y < row.bottom; ++y)
      for (int x = row.left + TCheckListBox::kCheckWidth + 2; x < row.left + 60; ++x) ink += at(x, y) != back;
    EXPECT_GT(ink, 5) << "item " << i << " (" << names[i] << ")";
  }
  EXPECT_EQ(list->ItemIndex(), 2);
}

}  // namespace
