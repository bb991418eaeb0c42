// Rows, the item under a point, the top index, integral height, the horizontal extent and
// multicolumn lists.

#include <string>

#include "ListTestSupport.h"

namespace w9x::win32::listbox::test {
namespace {

// Checks where rows lie and how scrolling moves them, by asking the list for item rectangles,
// items under points, the top index and its scroll bar data. Rows builds a list with a known row
// height, so most expectations are plain arithmetic on 13; ItemRect and ItemFromPoint wrap the two
// queries. Scroll bars take room from the client area, so tests with bars read the client
// rectangle and derive page sizes from it. Several tests scroll step by step, each step starting
// where the previous one ended.
class GeometryTest : public ListTest {
 protected:
  // 200 x 65 client pixels, rows of 13: five whole rows.
  HWND Rows(DWORD style, int count) {
    HWND list = List(style | LBS_NOINTEGRALHEIGHT, {10, 10, 210, 75});
    // Fixes the height whatever the font, so the coordinates in the tests do not depend on font
    // metrics.
    Send(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(13, 0));
    for (int i = 0; i < count; ++i) {
      const std::string text = "item " + std::to_string(i);
      Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return list;
  }
  static RECT ItemRect(HWND list, int index) {
    // Starts at -1 so that a refused query, which leaves the rectangle alone, cannot pass for an
    // empty one at the origin.
    RECT r{-1, -1, -1, -1};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  static LRESULT ItemFromPoint(HWND list, int x, int y) {
    // The answer packs two values: the item index in the low word, and in the high word 1 when the
    // point lies outside the items.
    return SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
};

void ExpectRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

TEST_F(GeometryTest, ItemRectsAndItemsFromPoints) {
  HWND list = Rows(0, 3);
  EXPECT_EQ(Send(list, LB_GETITEMHEIGHT, 0), 13);
  ExpectRect(ItemRect(list, 0), 0, 0, 200, 13);
  ExpectRect(ItemRect(list, 2), 0, 26, 200, 39);
  RECT r{};
  // Index 3 is one past the last of three items.
  EXPECT_EQ(Send(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r)), LB_ERR);

  // The points sit on the edges: y 12 is the last line of row 0 and 13 the first of row 1, 38 the
  // last of row 2 and 39 the first below it. Outside points still name the nearest item.
  struct Case {
    int x, y;
    WORD index;
    WORD outside;
  } cases[] = {
      {5, 0, 0, 0},   {199, 12, 0, 0}, {5, 13, 1, 0}, {5, 38, 2, 0},
      {5, 39, 2, 1},  // inside the client area, below the last row: the last item, flagged
      {5, 64, 2, 1},  {250, 5, 0, 1},  // right of the client area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const LRESULT answer = ItemFromPoint(list, c.x, c.y);
    EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(answer)), c.index);
    EXPECT_EQ(HIWORD(static_cast<DWORD_PTR>(answer)), c.outside);
  }

