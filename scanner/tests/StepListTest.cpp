// The step list: only the program ticks; SelectItem highlights the item it names, also where
// texts begin alike, and refuses an index outside the list.

#include <gtest/gtest.h>

#include <string>

#include "scanner/tests/VarnelApp.h"

namespace {

using w9x::testing::VirtualUser;

class StepList : public ::testing::Test {
 protected:
  void SetUp() override { list = scanner_test::ShowStatusWindowWithoutCheck(); }
  TmyCheckListBox* list = nullptr;
};

TEST_F(StepList, HoldsTheSevenStepsOfTheEnglishBuild) {
  const char* const steps[] = {"Initiate access over VWIN32.VxD", "Examine format of the diskette",
                               "Examine content of the diskette", "Format logically", "Examine surface",
                               "Correct errors", "Write corrected FAT"};
  ASSERT_EQ(list->Items()->Count(), kStepCount);
  for (int i = 0; i < kStepCount; ++i) EXPECT_EQ(list->Items()->Strings(i), steps[i]);
  EXPECT_EQ(list->ItemHeight(), 13);
  EXPECT_EQ(list->Color(), clBtnFace);
  EXPECT_FALSE(list->Flat());
  EXPECT_FALSE(list->MultiSelect());
  EXPECT_EQ(list->Hint(), "Shows what just is made...");
}

TEST_F(StepList, SelectItemHighlightsTheNamedItem) {
  for (int i : {0, 3, 6, 1}) {
    EXPECT_TRUE(list->SelectItem(i, true));
    EXPECT_EQ(list->ItemIndex(), i);
  }
  for (int outside : {-1, 7, 1000}) {
    EXPECT_FALSE(list->SelectItem(outside, true)) << outside;
    EXPECT_EQ(list->ItemIndex(), 1) << "nothing is searched for an index outside the list";
  }
}

TEST_F(StepList, SelectItemFindsTheItemItselfWhereTextsBeginAlike) {
  list->Items()->Clear();
  for (const char* text : {"Format", "Format logically", "format", "Examine"}) list->Items()->Add(text);
  struct Row {
    int index;
  };
  for (int index : {1, 2, 0, 3}) {
    EXPECT_TRUE(list->SelectItem(index, true));
    EXPECT_EQ(list->ItemIndex(), index);
  }
  // Longer than the text buffer: refused rather than cut or overrun.
  list->Items()->Add(std::string(300, 'F'));
  EXPECT_FALSE(list->SelectItem(4, true));
}

TEST_F(StepList, MultipleSelectionAddsAndRemovesOneItem) {
  list->SetMultiSelect(true);
  EXPECT_TRUE(list->SelectItem(2, true));
  EXPECT_TRUE(list->SelectItem(4, true));
  EXPECT_TRUE(list->Selected(2));
  EXPECT_TRUE(list->Selected(4));
  EXPECT_TRUE(list->SelectItem(2, false));
  EXPECT_FALSE(list->Selected(2));
  EXPECT_TRUE(list->Selected(4));
}

TEST_F(StepList, TheUserMovesTheHighlightButNeverATick) {
  VirtualUser user;
  bool keyPressed = false, mouseDown = false, clickCheck = false;
  list->OnKeyPress = [&](TObject*, char&) { keyPressed = true; };
  list->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { mouseDown = true; };
  list->OnClickCheck = [&](TObject*) { clickCheck = true; };
  list->SetChecked(1, true);

  // On the check box of item 2, then on its text, then Space on it, then on item 1's box.
  user.Click(list->Handle(), POINT{7, 2 * 13 + 6});
  EXPECT_EQ(list->ItemIndex(), 2);
  user.Click(list->Handle(), POINT{100, 2 * 13 + 6});
  user.PressKey(VK_SPACE);
  user.Click(list->Handle(), POINT{7, 1 * 13 + 6});
  EXPECT_EQ(list->ItemIndex(), 1);
  for (int i = 0; i < kStepCount; ++i) EXPECT_EQ(list->Checked(i), i == 1) << "item " << i;
  EXPECT_FALSE(keyPressed);
  EXPECT_FALSE(mouseDown);
  EXPECT_FALSE(clickCheck);

  // The next step takes the highlight back to its own item.
  StartStep(4);
  EXPECT_EQ(list->ItemIndex(), 4);
  EXPECT_TRUE(list->Checked(4));
}

}  // namespace
