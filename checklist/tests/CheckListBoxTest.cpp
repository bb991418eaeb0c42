// The check list box: item objects made on demand, state changes painted before they
// return, the cells drawn for each state read back from the screen, item heights, the
// control's display-only behaviour, re-creation, exchange, move and assignment.
#include "CheckListTestSupport.h"

namespace checklist::testing {
namespace {

// Drives a spy version of the check list box by direct calls and by simulated mouse and keyboard
// input, then compares stored values, logged messages, painted areas and screen pixels with fixed
// expectations. Steps supplies the filled control and leaves its log empty, so what a test finds
// there was caused by the test itself. Client and CountIn turn the screen into pixels that can be
// compared with the image strip and the system colours. Event handlers are installed after the
// items are filled, so that setting up adds nothing to what they record.
class CheckListBoxTest : public ListBoxTest {
 protected:
  TSpyCheckListBox* Steps(int count = 7) {
    auto* box = Make<TSpyCheckListBox>();
    for (int i = 0; i < count; ++i) box->Items()->Add("Schritt " + std::to_string(i));
    // Pending messages, paints among them, are handled before the log is cleared; otherwise a late
    // first paint would count as the test's own.
    user.Pump();
    box->ClearLog();
    return box;
  }
  // The pixels of the control's client area as the user sees them (0xRRGGBB).
  w9x::display::Surface Client(TWinControl* box) {
    w9x::display::Surface whole = user.Capture(box->Handle());
    RECT window{};
    GetWindowRect(box->Handle(), &window);
    // The capture covers the whole window, so the client origin is turned into an offset inside
    // it. With a border 2 pixels wide, client pixel (0, 0) is read at (2, 2) of the capture.
    POINT origin{0, 0};
    ClientToScreen(box->Handle(), &origin);
    RECT client{};
    GetClientRect(box->Handle(), &client);
    w9x::display::Surface part(client.right, client.bottom);
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x)
        part.Set(x, y, whole.At(origin.x - window.left + x, origin.y - window.top + y));
    return part;
  }
  // The list's colours are system colour indices such as clWindow, so they are resolved to RGB
  // before the conversion to a surface pixel.
  static std::uint32_t Pixel(TColor color) { return w9x::display::PixelFromColorref(ColorToRGB(color)); }
  // Coordinates outside the surface are skipped, so callers may pass a generous right edge such as
  // 200 without knowing the client width.
  static int CountIn(const w9x::display::Surface& s, RECT r, std::uint32_t pixel) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (s.Contains(x, y) && s.At(x, y) == pixel) ++n;
    return n;
  }
};

TEST_F(CheckListBoxTest, NewControlAndItemsWithoutObjects) {
  TCheckListBoxItem item;
  EXPECT_EQ(item.Data, 0);
  EXPECT_EQ(item.State, cbUnchecked);
  EXPECT_TRUE(item.Enabled);

  auto* box = Steps(2);
  EXPECT_EQ(box->CellWidth(), 13);
  EXPECT_EQ(box->CellHeight(), 13);
  EXPECT_TRUE(box->AutoScroll());
  EXPECT_FALSE(box->AllowGrayed());
  EXPECT_EQ(box->StreamVersion(), 0);
  EXPECT_EQ(box->GetState(0), cbUnchecked);
  EXPECT_TRUE(box->GetItemEnabled(0));
  EXPECT_EQ(box->Items()->Objects(0), nullptr);
  // Writing the values an item already reports must not make an object. The first differing value
  // does, and the window's item data then stops being 0.
  box->SetState(0, cbUnchecked);
  box->SetItemEnabled(0, true);
  EXPECT_EQ(box->WindowItemData(0), 0) << "defaults need no item object";
  box->SetState(0, cbChecked);
  EXPECT_NE(box->WindowItemData(0), 0);
  EXPECT_EQ(box->Items()->Objects(0), nullptr) << "the object's data is still 0";
}

TEST_F(CheckListBoxTest, StandardStyleIsDrawnByTheControl) {
  struct Case {
    TListBoxStyle style;
    DWORD has, hasNot;
  };
  // The base CreateParams sets no owner-draw bit for lbStandard, so the fixed bit expected in the
  // first case has to come from a descendant's override. Without it the window would draw plain
  // rows with no check cells.
  for (Case c : {Case{lbStandard, LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE},
                 Case{lbOwnerDrawVariable, LBS_OWNERDRAWVARIABLE, LBS_OWNERDRAWFIXED}}) {
    auto* box = Make<TSpyCheckListBox>();
    box->SetStyle(c.style);
    // Count asks the list box window, which is created on demand. The call is here for that
    // effect, so that the style bits exist to be examined.
    box->Items()->Count();
    EXPECT_TRUE(box->createdStyle & c.has);
    EXPECT_FALSE(box->createdStyle & c.hasNot);
  }
}