  HWND empty = Rows(0, 0);
  EXPECT_NE(Send(empty, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)), LB_ERR) << "row 0 exists for the focus";
  ExpectRect(r, 0, 0, 200, 13);
  // Only the flag is checked, as an empty list has no item for the low word to name.
  EXPECT_EQ(HIWORD(static_cast<DWORD_PTR>(ItemFromPoint(empty, 5, 5))), 1);
}

TEST_F(GeometryTest, TopIndexScrollsAndStopsWhereTheLastPageBegins) {
  HWND list = Rows(WS_VSCROLL, 20);
  // The vertical bar narrows the rows, so their right edge is taken from the client rectangle
  // instead of 200.
  RECT client{};
  GetClientRect(list, &client);
  const int page = client.bottom / 13;
  EXPECT_EQ(Send(list, LB_SETTOPINDEX, 3), LB_OKAY);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 3);
  ExpectRect(ItemRect(list, 3), 0, 0, client.right, 13);
  // Rows above the view get negative coordinates: with row 3 on top, row 1 starts at (1 - 3) * 13
  // = -26.
  ExpectRect(ItemRect(list, 1), 0, -26, client.right, -13);
  Send(list, LB_SETTOPINDEX, 19);
  // The top index stops where the last page is full: 20 items and a page of 5 give 15, although 19
  // was asked for.
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 20 - page);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
  // nMax is the last index, not the count. With nPage 5 the furthest position is 19 - 5 + 1 = 15,
  // which agrees with the top index.
  EXPECT_EQ(si.nMax, 19);
  EXPECT_EQ(si.nPage, static_cast<UINT>(page));
  EXPECT_EQ(si.nPos, 20 - page);
  SendMessageA(list, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 0);
  SendMessageA(list, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 1);
  // Selecting an item below the page scrolls it into view.
  Send(list, LB_SETCURSEL, 15);
  // Scrolls only as far as needed, which leaves the item on the last row of the page: 15 is the
  // fifth row when 11 is on top.
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 16 - page);
}

TEST_F(GeometryTest, HorizontalExtentShowsTheBarAndSbLeftScrollsBack) {
  HWND list = Rows(WS_HSCROLL, 3);
  RECT before{};
  GetClientRect(list, &before);
  EXPECT_EQ(Send(list, LB_SETHORIZONTALEXTENT, 500), 0);
  EXPECT_EQ(Send(list, LB_GETHORIZONTALEXTENT), 500);
  RECT after{};
  GetClientRect(list, &after);
  EXPECT_LT(after.bottom, before.bottom) << "the horizontal bar takes room at the bottom";
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &si));
  // The range is inclusive, so an extent of 500 pixels ends at 499.
  EXPECT_EQ(si.nMax, 499);
  EXPECT_EQ(si.nPage, static_cast<UINT>(after.right));

  SendMessageA(list, WM_HSCROLL, SB_PAGERIGHT, 0);
  // A page is one client width, and a row is as wide as the extent. In a client 200 wide, row 0
  // then runs from -200 to 300.
  ExpectRect(ItemRect(list, 0), -after.right, 0, 500 - after.right, 13);
  SendMessageA(list, WM_HSCROLL, SB_RIGHT, 0);
  // The view stops when its right edge meets the end of the extent: 200 - 500 = -300.
  EXPECT_EQ(ItemRect(list, 0).left, after.right - 500) << "no further than the extent";
  SendMessageA(list, WM_HSCROLL, SB_LEFT, 0);
  EXPECT_EQ(ItemRect(list, 0).left, 0);
  ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &si));
  EXPECT_EQ(si.nPos, 0);

  Send(list, LB_SETHORIZONTALEXTENT, 0);
  GetClientRect(list, &after);
  EXPECT_EQ(after.bottom, before.bottom) << "no extent, no bar";
}

TEST_F(GeometryTest, MulticolumnListsFlowDownThenAcross) {
  HWND list = Rows(LBS_MULTICOLUMN | WS_HSCROLL, 30);
  EXPECT_EQ(Send(list, LB_SETCOLUMNWIDTH, 60), LB_OKAY);
  RECT client{};
  GetClientRect(list, &client);
  // Rows per column come from the client height left over by the horizontal bar.
  const int rows = client.bottom / 13;
  // Item rows + 1 is the second row of the second column, hence x from 60 and y from 13.
  ExpectRect(ItemRect(list, rows + 1), 60, 13, 120, 26);
  // Comparing the whole answer also requires the outside flag in the high word to be 0.
  EXPECT_EQ(ItemFromPoint(list, 65, 14), rows + 1);
  SendMessageA(list, WM_HSCROLL, SB_LINERIGHT, 0);
  // Horizontal scrolling goes by whole columns, so the new top item is the first of column 1.
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), rows) << "one column to the right";
  ExpectRect(ItemRect(list, rows + 1), 0, 13, 60, 26);
  SendMessageA(list, WM_HSCROLL, SB_LEFT, 0);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 0);
}

