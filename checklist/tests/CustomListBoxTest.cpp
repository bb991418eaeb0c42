// The list box control: defaults, columns, tab distances, item widths and the horizontal
// extent, creation styles and re-creation, selection, rows and points, notifications and
// owner drawing.
#include <cmath>
#include <map>

#include "CheckListTestSupport.h"

namespace checklist::testing {
namespace {

// Provides a list whose item widths are set by its texts, so extents can be checked as exact
// numbers whatever the font.
class CustomListBoxTest : public ListBoxTest {
 protected:
  // An owner-drawn list whose items are as wide as their texts say ("w50" is 50 pixels),
  // keeping the extent.
  TSpyListBox* MeasuredList() {
    auto* box = Make<TSpyListBox>();
    box->SetStyle(lbOwnerDrawFixed);
    box->SetAutoScroll(true);
    // The drawing handler does nothing but has to exist: the width handler is asked only when the
    // list is owner-drawn and has both.
    box->SetOnDrawItem([](TWinControl*, int, TRect, TOwnerDrawState) {});
    box->SetOnGetItemWidth([box](TWinControl*, int index, int& width) {
      // The text must be one letter followed by digits: "w50" loses its first letter and gives 50.
      // std::stoi throws on a text without digits.
      width = std::stoi(box->Items()->Get(index).substr(1));
    });
    // Makes sure the window exists before the log is cleared, so creation messages do not mix with
    // the test's own.
    box->Items()->Count();
    box->ClearLog();
    return box;
  }
  static std::vector<WPARAM> Extents(TSpyListBox* box) { return box->WParamsOf(LB_SETHORIZONTALEXTENT); }
};

TEST_F(CustomListBoxTest, NewControlDefaults) {
  // No parent is set, so the defaults are read from a control without a window, and the last check
  // confirms that reading them made none.
  auto* box = new TmyCustomListBox(form);
  EXPECT_EQ(box->Width(), 121);
  EXPECT_EQ(box->Height(), 97);
  EXPECT_TRUE(box->TabStop());
  EXPECT_FALSE(box->ParentColor());
  EXPECT_EQ(box->Color(), clWindow);
  EXPECT_EQ(box->ItemHeight(), 16);
  EXPECT_EQ(box->BorderStyle(), bsSingle);
  EXPECT_TRUE(box->ExtendedSelect());
  EXPECT_EQ(box->Columns(), 0);
  EXPECT_FALSE(box->AutoScroll());
  EXPECT_FALSE(box->HandleAllocated());
}

TEST_F(CustomListBoxTest, ColumnWidthFollowsWidthAndColumns) {
  struct Case {
    int width, columns, expected;
  };
  // The expected widths are quotients cut to whole pixels: 121 / 2 = 60.5 gives 60, and 281 / 3 =
  // 93.67 gives 93.
  for (Case c : {Case{121, 2, 60}, Case{281, 3, 93}}) {
    auto* box = Make<TSpyListBox>(c.width);
    box->Items()->Count();
    box->SetColumns(c.columns);
    ASSERT_FALSE(box->WParamsOf(LB_SETCOLUMNWIDTH).empty());
    // Re-creation may send the width more than once; the last one is what the window keeps.
    EXPECT_EQ(box->WParamsOf(LB_SETCOLUMNWIDTH).back(), static_cast<WPARAM>(c.expected)) << c.width;
  }
}

TEST_F(CustomListBoxTest, OnlySwitchesToAndFromOneColumnRecreate) {
  auto* box = Make<TSpyListBox>();
  box->Items()->Count();
  EXPECT_EQ(box->created, 1);
  // LBS_MULTICOLUMN is fixed when a window is made, so going from no columns to two needs a new
  // window. Going from two to three only changes the column width.
  box->SetColumns(2);
  EXPECT_EQ(box->created, 2);
  EXPECT_TRUE(box->createdStyle & LBS_MULTICOLUMN);
  box->ClearLog();
  box->SetColumns(3);
  EXPECT_EQ(box->created, 2);
  EXPECT_EQ(box->CountOf(LB_SETCOLUMNWIDTH), 1);
  box->SetColumns(0);
  EXPECT_EQ(box->created, 3);
  EXPECT_FALSE(box->createdStyle & LBS_MULTICOLUMN);
}

TEST_F(CustomListBoxTest, MultiColumnListsKeepNoExtent) {
  auto* box = Make<TSpyListBox>();
  box->SetAutoScroll(true);
  // With columns the property reads False, but the stored flag remains True and shows again once
  // the columns are gone.
  box->SetColumns(2);
  EXPECT_FALSE(box->AutoScroll());
  box->SetAutoScroll(false);  // reads False already: the stored flag stays
  box->SetColumns(0);
  EXPECT_TRUE(box->AutoScroll());
}

TEST_F(CustomListBoxTest, TabDistanceIsAQuarterZeroPerUnitRoundedToEven) {
  auto* box = Make<TSpyListBox>();
  box->SetAutoScroll(true);  // the canvas takes the control's font with WM_SETFONT
  AddAll(box, {"", "\t"});
  int zero = box->Canvas()->TextWidth("0");
  // The figures hold for a "0" of 6 pixels; other fonts scale the same rule.
  struct Case {
    int tabWidth;
    int expectedFor6;
  };
  // With a "0" of 6 pixels the distance is 6 * TabWidth / 4: 1 gives 1.5, rounded to 2; 3 gives
  // 4.5, rounded to the even 4; 8 gives exactly 12.
  for (Case c : {Case{1, 2}, Case{3, 4}, Case{8, 12}}) {
    box->SetTabWidth(c.tabWidth);
    // The two texts differ only by the tab, so subtracting removes whatever is added to both
    // widths.
    int distance = box->GetItemWidth(1) - box->GetItemWidth(0);
    if (zero == 6)
      EXPECT_EQ(distance, c.expectedFor6) << c.tabWidth;
    else
      EXPECT_EQ(distance, static_cast<int>(std::nearbyint(zero * c.tabWidth * 0.25))) << c.tabWidth;
  }
  EXPECT_TRUE(box->createdStyle & LBS_USETABSTOPS);
}

TEST_F(CustomListBoxTest, ItemWidthComesFromTheHandlerOnlyWhenOwnerDrawnWithBothHandlers) {
  struct Case {
    TListBoxStyle style;
    bool drawHandler;
    bool asksHandler;
  };
  // Each of the first two cases lacks one condition, the drawing handler or the owner-drawn style;
  // only the third has everything and asks the width handler.
  for (Case c : {Case{lbOwnerDrawFixed, false, false}, Case{lbStandard, true, false}, Case{lbOwnerDrawFixed, true, true}}) {
    auto* box = Make<TSpyListBox>();
    box->SetStyle(c.style);
    AddAll(box, {"abc"});
    int calls = 0;
    box->SetOnGetItemWidth([&calls](TWinControl*, int, int& width) {
      ++calls;
      width = 1234;
    });
    if (c.drawHandler) box->SetOnDrawItem([](TWinControl*, int, TRect, TOwnerDrawState) {});
    int width = box->GetItemWidth(0);
    EXPECT_EQ(calls, c.asksHandler ? 1 : 0);
    // Without the handler the width is that of the text with one "x" appended, which leaves a
    // little room at the right.
    EXPECT_EQ(width, c.asksHandler ? 1234 : box->Canvas()->TextWidth("abcx"));
  }
  auto* silent = Make<TSpyListBox>();
  silent->SetStyle(lbOwnerDrawFixed);
  AddAll(silent, {"abc"});
  silent->SetOnDrawItem([](TWinControl*, int, TRect, TOwnerDrawState) {});
  // A handler that leaves `width` alone yields 0, so the variable passed to it starts at 0 and not
  // at the text's width.
  silent->SetOnGetItemWidth([](TWinControl*, int, int&) {});
  EXPECT_EQ(silent->GetItemWidth(0), 0);
}

TEST_F(CustomListBoxTest, ExtentFollowsTheWidestItem) {
  auto* box = MeasuredList();
  AddAll(box, {"w50", "w80", "w60"});
  // Each addition sends the extent, even when the new item is narrower: "w60" sends 80 again.
  EXPECT_EQ(Extents(box), (std::vector<WPARAM>{50, 80, 80}));

  box->ClearLog();
  box->Items()->Delete(2);  // narrower than the widest: the extent stays
  EXPECT_TRUE(Extents(box).empty());
  EXPECT_EQ(box->CountOf(WM_HSCROLL), 0);

  box->ClearLog();
  box->Items()->Delete(1);  // the widest: back to the left edge, the rest measured
  // Scrolling back to the left comes with the shrinking extent, so the view does not stay beyond
  // the new right edge.
  EXPECT_EQ(box->WParamsOf(WM_HSCROLL), std::vector<WPARAM>{SB_LEFT});
  EXPECT_EQ(Extents(box), std::vector<WPARAM>{50});

  box->ClearLog();
  box->Items()->Clear();
  ASSERT_FALSE(box->log.empty());
  // Finds the first extent message, whose `count` tells how many items the window held when it
  // arrived.
  auto extent = std::find_if(box->log.begin(), box->log.end(), [](const Sent& s) { return s.msg == LB_SETHORIZONTALEXTENT; });
  // Must be an ASSERT, since the iterator is dereferenced below.
  ASSERT_NE(extent, box->log.end());
  EXPECT_EQ(extent->wParam, 0u);
  EXPECT_EQ(extent->count, 1) << "the extent goes to 0 before the items are removed";
  EXPECT_EQ(box->Items()->Count(), 0);
}

TEST_F(CustomListBoxTest, DeletingPastTheEndUnderAutoScrollRaises) {
  auto* box = MeasuredList();
  AddAll(box, {"w50", "w80"});
  // Two items make 0 and 1 the valid indexes, so 2 is the first one past the end. The list must be
  // unchanged after the error.
  EXPECT_EQ(ListIndexMessage([&] { box->Items()->Delete(2); }), IndexText(2));
  EXPECT_EQ(box->Items()->Count(), 2);
}

TEST_F(CustomListBoxTest, OnlyAHandlerComingOrGoingRenewsTheExtent) {
  auto* box = MeasuredList();
  AddAll(box, {"w50"});
  box->ClearLog();
  box->SetOnDrawItem([](TWinControl*, int, TRect, TOwnerDrawState) {});  // one replaced by another
  EXPECT_TRUE(box->log.empty());
  // Without a drawing handler the widths come from the texts again, so the old extent no longer
  // holds and is measured anew.
  box->SetOnDrawItem(nullptr);
  EXPECT_EQ(box->WParamsOf(WM_HSCROLL), std::vector<WPARAM>{SB_LEFT});
  EXPECT_FALSE(Extents(box).empty());

  box->SetAutoScroll(false);
  box->ClearLog();
  box->SetOnDrawItem([](TWinControl*, int, TRect, TOwnerDrawState) {});
  // With AutoScroll off a new handler still sends the extent, but as 0, so no horizontal scrolling
  // range remains.
  EXPECT_EQ(Extents(box), std::vector<WPARAM>{0});
}

TEST_F(CustomListBoxTest, WritingTheCurrentItemIndexOnlyReadsIt) {
  auto* box = Make<TSpyListBox>();
  AddAll(box, {"a", "b"});
  box->ClearLog();
  // Nothing is selected, so -1 is already the current index. The single LB_GETCURSEL shows that
  // the setter compares before it writes.
  box->SetItemIndex(-1);
  EXPECT_EQ(box->Messages(), std::vector<UINT>{LB_GETCURSEL});
  box->SetItemIndex(1);
  EXPECT_EQ(box->CountOf(LB_SETCURSEL), 1);
  EXPECT_EQ(box->ItemIndex(), 1);
}

TEST_F(CustomListBoxTest, SettersRecreateOnlyForANewValue) {
  struct Case {
    const char* what;
    std::function<void(TmyCustomListBox*)> set;
    bool recreates;
  };
  const Case cases[] = {
      {"ExtendedSelect as it is", [](TmyCustomListBox* b) { b->SetExtendedSelect(true); }, false},
      {"ItemHeight 0", [](TmyCustomListBox* b) { b->SetItemHeight(0); }, false},
      {"ItemHeight -5", [](TmyCustomListBox* b) { b->SetItemHeight(-5); }, false},
      {"TabWidth -3", [](TmyCustomListBox* b) { b->SetTabWidth(-3); }, false},
      {"IntegralHeight", [](TmyCustomListBox* b) { b->SetIntegralHeight(true); }, true},
      {"BorderStyle", [](TmyCustomListBox* b) { b->SetBorderStyle(bsNone); }, true},
      {"MultiSelect", [](TmyCustomListBox* b) { b->SetMultiSelect(true); }, true},
  };
  for (const Case& c : cases) {
    // Every case gets a fresh list, so the count starts at one window and a second one can only
    // come from the setter.
    auto* box = Make<TSpyListBox>();
    box->Items()->Count();
    c.set(box);
    EXPECT_EQ(box->created, c.recreates ? 2 : 1) << c.what;
  }
}

TEST_F(CustomListBoxTest, StyleSetBeforeTheWindowShapesIt) {
  auto* box = new TSpyListBox(form);
  // Hidden, so that giving it a parent does not create the window yet and the style can be set
  // first.
  box->SetVisible(false);
  box->SetParent(form);
  box->SetStyle(lbOwnerDrawVariable);
  EXPECT_FALSE(box->HandleAllocated());
  box->Items()->Count();
  DWORD style = box->createdStyle;
  EXPECT_TRUE(style & LBS_OWNERDRAWVARIABLE);
  // Comparing with the whole mask demands every bit; testing the masked value for non-zero would
  // pass with just one of them.
  EXPECT_EQ(style & 0x00300041u, 0x00300041u) << "scroll bars, texts and notifications";
  EXPECT_TRUE(style & LBS_NOINTEGRALHEIGHT);
  EXPECT_EQ(box->created, 1);
}

TEST_F(CustomListBoxTest, BorderFollowsCtl3D) {
  auto* box = Make<TSpyListBox>();
  auto styles = [box] {
    // Changing Ctl3D can drop the window, so a call that needs it comes before the recorded styles
    // are read.
    box->Items()->Count();
    return std::pair<DWORD, DWORD>(box->createdStyle, box->createdExStyle);
  };
  auto [style, ex] = styles();
  EXPECT_FALSE(style & WS_BORDER);
  EXPECT_TRUE(ex & WS_EX_CLIENTEDGE);
  box->SetCtl3D(false);
  std::tie(style, ex) = styles();
  EXPECT_TRUE(style & WS_BORDER);
  EXPECT_FALSE(ex & WS_EX_CLIENTEDGE);
}

TEST_F(CustomListBoxTest, RecreationKeepsItemsDataAndCurrentItem) {
  // Only 60 pixels high, so the seven rows do not all fit and selecting item 5 can scroll: the top
  // index then has something to lose.
  auto* box = Make<TSpyListBox>(281, 60);
  TObject* marks[7];
  for (int i = 0; i < 7; ++i) {
    marks[i] = reinterpret_cast<TObject*>(static_cast<LONG_PTR>(100 + i));
    box->Items()->AddObject("Schritt " + std::to_string(i), marks[i]);
  }
  box->SetItemIndex(5);
  int top = box->TopIndex();
  box->SetBorderStyle(bsNone);
  EXPECT_EQ(box->created, 2);
  ASSERT_EQ(box->Items()->Count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(box->Items()->Get(i), "Schritt " + std::to_string(i));
    EXPECT_EQ(box->Items()->Objects(i), marks[i]);
  }
  EXPECT_EQ(box->ItemIndex(), 5);
  EXPECT_EQ(box->TopIndex(), top);
  EXPECT_EQ(box->SavedItems, nullptr);

  auto* empty = Make<TSpyListBox>();
  empty->Items()->Count();
  empty->ClearLog();
  empty->SetBorderStyle(bsNone);
  // An empty list has no position to keep, so its re-creation must neither ask for the top or
  // current item nor set them.
  EXPECT_EQ(empty->CountOf(LB_SETTOPINDEX) + empty->CountOf(LB_SETCURSEL) + empty->CountOf(LB_GETTOPINDEX), 0);
  EXPECT_EQ(empty->Items()->Count(), 0);
}

TEST_F(CustomListBoxTest, SelectItemStartsItsSearchAtTheItem) {
  auto* single = Make<TSpyListBox>();
  // One text is the beginning of the other. A search by prefix for "Format" also matches "Format
  // logically", so it finds item 0 only if it starts at the right place.
  AddAll(single, {"Format", "Format logically", "c", "d"});
  single->SelectItem(1, true);
  EXPECT_EQ(single->ItemIndex(), 1);
  single->SelectItem(0, true);
  EXPECT_EQ(single->ItemIndex(), 0);
  single->SelectItem(3, false);  // a single-select list always selects
  EXPECT_EQ(single->ItemIndex(), 3);

  auto* multi = Make<TSpyListBox>();
  multi->SetMultiSelect(true);
  AddAll(multi, {"a", "b", "c", "d"});
  // In a multi-select list the index -1 stands for all items, both for selecting and for clearing.
  multi->SelectItem(-1, true);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(multi->Selected(i));
  multi->SelectItem(3, false);
  EXPECT_FALSE(multi->Selected(3));
  EXPECT_TRUE(multi->Selected(2));
  multi->SelectItem(-1, false);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(multi->Selected(i));
  multi->SelectItem(1, true);
  EXPECT_TRUE(multi->Selected(1));
  EXPECT_FALSE(multi->Selected(0));
}

TEST_F(CustomListBoxTest, RowsAndPoints) {
  auto* box = Make<TSpyListBox>(200, 97);
  box->SetStyle(lbOwnerDrawFixed);
  box->SetItemHeight(13);
  AddAll(box, {"a", "b", "c"});
  TRect last = box->ItemRect(2);
  EXPECT_EQ(last.top, 26);
  EXPECT_EQ(last.bottom, 39);
  // The index equal to the item count is allowed and gives the row after the last one: 3 * 13 = 39
  // to 52. Anything further gives an empty rectangle.
  TRect next = box->ItemRect(3);
  EXPECT_EQ(next.left, last.left);
  EXPECT_EQ(next.right, last.right);
  EXPECT_EQ(next.top, 39);
  EXPECT_EQ(next.bottom, 52);
  TRect beyond = box->ItemRect(4);
  // The four values joined by OR are 0 only if each of them is 0.
  EXPECT_EQ(beyond.left | beyond.top | beyond.right | beyond.bottom, 0);

  EXPECT_EQ(box->ItemAtPos(Point(5, 15), true), 1);
  // The three rows end at 39, so y = 60 is inside the control but below the items: -1 when an
  // existing item is asked for, otherwise the item count, 3. At y = 500 the point is outside the
  // control and both give -1.
  EXPECT_EQ(box->ItemAtPos(Point(5, 60), true), -1);
  EXPECT_EQ(box->ItemAtPos(Point(5, 60), false), 3);
  EXPECT_EQ(box->ItemAtPos(Point(5, 500), true), -1);
  EXPECT_EQ(box->ItemAtPos(Point(5, 500), false), -1);
}

TEST_F(CustomListBoxTest, OnlySelectionChangeAndDoubleClickNotify) {
  auto* box = Make<TSpyListBox>();
  int clicks = 0;
  int doubles = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  box->OnDblClick = [&](TObject*) { ++doubles; };
  // The notification code travels in the high word of wParam, as in WM_COMMAND.
  for (WORD code : {LBN_SELCANCEL, LBN_SETFOCUS, LBN_KILLFOCUS}) box->Perform(CN_COMMAND, MAKEWPARAM(0, code), 0);
  EXPECT_EQ(clicks + doubles, 0);
  box->Perform(CN_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), 0);
  box->Perform(CN_COMMAND, MAKEWPARAM(0, LBN_DBLCLK), 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubles, 1);
}

TEST_F(CustomListBoxTest, AutomaticDragStartsAfterTheListSelected) {
  auto* box = Make<TSpyListBox>();
  box->SetStyle(lbOwnerDrawFixed);
  box->SetItemHeight(16);
  box->SetDragMode(dmAutomatic);
  AddAll(box, {"a", "b", "c", "d"});
  // y = 16 + 8 is the middle of the second row, item 1.
  user.MouseDown(box->Handle(), POINT{20, 16 + 8});
  EXPECT_TRUE(box->Dragging());
  // The item is already selected while the drag runs, so the list box handled the press before the
  // drag began.
  EXPECT_EQ(box->ItemIndex(), 1);
  user.MouseUp(box->Handle(), POINT{20, 16 + 8});
  EXPECT_FALSE(box->Dragging());
  EXPECT_EQ(box->ItemIndex(), 1);
}

TEST_F(CustomListBoxTest, DraggingASelectionLeavesItUntilTheDragIsCancelled) {
  auto* box = Make<TSpyListBox>();
  box->SetStyle(lbOwnerDrawFixed);
  box->SetItemHeight(16);
  box->SetMultiSelect(true);
  box->SetDragMode(dmAutomatic);
  AddAll(box, {"a", "b", "c", "d"});
  box->SelectItem(1, true);
  box->SelectItem(2, true);
  // The press is on an item that is already selected. Passed on to the list it would reduce the
  // selection to that item, and the others could not be dragged along.
  user.MouseDown(box->Handle(), POINT{20, 16 + 8});
  EXPECT_TRUE(box->Dragging());
  EXPECT_TRUE(box->Selected(1));
  EXPECT_TRUE(box->Selected(2)) << "the list box did not see the press";
  user.MouseUp(box->Handle(), POINT{20, 16 + 8});
  // Not dropped anywhere: the cancel clicks where the mouse is now.
  EXPECT_FALSE(box->Dragging());
  // The click made on cancelling lands on item 1, and like any plain click it leaves only that
  // item selected.
  EXPECT_TRUE(box->Selected(1));
  EXPECT_FALSE(box->Selected(2));
}

// ---- Owner drawing ---------------------------------------------------------------------
class OwnerDrawTest : public CustomListBoxTest {
 protected:
  struct Drawn {
    int index;
    TRect rect;
    TOwnerDrawState state;
    TColor brush, font;
  };
  TSpyListBox* RecordingList(int items) {
    auto* box = Make<TSpyListBox>(200, 97);
    box->SetStyle(lbOwnerDrawFixed);
    box->SetItemHeight(20);
    for (int i = 0; i < items; ++i) box->Items()->Add("item " + std::to_string(i));
    box->SetOnDrawItem([this, box](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
      // The canvas colours are copied during the call, because they are what the control prepared
      // for this row and may change with the next.
      drawn.push_back({index, rect, state, box->Canvas()->Brush()->Color(), box->Canvas()->Font()->Color()});
    });
    // Drops what was drawn while the list was being set up.
    drawn.clear();
    return box;
  }
  // The caller fills in item, state and rectangle; the rest is completed here. Afterwards `centre`
  // holds the colour in the middle of the rectangle, read while the device context is still held.
  void DrawInto(TSpyListBox* box, DRAWITEMSTRUCT& dis) {
    HDC dc = GetDC(box->Handle());
    dis.CtlType = ODT_LISTBOX;
    dis.hwndItem = box->Handle();
    dis.hDC = dc;
    box->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    centre = GetPixel(dc, (dis.rcItem.left + dis.rcItem.right) / 2, (dis.rcItem.top + dis.rcItem.bottom) / 2);
    ReleaseDC(box->Handle(), dc);
  }
  std::vector<Drawn> drawn;
  COLORREF centre = 0;
};

TEST_F(OwnerDrawTest, PaintingIntoADeviceContextDrawsRowsFromTheTopIndex) {
  auto* box = RecordingList(10);
  // Selected before the top index is set, because selecting may scroll. Item 4 is among the rows
  // drawn below, so the check for an empty state also covers a selected item.
  box->SetItemIndex(4);
  box->SetTopIndex(3);
  HDC dc = GetDC(box->Handle());
  box->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(box->Handle(), dc);
  // Rows are 20 pixels high and the control 97: the fifth covers 80 to 100 and reaches the bottom,
  // so items 3 to 7 are drawn.
  ASSERT_EQ(drawn.size(), 5u) << "rows until one reaches the control's height";
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].index, 3 + static_cast<int>(i));
    EXPECT_EQ(drawn[i].rect.top, 20 * static_cast<int>(i));
    EXPECT_EQ(drawn[i].rect.bottom - drawn[i].rect.top, 20);
    EXPECT_TRUE(drawn[i].state.Empty()) << "no selection, no focus";
  }

  auto* empty = RecordingList(0);
  dc = GetDC(empty->Handle());
  empty->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(empty->Handle(), dc);
  // The row is drawn before the item count matters, so even an empty list calls the handler once,
  // with index 0.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].index, 0);
}

