// The German build's step list: the check list control of unit myctrl as the status window
// stores it, the highlight that refuses an index outside the list, and the user's clicks
// and keys that move the highlight but never change a state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scanner/tests/BuildExpectations.h"
#include "scanner/tests/VarnelApp.h"
#include "win32/Resources.h"

// Counts the state changes the list reports; it stands in for the status window's own class
// in a copy of the window's description.
class TCountingStepList : public TmyCheckListBox {
  W9X_CLASS(TCountingStepList, TmyCheckListBox)
  using TmyCheckListBox::TmyCheckListBox;
  static inline int stateChanges = 0;

 protected:
  void StateChange(int index) override {
    ++stateChanges;
    inherited::StateChange(index);
  }
};
W9X_IMPLEMENT_CLASS(TCountingStepList)

// The status window as read from that copy.
class TStatusFormCopy : public TStatusForm {
  W9X_CLASS(TStatusFormCopy, TStatusForm)
  using TStatusForm::TStatusForm;
};
W9X_IMPLEMENT_CLASS(TStatusFormCopy)

namespace {

using scanner_test::kBuild;
using w9x::testing::VirtualUser;

std::string ShortString(const std::string& s) { return static_cast<char>(s.size()) + s; }

// The status window's description as the program holds it.
std::string StatusDescription() {
  HANDLE found = FindResourceA(nullptr, "TSTATUSFORM", RT_RCDATA);
  if (!found) return {};
  const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  return std::string(data, SizeofResource(nullptr, found));
}

TEST(GermanStepList, StoredInTheControlsOwnFormat) {
  const std::string form = StatusDescription();
  ASSERT_FALSE(form.empty());
  using namespace std::string_literals;
  std::string stored = ShortString("InternalVersion") + "\x03\xCA\x00"s + ShortString("Strings") + "\x01";
  for (const char* step : kBuild.steps) stored += "\x06" + ShortString(step) + "\x02\x00\x09"s;
  stored += '\0';
  EXPECT_NE(form.find(stored), std::string::npos) << "each step as its text, state 0 and enabled";
  EXPECT_EQ(form.find("Items"), std::string::npos) << "the items travel only in Strings";
}

TEST(GermanStepList, LoadsSevenUncheckedEnabledStepsWithoutStateEvents) {
  scanner_test::StartVarnel();
  std::string form = StatusDescription();
  const std::string own = ShortString("TmyCheckListBox") + ShortString("ExCheckListBox1");
  const auto at = form.find(own);
  ASSERT_NE(at, std::string::npos);
  form.replace(at, own.size(), ShortString("TCountingStepList") + ShortString("ExCheckListBox1"));
  static std::vector<unsigned char> copy;
  copy.assign(form.begin(), form.end());
  static const w9x::win32::ResourceEntry entry{"RCDATA", "TSTATUSFORMCOPY", copy.data(), copy.size()};
  w9x::win32::RegisterResources(&entry, 1);
  TCountingStepList::StaticClass();
  TCountingStepList::stateChanges = 0;

  auto* window = Create<TStatusFormCopy>(nullptr);
  auto* list = dynamic_cast<TCountingStepList*>(window->ExCheckListBox1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->StreamVersion(), 202);
  ASSERT_EQ(list->Items()->Count(), kStepCount);
  for (int i = 0; i < kStepCount; ++i) {
    EXPECT_EQ(list->Items()->Get(i), kBuild.steps[i]) << "item " << i;
    EXPECT_EQ(list->GetState(i), cbUnchecked) << "item " << i;
    EXPECT_TRUE(list->GetItemEnabled(i)) << "item " << i;
  }
  EXPECT_FALSE(list->ExtendedSelect());
  EXPECT_FALSE(list->MultiSelect());
  EXPECT_EQ(TCountingStepList::stateChanges, 0) << "loading the list reports no state change";
  list->SetState(3, cbChecked);
  EXPECT_EQ(TCountingStepList::stateChanges, 1) << "a state set afterwards is reported";
  window->Free();
}

class GermanStepListShown : public ::testing::Test {
 protected:
  void SetUp() override { list = scanner_test::ShowStatusWindowWithoutCheck(); }
  TmyCheckListBox* list = nullptr;
};

TEST_F(GermanStepListShown, HighlightOutsideTheListRaisesTheListIndexError) {
  HighlightStep(5);
  EXPECT_EQ(list->ItemIndex(), 5);
  EXPECT_THROW(HighlightStep(kStepCount), EStringListError);
  EXPECT_THROW(HighlightStep(-1), EStringListError);
  EXPECT_EQ(list->ItemIndex(), 5);
}

TEST_F(GermanStepListShown, TheUserMovesTheHighlightButNeverAState) {
  VirtualUser user;
  bool clickCheck = false;
  int stateChanges = 0;
  list->OnClickCheck = [&](TObject*) { clickCheck = true; };
  list->OnStateChange = [&](TObject*, int) { ++stateChanges; };
  TickStep(1);
  ASSERT_EQ(stateChanges, 1);

  // On the check cell of item 2, then on its text, then Space on it, then on item 1's cell.
  const int cell = list->CellWidth() / 2 + 1;
  user.Click(list->Handle(), POINT{cell, 2 * 13 + 6});
  EXPECT_EQ(list->ItemIndex(), 2);
  user.Click(list->Handle(), POINT{100, 2 * 13 + 6});
  user.PressKey(VK_SPACE);
  user.Click(list->Handle(), POINT{cell, 1 * 13 + 6});
  EXPECT_EQ(list->ItemIndex(), 1);
  for (int i = 0; i < kStepCount; ++i) EXPECT_EQ(list->GetState(i), i == 1 ? cbChecked : cbUnchecked) << "item " << i;
  EXPECT_EQ(stateChanges, 1);
  EXPECT_FALSE(clickCheck);

  // The next step takes the highlight back to its own item.
  StartStep(4);
  EXPECT_EQ(list->ItemIndex(), 4);
  EXPECT_EQ(list->GetState(4), cbChecked);
}

}  // namespace
