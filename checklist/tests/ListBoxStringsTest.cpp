// The item store: every read and change goes to the list box window; list-index errors,
// refused strings, update brackets, long texts, item data and the bitmap resource loader.
#include "CheckListTestSupport.h"

namespace checklist::testing {
namespace {

class ListBoxStringsTest : public ListBoxTest {};

// Each action in the table must fail with a list-index error that carries the rejected index
// itself. The cases pair both ends of the range: with seven items the valid indexes are 0 to 6, so
// -1 and 7 are the nearest wrong ones.
TEST_F(ListBoxStringsTest, ListIndexErrorsCarryTheIndex) {
  auto* box = Make<TSpyListBox>();
  auto* check = Make<TSpyCheckListBox>();
  struct Case {
    const char* what;
    std::function<void()> action;
    int index;
  };
  // Seven items in each list, as in the status window.
  for (int i = 0; i < 7; ++i) {
    box->Items()->Add("Schritt " + std::to_string(i));
    check->Items()->Add("Schritt " + std::to_string(i));
  }
  // A list without items has no valid index at all, so even 0 must be refused.
  auto* emptyBox = Make<TSpyListBox>();
  TmyCustomListBox& empty = *emptyBox;
  const Case cases[] = {
      {"text of an empty list", [&] { empty.Items()->Get(0); }, 0},
      {"text -1", [&] { box->Items()->Get(-1); }, -1},
      {"object past the end", [&] { box->Items()->Objects(7); }, 7},
      {"Selected past the end", [&] { box->Selected(7); }, 7},
      {"SelectItem -1 single", [&] { box->SelectItem(-1, true); }, -1},
      {"SelectItem past the end single", [&] { box->SelectItem(7, true); }, 7},
      {"GetState -1", [&] { check->GetState(-1); }, -1},
      {"SetState past the end", [&] { check->SetState(7, cbChecked); }, 7},
      {"SetItemEnabled past the end", [&] { check->SetItemEnabled(7, false); }, 7},
      {"object of a check list past the end", [&] { check->Items()->Objects(7); }, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(ListIndexMessage(c.action), IndexText(c.index)) << c.what;
  EXPECT_EQ(empty.Items()->Count(), 0);
  // The box has had Get(-1) called on it by now, so a fallback search inside the text fetch would
  // show up in this count.
  EXPECT_EQ(box->CountOf(LB_SELECTSTRING), 0) << "a failed text fetch must not search";
  EXPECT_EQ(check->Items()->Count(), 7);
  // The refused SetState and SetItemEnabled calls must leave the last valid item as it was.
  EXPECT_EQ(check->GetState(6), cbUnchecked);
}

TEST_F(ListBoxStringsTest, ReadingTheCountCreatesTheWindow) {
  // Hidden, so that joining the shown form makes no window for it.
  auto* box = new TSpyListBox(form);
  box->SetVisible(false);
  box->SetParent(form);
  EXPECT_FALSE(box->HandleAllocated());
  // The items live in the window, so asking for their number needs a handle, and one is made on
  // demand. An empty list then answers 0.
  EXPECT_EQ(box->Items()->Count(), 0);
  EXPECT_TRUE(box->HandleAllocated());
}

TEST_F(ListBoxStringsTest, SortedAddAnswersTheSortedPlace) {
  auto* box = Make<TSpyListBox>();
  box->SetSorted(true);
  AddAll(box, {"Birne", "Dattel"});
  // Add returns where the window put the string, not the end of the list. "Apfel" goes ahead of
  // "Birne" and "Dattel" to 0; "Citrone" then follows "Apfel" and "Birne" and gets 2.
  EXPECT_EQ(box->Items()->Add("Apfel"), 0);
  EXPECT_EQ(box->Items()->Add("Citrone"), 2);
  EXPECT_EQ(box->Items()->Text(), "Apfel\r\nBirne\r\nCitrone\r\nDattel\r\n");
}

TEST_F(ListBoxStringsTest, RefusedStringRaisesOutOfResources) {
  auto* box = Make<TSpyListBox>();
  AddAll(box, {"a"});
  try {
    // Index 5 lies beyond the end of a one-item list, so the list box answers with an error
    // instead of a position. Insert has to turn that answer into an exception and leave the count
    // at 1.
    box->Items()->Insert(5, "b");
    FAIL() << "no error";
  } catch (const EOutOfResources& e) {
    EXPECT_EQ(e.Message(), "Kann Zeile nicht einf\xFC" "gen");
  }
  EXPECT_EQ(box->Items()->Count(), 1);
}

TEST_F(ListBoxStringsTest, NestedUpdatesSwitchRedrawingOnceEachWay) {
  auto* box = Make<TSpyListBox>();
  AddAll(box, {"a", "b"});
  box->ClearLog();
  box->Items()->BeginUpdate();
  box->Items()->BeginUpdate();
  box->Items()->EndUpdate();
  // The brackets nest: after two BeginUpdate calls the first EndUpdate still leaves one open. Up
  // to here only the outermost BeginUpdate has sent its 0; the matching 1 follows when the last
  // bracket closes.
  EXPECT_EQ(box->WParamsOf(WM_SETREDRAW), std::vector<WPARAM>{0});
  box->Items()->EndUpdate();
  EXPECT_EQ(box->WParamsOf(WM_SETREDRAW), (std::vector<WPARAM>{0, 1}));
  // The repaint comes at once, not when the loop next paints.
  EXPECT_EQ(box->painted.size(), 1u);
  RECT pending{};
  // GetUpdateRect returns FALSE when no part of the window waits to be painted, which shows that
  // the single paint left nothing over.
  EXPECT_FALSE(GetUpdateRect(box->Handle(), &pending, FALSE));
}

TEST_F(ListBoxStringsTest, LongTextsAreReadWhole) {
  auto* box = Make<TSpyListBox>();
  const std::string limit(4095, 'a');
  // This text has 5003 characters and ends in letters that occur nowhere else in it, so a read
  // that stops early can't compare equal.
  const std::string longer = std::string(5000, 'b') + "end";
  box->Items()->Add(limit);
  box->Items()->Add(longer);
  EXPECT_EQ(box->Items()->Get(0), limit);
  EXPECT_EQ(box->Items()->Get(1), longer);
}

TEST_F(ListBoxStringsTest, DataOfAllBitsSetReadsAsListIndexError) {
  auto* box = Make<TSpyListBox>();
  auto* check = Make<TSpyCheckListBox>();
  // As item data, -1 is the same value as LB_ERR, which the window also returns for a bad index. A
  // reader can't tell the two apart, so valid index 1 reports a list-index error here.
  TObject* allOnes = reinterpret_cast<TObject*>(static_cast<LONG_PTR>(-1));
  // The casts give both pointers one type, without which the braced list could not be deduced. The
  // check list is tried too because it must answer like the plain list.
  for (TmyCustomListBox* list : {static_cast<TmyCustomListBox*>(box), static_cast<TmyCustomListBox*>(check)}) {
    AddAll(list, {"a", "b"});
    list->Items()->SetObjects(1, allOnes);
    EXPECT_EQ(ListIndexMessage([&] { list->Items()->Objects(1); }), IndexText(1));
    EXPECT_EQ(list->Items()->Objects(0), nullptr);
  }
}

TEST_F(ListBoxStringsTest, MissingBitmapResourceIsNamed) {
  struct Case {
    LPCSTR name;
    const char* shown;
  };
  // A resource can be named by a string or by a number packed into the pointer. The number must
  // not be read as text; the message shows it in decimal.
  for (Case c : {Case{"NO_SUCH_IMAGES", "NO_SUCH_IMAGES"}, Case{MAKEINTRESOURCEA(4711), "4711"}}) {
    try {
      // If the load succeeds against expectation, the caller owns the bitmap, so it is deleted
      // before the failure is recorded.
      delete LoadBitmapResource(c.name);
      ADD_FAILURE() << c.shown << ": no error";
    } catch (const EResNotFound& e) {
      EXPECT_EQ(e.Message(), std::string("Ressource ") + c.shown + " nicht gefunden");
    }
  }
  std::unique_ptr<TBitmap> images(LoadBitmapResource("mycheck_images"));
  EXPECT_EQ(images->Width(), 52);
  EXPECT_EQ(images->Height(), 39);
}

}  // namespace
}  // namespace checklist::testing