TEST_F(GeometryTest, IntegralHeightTrimsTheWindowToWholeRows) {
  HWND integral = List(0, {10, 10, 210, 60}, 1);
  HWND free = List(LBS_NOINTEGRALHEIGHT, {220, 10, 410, 60}, 2);
  const int height = static_cast<int>(Send(integral, LB_GETITEMHEIGHT, 0));
  RECT r{};
  GetClientRect(integral, &r);
  EXPECT_EQ(r.bottom % height, 0);
  // Integer division drops the partial row: in a window 50 high, rows of 13 would leave 3 * 13 =
  // 39.
  EXPECT_EQ(r.bottom, 50 / height * height);
  GetClientRect(free, &r);
  EXPECT_EQ(r.bottom, 50);
  Send(integral, LB_SETITEMHEIGHT, 0, MAKELPARAM(20, 0));
  GetClientRect(integral, &r);
  // A new row height trims the window again. Only the remainder is checked, so heights of 40 and
  // 20 would both pass.
  EXPECT_EQ(r.bottom % 20, 0);
  // The message takes heights up to 255; one more is refused.
  EXPECT_EQ(Send(integral, LB_SETITEMHEIGHT, 0, MAKELPARAM(256, 0)), LB_ERR);
}

TEST_F(GeometryTest, ItemHeightFollowsTheFont) {
  HWND list = List(LBS_NOINTEGRALHEIGHT);
  HFONT font = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, font);
  // The negative height passed to CreateFontA asks for a character height, which leaves out
  // internal leading. The expected row height is therefore read from the metrics and not assumed
  // to be 24.
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EXPECT_EQ(Send(list, LB_GETITEMHEIGHT, 0), tm.tmHeight);
  EXPECT_EQ(Send(list, WM_GETFONT), reinterpret_cast<LRESULT>(font));
  // The list uses the caller's font without owning it, so it must let go of the handle before the
  // font is deleted.
  SendMessageA(list, WM_SETFONT, 0, TRUE);
  DestroyWindow(list);
  DeleteObject(font);
}

TEST_F(GeometryTest, VariableHeightRowsStackAndTabStopsNeedTheirStyle) {
  // Gives heights 10, 15 and 20 for items 0 to 2, so the rows start at 0, 10 and 25 and end at 45.
  measure = [](const MEASUREITEMSTRUCT& mis) { return 10 + mis.itemID * 5; };
  HWND list = List(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT);
  Add(list, {"a", "b", "c"});
  ExpectRect(ItemRect(list, 1), 0, 10, 200, 25);
  ExpectRect(ItemRect(list, 2), 0, 25, 200, 45);
  EXPECT_EQ(Send(list, LB_GETITEMHEIGHT, 2), 20);
  // In a variable list the index matters and only row 0 changes. Row 2 then starts at 30 + 15 =
  // 45, so y 44 still belongs to row 1.
  EXPECT_EQ(Send(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(30, 0)), LB_OKAY);
  EXPECT_EQ(ItemRect(list, 2).top, 45);
  EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(ItemFromPoint(list, 5, 45))), 2);
  EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(ItemFromPoint(list, 5, 44))), 1);

  INT stops[] = {40, 80};
  // Without LBS_USETABSTOPS the stops are refused, even though the array is valid.
  EXPECT_FALSE(Send(list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)));
  HWND tabbed = List(LBS_USETABSTOPS, {10, 100, 210, 160}, 2);
  EXPECT_TRUE(Send(tabbed, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)));
  // A count of 0 goes back to the default stops and needs no array.
  EXPECT_TRUE(Send(tabbed, LB_SETTABSTOPS, 0, 0));
}

}  // namespace
}  // namespace w9x::win32::listbox::test
