// Owner drawing as the parent sees it, what gets repainted, painting into a given device
// context, and the pixels of a standard list.

#include <algorithm>
#include <set>
#include <string>

#include "ListTestSupport.h"

namespace w9x::win32::listbox::test {
namespace {

// Watches owner drawing through what the parent is sent: measure requests collect in measureItems
// and draw requests in drawItems, both kept by the ListTest base. Painting is deferred, so most
// tests clear drawItems, cause a change, pump the virtual user and then read which rows were drawn
// and in what state. A WM_PAINT carrying a device context is the exception and is checked without
// a pump. The last two tests use lists that draw themselves, so they capture the window and count
// pixels by colour.
class DrawingTest : public ListTest {
 protected:
  // An owner-drawn list of 200 x 65 client pixels whose parent measures rows of 18.
  HWND OwnerDrawn(int count, DWORD style = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS) {
    // Set before the list is created, because a fixed owner-drawn list asks for its row height at
    // that moment.
    measuredHeight = 18;
    HWND list = List(style | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < count; ++i) {
      const std::string text = "item " + std::to_string(i);
      Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      // Data of 100 + i lets a test check that each draw request carries the data of its own row.
      Send(list, LB_SETITEMDATA, static_cast<WPARAM>(i), 100 + i);
    }
    // Flushes the painting caused by creation and filling, so the cleared record holds only what
    // the test itself causes. measureItems is left alone, because the request made at creation is
    // itself under test.
    user.Pump();
    drawItems.clear();
    return list;
  }
  // A set forgets order and repetition: a row drawn twice counts once, so tests using this do not
  // depend on how many requests a repaint takes.
  std::set<UINT> DrawnIds() const {
    std::set<UINT> ids;
    for (const DRAWITEMSTRUCT& d : drawItems) ids.insert(d.itemID);
    return ids;
  }
};

TEST_F(DrawingTest, FixedOwnerDrawMeasuresOnceAndDrawsVisibleRowsWithTheirState) {
  HWND list = OwnerDrawn(10);
  ASSERT_EQ(measureItems.size(), 1u) << "a fixed list measures once, at creation";
  EXPECT_EQ(measureItems[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_EQ(measureItems[0].CtlID, 1u);
  EXPECT_EQ(measureItems[0].itemID, 0u);
  EXPECT_EQ(Send(list, LB_GETITEMHEIGHT, 0), 18);

  // Selection and focus are settled and their drawing discarded first, so the invalidation below
  // yields full redraws only.
  Send(list, LB_SETCURSEL, 1);
  SetFocus(list);
  user.Pump();
  drawItems.clear();
  InvalidateRect(list, nullptr, TRUE);
  user.Pump();
  // Three rows of 18 fill 54 of the 65 pixels; row 3 shows in the remaining 11 and must be drawn
  // too.
  ASSERT_EQ(DrawnIds(), (std::set<UINT>{0, 1, 2, 3})) << "only the rows that show";
  for (const DRAWITEMSTRUCT& d : drawItems) {
    SCOPED_TRACE(d.itemID);
    EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(d.CtlID, 1u);
    EXPECT_EQ(d.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(d.hwndItem, list);
    EXPECT_NE(d.hDC, nullptr);
    EXPECT_EQ(d.itemData, 100 + d.itemID);
    EXPECT_EQ(d.rcItem.top, static_cast<LONG>(18 * d.itemID));
    // Row 3 gives 54 to 72, beyond the client bottom of 65: a partly visible row is handed over
    // with its full rectangle.
    EXPECT_EQ(d.rcItem.bottom, static_cast<LONG>(18 * d.itemID + 18));
    EXPECT_EQ(d.rcItem.left, 0);
    EXPECT_EQ(d.rcItem.right, 200);
    // Exact equality, so a stray state bit on any row fails as well. Selecting row 1 also brought
    // the focus there.
    EXPECT_EQ(d.itemState, d.itemID == 1 ? ODS_SELECTED | ODS_FOCUS : 0u);
  }

  // Moving the selection repaints the two rows it touched, nothing else.
  drawItems.clear();
  Send(list, LB_SETCURSEL, 2);
  user.Pump();
  EXPECT_EQ(DrawnIds(), (std::set<UINT>{1, 2}));

  drawItems.clear();
  EnableWindow(list, FALSE);
  user.Pump();
  // Without this check the loop below would pass on an empty record.
  ASSERT_FALSE(drawItems.empty());
  for (const DRAWITEMSTRUCT& d : drawItems) EXPECT_TRUE(d.itemState & ODS_DISABLED);
}

TEST_F(DrawingTest, AnEmptyListDrawsItsFocusWithItemIdMinusOne) {
  HWND list = OwnerDrawn(0);
  SetFocus(list);
  user.Pump();
  ASSERT_EQ(drawItems.size(), 1u);
  // There is no row 0 to name, so the focus request carries -1, which reads as the largest UINT.
  EXPECT_EQ(drawItems[0].itemID, static_cast<UINT>(-1));
  EXPECT_EQ(drawItems[0].itemAction, static_cast<UINT>(ODA_FOCUS));
  EXPECT_EQ(drawItems[0].itemState, static_cast<UINT>(ODS_FOCUS));
  // The focus still takes the place of a first row, using the height measured at creation.
  EXPECT_EQ(drawItems[0].rcItem.bottom, 18);
}

TEST_F(DrawingTest, VariableOwnerDrawMeasuresEachItemAsItComes) {
  // Without LBS_HASSTRINGS the lParam of an add is the item's value, and it reaches the measure
  // callback as itemData. The value 7 is the one given a different height.
  measure = [](const MEASUREITEMSTRUCT& mis) { return mis.itemData == 7 ? 30u : 12u; };
  HWND list = List(LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT);
  measureItems.clear();
  Send(list, LB_ADDSTRING, 0, 5);
  Send(list, LB_ADDSTRING, 0, 7);
  // Inserting at 0 makes the order 9, 5, 7. The third request therefore names item 0, and the
  // height of 30 measured for value 7 at index 1 must be found at index 2 afterwards.
  Send(list, LB_INSERTSTRING, 0, 9);
  ASSERT_EQ(measureItems.size(), 3u);
  EXPECT_EQ(measureItems[1].itemID, 1u);
  EXPECT_EQ(measureItems[1].itemData, 7u);
  EXPECT_EQ(measureItems[2].itemID, 0u);
  EXPECT_EQ(Send(list, LB_GETITEMHEIGHT, 2), 30);
  EXPECT_EQ(Send(list, LB_GETITEMHEIGHT, 0), 12);
}

TEST_F(DrawingTest, PaintIntoAGivenDeviceContextAndRedrawSwitch) {
  HWND list = OwnerDrawn(1000);
  HDC screen = GetDC(list);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 65);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // With a device context in wParam the list paints into it during the call, so the record is read
  // with no pump in between.
  SendMessageA(list, WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
  EXPECT_EQ(DrawnIds(), (std::set<UINT>{0, 1, 2, 3}));
  EXPECT_TRUE(std::all_of(drawItems.begin(), drawItems.end(), [&](const DRAWITEMSTRUCT& d) { return d.hDC == memory; }));
  // The bitmap has to leave the device context before DeleteObject, since GDI does not delete a
  // bitmap that is still selected.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(list, screen);

  drawItems.clear();
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  Send(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("new"));
  Send(list, LB_SETTOPINDEX, 0);
  user.Pump();
  EXPECT_TRUE(drawItems.empty()) << "nothing is drawn while redrawing is off";
  // The test invalidates nothing itself; switching redraw on must be enough to bring every visible
  // row back.
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  user.Pump();
  EXPECT_EQ(DrawnIds(), (std::set<UINT>{0, 1, 2, 3}));
}

TEST_F(DrawingTest, StandardRowsShowTheSelectionInHighlightAndTheFocusRectangle) {
  HWND list = List(LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT);
  // Rows of 16 put row n at 16n to 16n + 16, so four rows need the 64 pixels asserted below.
  Send(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(16, 0));
  Add(list, {"Initiate", "Examine format", "Examine content", "Format logically"});
  Send(list, LB_SETSEL, TRUE, 1);
  // Comes after LB_SETSEL, which moves the caret as well. Selection on row 1 and caret on row 2
  // let the highlight and the focus rectangle be told apart.
  Send(list, LB_SETCARETINDEX, 2);
  SetFocus(list);
  const display::Surface s = user.Capture(list);
  ASSERT_GE(s.height, 64);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // The 3/4 thresholds leave room for the text: at a width of 200 a row has 3200 pixels and more
  // than 2400 must be background.
  const int rowArea = s.width * 16;
  // Row 1: the highlight behind text in the highlight text colour.
  EXPECT_GT(CountPixels(s, highlight, {0, 16, s.width, 32}), rowArea * 3 / 4);
  EXPECT_GT(CountPixels(s, GetSysColor(COLOR_HIGHLIGHTTEXT), {0, 16, s.width, 32}), 10);
  // Rows 0 and 3: the window colour with text in the window text colour, no highlight.
  for (int top : {0, 48}) {
    EXPECT_EQ(CountPixels(s, highlight, {0, top, s.width, top + 16}), 0);
    EXPECT_GT(CountPixels(s, window, {0, top, s.width, top + 16}), rowArea * 3 / 4);
    EXPECT_GT(CountPixels(s, GetSysColor(COLOR_WINDOWTEXT), {0, top + 1, s.width, top + 15}), 10);
  }
  // Row 2: not highlighted, framed by the dotted focus rectangle on its top and bottom lines.
  EXPECT_EQ(CountPixels(s, highlight, {0, 32, s.width, 48}), 0);
  // Counts what is not window colour on the first line of row 2. The focus rectangle sets every
  // other pixel, so a 200 pixel line should give about 100, with 2 allowed for the ends.
  const int dotsTop = s.width - CountPixels(s, window, {0, 32, s.width, 33});
  const int dotsBottom = s.width - CountPixels(s, window, {0, 47, s.width, 48});
  EXPECT_NEAR(dotsTop, s.width / 2, 2);
  EXPECT_NEAR(dotsBottom, s.width / 2, 2);
  EXPECT_EQ(s.width - CountPixels(s, window, {0, 31, s.width, 32}) - CountPixels(s, highlight, {0, 31, s.width, 32}), 0)
      << "no focus rectangle on the selected row";
}

TEST_F(DrawingTest, TabStopsAreDialogUnitsOfAQuarterAverageCharacter) {
  HWND list = List(LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT);
  Add(list, {"\tW"});
  HDC dc = GetDC(list);
  // The expected stops are computed from this font, so they hold only while the list draws in it
  // too.
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  const int height = static_cast<int>(Send(list, LB_GETITEMHEIGHT, 0));
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  for (int units : {0, 60}) {
    SCOPED_TRACE(units);
    INT stop = units;
    // A count of 0 restores the default stops, so the first pass tests the 32 unit default and the
    // second a stop at 60.
    Send(list, LB_SETTABSTOPS, units ? 1 : 0, reinterpret_cast<LPARAM>(&stop));
    // Adding 2 before dividing by 4 rounds to the nearest pixel, and the leading 2 is the offset
    // from the left edge. With an average width of 5, 60 units give 302 / 4 = 75, so x is 77; the
    // default gives 162 / 4 = 40, so x is 42.
    const int x = 2 + ((units ? units : 32) * tm.tmAveCharWidth + 2) / 4;  // none: every 32
    const display::Surface s = user.Capture(list);
    // Ending at x - 1 lets the glyph start one pixel early.
    EXPECT_EQ(CountPixels(s, ink, {0, 0, x - 1, height}), 0) << "nothing before the stop";
    EXPECT_GT(CountPixels(s, ink, {x - 1, 0, x + tm.tmMaxCharWidth + 1, height}), 0) << "the W at the stop";
  }
}

}  // namespace
}  // namespace w9x::win32::listbox::test