TEST_F(CheckListBoxTest, SetStatePaintsTheCheckAreaBeforeItReturns) {
  auto* box = Steps();
  int events = 0;
  box->OnStateChange = [&](TObject* sender, int index) {
    ++events;
    EXPECT_EQ(sender, box);
    EXPECT_EQ(index, 2);
    // The handler runs inside SetState, so an empty update region at this point proves that the
    // repaint came before the event and not merely before the return.
    RECT pending{};
    EXPECT_FALSE(GetUpdateRect(box->Handle(), &pending, FALSE)) << "painted before the event";
  };
  int h = box->ItemHeight();
  box->SetState(2, cbChecked);
  EXPECT_EQ(events, 1);
  ASSERT_EQ(box->painted.size(), 1u);
  EXPECT_EQ(box->painted[0].left, 0);
  // 15 is CheckAreaWidth: the cell's 13 pixels plus 2. The row's text must stay outside the
  // repainted area.
  EXPECT_EQ(box->painted[0].right, 15);
  EXPECT_EQ(box->painted[0].top, 2 * h);
  EXPECT_EQ(box->painted[0].bottom, 3 * h);

  box->ClearLog();
  box->SetState(2, cbChecked);
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(box->painted.empty());
  box->SetItemEnabled(2, false);
  EXPECT_EQ(events, 1) << "the enabled flag raises no event";
}

TEST_F(CheckListBoxTest, EachStateShowsItsCell) {
  struct Case {
    TCheckState state;
    bool enabled;
    int cell;
  };
  // State 3 has no name and must look like grayed: cell 10 while enabled. The disabled cells are
  // 2, 3 and 11, so the cell number cannot be computed from the state alone.
  const Case cases[] = {{0, true, 0},  {1, true, 1},  {2, true, 10}, {3, true, 10},
                        {0, false, 2}, {1, false, 3}, {2, false, 11}};
  auto* box = Steps(7);
  for (int i = 0; i < 7; ++i) {
    box->SetState(i, cases[i].state);
    box->SetItemEnabled(i, cases[i].enabled);
  }
  w9x::display::Surface shown = Client(box);
  std::unique_ptr<TBitmap> strip(LoadBitmapResource("MYCHECK_IMAGES"));
  int h = box->ItemHeight();
  for (int i = 0; i < 7; ++i) {
    int cell = cases[i].cell;
    // The same centring as in DrawCheckCell: in a row 16 pixels high the cell starts (16 - 13) / 2
    // = 1 pixel down.
    int top = i * h + (h - 13) / 2;
    int wrong = 0;
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 13; ++x) {
        // The strip has 4 cells in a row. Cell 10 is therefore column 2, row 2, and its pixels
        // start at (26, 26).
        auto want = w9x::display::PixelFromColorref(
            static_cast<COLORREF>(strip->Canvas()->Pixels(13 * (cell % 4) + x, 13 * (cell / 4) + y)));
        // The cell starts at x = 1, since (15 - 13) / 2 = 1. Columns 0 and 14 of the check area
        // stay free and are compared with the background below.
        if (shown.At(1 + x, top + y) != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "item " << i << " should show cell " << cell;
    // The strip around the cell shows the list's own background.
    EXPECT_EQ(shown.At(0, i * h + h / 2), Pixel(clWindow));
    EXPECT_EQ(shown.At(14, i * h + h / 2), Pixel(clWindow));
  }
}

TEST_F(CheckListBoxTest, DisabledItemsHaveGreyTextAlsoWhenSelected) {
  auto* box = Steps(3);
  box->SetItemEnabled(1, false);
  box->SelectItem(1, true);
  w9x::display::Surface shown = Client(box);
  int h = box->ItemHeight();
  // The text area starts at 15 because Dispatch moves the left edge of the row before the base
  // class fills and highlights it.
  RECT text{15, h, 200, 2 * h};
  EXPECT_GT(CountIn(shown, text, Pixel(clGrayText)), 0);
  EXPECT_GT(CountIn(shown, text, Pixel(clHighlight)), 0);
  // Grey has to replace the highlight's text colour, not only the normal one: DrawItem sets it on
  // the canvas just before the text is drawn.
  EXPECT_EQ(CountIn(shown, text, Pixel(clHighlightText)), 0);
  EXPECT_EQ(shown.At(14, h + h / 2), Pixel(clWindow)) << "the check area is not highlighted";
  RECT enabledText{15, 2 * h, 200, 3 * h};
  EXPECT_EQ(CountIn(shown, enabledText, Pixel(clGrayText)), 0);
}

TEST_F(CheckListBoxTest, RowsAreAtLeastACellHigh) {
  struct Case {
    int fontHeight;
  };
  for (Case c : {Case{-6}, Case{-11}, Case{-20}}) {
    auto* box = Steps(2);
    box->SetItemHeight(13);
    // Changing the font is what triggers UpdateItemHeight. The greater of text height and cell
    // height wins: a text 10 pixels high would give rows of 13, one of 24 rows of 24.
    box->Font()->SetHeight(c.fontHeight);
    box->Canvas()->Font()->Assign(box->Font());
    int text = box->Canvas()->TextHeight("Wg");
    EXPECT_EQ(box->ItemHeight(), std::max(text, 13)) << c.fontHeight;
    EXPECT_EQ(box->ItemRect(1).top, std::max(text, 13));
  }
  auto* fixed = Steps(2);
  // UpdateItemHeight returns at once for this style, so the rows get the stored default of 16
  // instead of a height derived from font and cell.
  fixed->SetStyle(lbOwnerDrawFixed);
  EXPECT_EQ(fixed->ItemRect(0).bottom - fixed->ItemRect(0).top, 16) << "owner-drawn rows keep ItemHeight";
}

TEST_F(CheckListBoxTest, TextAreaAndWidthLeaveRoomForTheCheckArea) {
  auto* box = Steps(2);
  EXPECT_EQ(box->GetItemWidth(0), box->BaseItemWidth(0) + 15);

  std::vector<TRect> drawn;
  box->SetStyle(lbOwnerDrawFixed);
  box->SetOnDrawItem([&](TWinControl*, int, TRect rect, TOwnerDrawState) { drawn.push_back(rect); });
  box->Invalidate();
  box->Update();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].left, 15);

  auto* standard = Steps(2);
  int calls = 0;
  // With a handler set, DrawItem calls DrawItemText directly in the standard style. The handler
  // stays stored but must not run.
  standard->SetOnDrawItem([&](TWinControl*, int, TRect, TOwnerDrawState) { ++calls; });
  standard->Invalidate();
  standard->Update();
  EXPECT_EQ(calls, 0) << "the standard style draws its texts itself";
  EXPECT_TRUE(standard->OnDrawItem());
}