TEST_F(OwnerDrawTest, SelectedRowsGetHighlightColoursBeforeTheHandler) {
  auto* box = RecordingList(2);
  DRAWITEMSTRUCT dis{};
  dis.itemID = 1;
  dis.itemState = ODS_SELECTED;
  dis.rcItem = Rect(0, 20, 100, 40);
  DrawInto(box, dis);
  ASSERT_EQ(drawn.size(), 1u);
  // The handler finds the highlight colours already on the canvas and need not set them itself.
  EXPECT_EQ(drawn[0].brush, clHighlight);
  EXPECT_EQ(drawn[0].font, clHighlightText);
  EXPECT_TRUE(drawn[0].state.Contains(odSelected));
}

TEST_F(OwnerDrawTest, EmptyListFocusIsFilledWithoutDrawItem) {
  auto* box = RecordingList(0);
  box->SetColor(clYellow);
  DRAWITEMSTRUCT dis{};
  // Windows reports the focus of an empty list with item -1, which the unsigned field holds as its
  // largest value.
  dis.itemID = static_cast<UINT>(-1);
  dis.itemState = ODS_FOCUS;
  dis.rcItem = Rect(0, 0, 100, 20);
  DrawInto(box, dis);
  EXPECT_TRUE(drawn.empty());
  // The middle of the rectangle is clear of a focus frame on its edge, so it shows the fill
  // itself, which must be the control's own colour.
  EXPECT_EQ(centre, ColorToRGB(clYellow));
}

}  // namespace
}  // namespace checklist::testing