TEST_F(CheckListBoxTest, ClicksAndKeysNeverChangeAState) {
  auto* box = Steps(3);
  int clickChecks = 0;
  box->OnClickCheck = [&](TObject*) { ++clickChecks; };
  int h = box->ItemHeight();
  // x = 7 lies inside the cell, which covers columns 1 to 13, so this is the click that would
  // toggle an ordinary check list.
  user.Click(box->Handle(), POINT{7, h + h / 2});  // on the check cell of item 1
  EXPECT_EQ(box->ItemIndex(), 1) << "the click moves the highlight";
  user.PressKey(VK_SPACE);
  user.PressKey(VK_DOWN);
  EXPECT_EQ(box->ItemIndex(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(box->GetState(i), cbUnchecked);
  EXPECT_EQ(clickChecks, 0);
}

TEST_F(CheckListBoxTest, ObjectsLiveInTheItemObjects) {
  auto* box = Steps(2);
  // A made-up address that serves only as a value to compare; it must never be dereferenced. The
  // window's item data holds the item object's address, and the mark sits in that object's Data.
  TObject* mark = reinterpret_cast<TObject*>(static_cast<LONG_PTR>(0x1234));
  box->Items()->SetObjects(0, mark);
  EXPECT_EQ(box->Items()->Objects(0), mark);
  EXPECT_NE(box->WindowItemData(0), reinterpret_cast<LRESULT>(mark));
  box->Items()->SetObjects(1, nullptr);
  EXPECT_NE(box->WindowItemData(1), 0) << "writing nil makes an item object holding 0";
  EXPECT_EQ(box->Items()->Objects(1), nullptr);
}

TEST_F(CheckListBoxTest, DeletingFreesOnlyItsOwnObject) {
  auto* box = Steps(3);
  box->SetState(0, cbChecked);
  box->SetState(1, cbGrayed);
  box->Items()->Delete(0);
  // Item 1 has moved up to index 0 and must bring its grayed state along, so its object has to
  // survive the deletion of its neighbour.
  EXPECT_EQ(box->GetState(0), cbGrayed);
  EXPECT_EQ(box->GetState(1), cbUnchecked);
  box->Items()->Clear();
  EXPECT_EQ(box->Items()->Count(), 0);
  // A new item at an index used before must start with the defaults and not pick up a state left
  // from the cleared list.
  box->Items()->Add("neu");
  EXPECT_EQ(box->GetState(0), cbUnchecked);
}

TEST_F(CheckListBoxTest, RecreationKeepsStatesFlagsAndData) {
  auto* box = Steps(7);
  for (int i = 0; i < 7; ++i) {
    box->SetState(i, static_cast<TCheckState>(i % 3));
    box->SetItemEnabled(i, i % 2 == 0);
    box->Items()->SetObjects(i, reinterpret_cast<TObject*>(static_cast<LONG_PTR>(50 + i)));
  }
  box->SetItemIndex(3);
  int top = box->TopIndex();
  std::vector<int> raised;
  box->OnStateChange = [&](TObject*, int index) { raised.push_back(index); };
  // The border is a creation parameter, so this destroys the window and makes a new one. States,
  // flags and objects must pass through the saved items.
  box->SetBorderStyle(bsNone);
  EXPECT_EQ(box->created, 2);
  ASSERT_EQ(box->Items()->Count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(box->Items()->Get(i), "Schritt " + std::to_string(i));
    EXPECT_EQ(box->GetState(i), i % 3) << i;
    EXPECT_EQ(box->GetItemEnabled(i), i % 2 == 0) << i;
    EXPECT_EQ(box->Items()->Objects(i), reinterpret_cast<TObject*>(static_cast<LONG_PTR>(50 + i)));
  }
  EXPECT_EQ(box->ItemIndex(), 3);
  EXPECT_EQ(box->TopIndex(), top);
  // The states run 0, 1, 2, 0, 1, 2, 0. Items 0, 3 and 6 return as unchecked, which is what a
  // fresh item has, so they raise nothing.
  EXPECT_EQ(raised, (std::vector<int>{1, 2, 4, 5})) << "once for each item restored to checked or grayed";
  EXPECT_EQ(box->SavedItems, nullptr);
}

// A re-creation that reorders the items (Sorted set on a filled list) and an assignment into
// a sorted list: each item keeps its own state, enabled flag and object, and the state
// changes name the items' final places.
TEST_F(CheckListBoxTest, ReorderingKeepsEachLookWithItsItem) {
  // The window sorts by text, not by number, so "Zeile 11" comes before "Zeile 2". The texts must
  // stay distinct, because the checks find each item again with IndexOf.
  const char* texts[] = {"Zeile 3", "Zeile 11", "Zeile 1", "Zeile 20", "Zeile 2"};
  const TCheckState states[] = {cbChecked, cbGrayed, cbUnchecked, cbChecked, cbUnchecked};
  const bool enabled[] = {true, false, true, false, true};
  // Needs an unsorted box: index i is used right after the item is added, and in a sorted list the
  // new item could have landed elsewhere.
  auto fill = [&](TSpyCheckListBox* box) {
    for (int i = 0; i < 5; ++i) {
      box->Items()->AddObject(texts[i], reinterpret_cast<TObject*>(static_cast<LONG_PTR>(70 + i)));
      box->SetState(i, states[i]);
      box->SetItemEnabled(i, enabled[i]);
    }
  };
  auto expectLooks = [&](TSpyCheckListBox* box, const char* what) {
    ASSERT_EQ(box->Items()->Text(), "Zeile 1\r\nZeile 11\r\nZeile 2\r\nZeile 20\r\nZeile 3\r\n") << what;
    for (int was = 0; was < 5; ++was) {
      const int now = box->Items()->IndexOf(texts[was]);
      EXPECT_EQ(box->GetState(now), states[was]) << what << ": " << texts[was];
      EXPECT_EQ(box->GetItemEnabled(now), enabled[was]) << what << ": " << texts[was];
      EXPECT_EQ(box->Items()->Objects(now), reinterpret_cast<TObject*>(static_cast<LONG_PTR>(70 + was)))
          << what << ": " << texts[was];
    }
  };

  auto* box = Steps(0);
  fill(box);
  std::vector<std::string> raised;
  box->OnStateChange = [&](TObject*, int index) { raised.push_back(box->Items()->Get(index)); };
  box->SetSorted(true);
  EXPECT_EQ(box->created, 2) << "Sorted takes a new window";
  expectLooks(box, "re-created sorted");
  // The order is that of the final rows 1, 3 and 4. Events raised while the items were still being
  // put back would follow the saved order and name "Zeile 3" first.
  EXPECT_EQ(raised, (std::vector<std::string>{"Zeile 11", "Zeile 20", "Zeile 3"}));
  EXPECT_EQ(box->SavedItems, nullptr);

  auto* source = Steps(0);
  fill(source);
  auto* sorted = Steps(0);
  // Sorted is set before the assignment, so the window chooses each place while items arrive and
  // source index and target index differ.
  sorted->SetSorted(true);
  sorted->SetItems(source->Items());
  expectLooks(sorted, "assigned into a sorted list");
}

// Moving to a place outside the list takes nothing out first.
TEST_F(CheckListBoxTest, MoveOutsideTheListKeepsTheItem) {
  auto* box = Steps(3);
  box->SetState(0, cbChecked);
  // Index 3 is one past the last of three items. A move that deleted first and checked the target
  // afterwards would lose "Schritt 0" here.
  EXPECT_EQ(ListIndexMessage([&] { box->Items()->Move(0, 3); }), IndexText(3));
  EXPECT_EQ(ListIndexMessage([&] { box->Items()->Exchange(0, 3); }), IndexText(3));
  ASSERT_EQ(box->Items()->Count(), 3);
  EXPECT_EQ(box->Items()->Get(0), "Schritt 0");
  EXPECT_EQ(box->GetState(0), cbChecked);
}

TEST_F(CheckListBoxTest, ExchangeAndMoveCarryTheLooks) {
  auto* box = Steps(3);
  TObject* a = reinterpret_cast<TObject*>(static_cast<LONG_PTR>(0xA));
  TObject* b = reinterpret_cast<TObject*>(static_cast<LONG_PTR>(0xB));
  box->SetState(0, cbChecked);
  box->SetItemEnabled(0, false);
  box->Items()->SetObjects(0, a);
  box->Items()->SetObjects(1, b);
  box->Items()->Exchange(0, 1);
  EXPECT_EQ(box->Items()->Get(0), "Schritt 1");
  EXPECT_EQ(box->Items()->Get(1), "Schritt 0");
  EXPECT_EQ(box->GetState(0), cbUnchecked);
  EXPECT_TRUE(box->GetItemEnabled(0));
  EXPECT_EQ(box->Items()->Objects(0), b);
  EXPECT_EQ(box->GetState(1), cbChecked);
  EXPECT_FALSE(box->GetItemEnabled(1));
  EXPECT_EQ(box->Items()->Objects(1), a);

  // "Schritt 0" goes to the end and "Schritt 2" slides up to index 1, which is why index 1 must
  // read as unchecked afterwards.
  box->Items()->Move(1, 2);
  EXPECT_EQ(box->Items()->Get(2), "Schritt 0");
  EXPECT_EQ(box->GetState(2), cbChecked);
  EXPECT_FALSE(box->GetItemEnabled(2));
  EXPECT_EQ(box->GetState(1), cbUnchecked);

  box->ClearLog();
  // Moving an item onto its own place must send no delete or insert, so its object is not
  // replaced.
  box->Items()->Move(2, 2);
  EXPECT_EQ(box->CountOf(LB_DELETESTRING) + box->CountOf(LB_INSERTSTRING), 0);
  EXPECT_EQ(box->GetState(2), cbChecked);
}

TEST_F(CheckListBoxTest, AssigningItemsCopiesLooksOnlyFromACheckList) {
  auto* source = Steps(3);
  source->SetState(1, cbGrayed);
  source->SetItemEnabled(2, false);
  auto* copy = Steps(0);
  copy->SetItems(source->Items());
  ASSERT_EQ(copy->Items()->Count(), 3);
  EXPECT_EQ(copy->GetState(1), cbGrayed);
  EXPECT_FALSE(copy->GetItemEnabled(2));
  // One message turns redrawing off and one turns it on again; further pairs would mean that the
  // list redraws between the added items.
  EXPECT_EQ(copy->CountOf(WM_SETREDRAW), 2) << "one update bracket";

  TStringList plain;
  plain.Add("eins");
  plain.Add("zwei");
  // A plain string list has no list box behind it, so SetItems falls back to the base assignment.
  // The grayed state that index 1 had before must not reach the new item there.
  copy->SetItems(&plain);
  ASSERT_EQ(copy->Items()->Count(), 2);
  EXPECT_EQ(copy->GetState(1), cbUnchecked);
  EXPECT_TRUE(copy->GetItemEnabled(1));
}

}  // namespace
}  // namespace checklist::testing
