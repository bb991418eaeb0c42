// Rows and columns: where each item stands, which item stands at a point, the first visible
// item, the horizontal position, integral height, the scroll bars and the parts to repaint.
// Fixed-height lists answer from arithmetic; a variable-height list walks its rows from the
// top index and stops at the bottom of the client area.

#include <algorithm>

#include "win32/listbox/ListBoxWindow.h"

namespace w9x::win32::listbox {
namespace {

// Item indexes turn into client coordinates and back here, always counted from top_, the first
// visible item, which can make offsets negative; FloorDiv therefore rounds down, not toward zero.
// Scrolling goes through SetTop and SetHorizontalPos, which clamp their argument, so callers may
// pass positions beyond either end. Changes of row or column size end in AfterLayoutChange, which
// refits the window, the positions and the bars. Resizing the window and showing a bar both alter
// the client area and can lead back here, so adjusting_ is shared to stop the recursion.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int ScrollCode(WPARAM wParam) { return LOWORD(static_cast<DWORD_PTR>(wParam)); }

}  // namespace

RECT ListBoxWindow::Client() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return r;
}

bool ListBoxWindow::Variable() const { return (style_ & LBS_OWNERDRAWVARIABLE) != 0; }
bool ListBoxWindow::Multicolumn() const { return (style_ & LBS_MULTICOLUMN) != 0; }

// An index with no item, such as row 0 of an empty variable-height list, gets the common height.
int ListBoxWindow::RowHeight(int index) const {
  return Variable() && items_.Valid(index) ? items_[index].height : itemHeight_;
}

// Counts whole rows only, so a client height of 100 with rows of 16 gives 6. The minimum of 1
// matters because other methods divide by the result.
int ListBoxWindow::RowsPerColumn() const { return std::max(1, static_cast<int>(Client().bottom) / itemHeight_); }

int ListBoxWindow::ColumnWidth() const {
  // Without LB_SETCOLUMNWIDTH a column is fifteen average characters wide.
  return columnWidth_ > 0 ? columnWidth_ : 15 * aveCharWidth_;
}

int ListBoxWindow::VisibleColumns() const { return std::max(1, static_cast<int>(Client().right) / ColumnWidth()); }

// For variable heights the answer depends on top_: whole rows are counted from there, and one that
// ends exactly at the bottom edge still counts. Heights 20, 30 and 40 in a client height of 50
// give 2.
int ListBoxWindow::PageRows() const {
  const int height = Client().bottom;
  if (Multicolumn()) return RowsPerColumn() * VisibleColumns();
  if (!Variable()) return std::max(1, height / itemHeight_);
  int rows = 0;
  for (int i = top_, y = 0; i < items_.Count(); ++i) {
    y += RowHeight(i);
    if (y > height) break;
    ++rows;
  }
  return std::max(1, rows);
}

// The largest top index that still fills the view. For columns it is the first item of a column:
// 25 items in columns of 10 make 3 columns, and with 2 of them visible the result is (3 - 2) * 10
// = 10.
int ListBoxWindow::MaxTop() const {
  const int count = items_.Count();
  if (count == 0) return 0;
  if (Multicolumn()) {
    const int rows = RowsPerColumn();
    const int columns = (count + rows - 1) / rows;
    return std::max(0, columns - VisibleColumns()) * rows;
  }
  if (!Variable()) return std::max(0, count - PageRows());
  const int height = Client().bottom;
  // Walks up from the last item while rows still fit, so i ends on the first one that does not.
  // Heights 20, 30, 40, 10 in a client height of 60 use 10, then 50; the 30 no longer fits, i is 1
  // and the result is 2. If even the last row is too tall, the clamp makes it the top.
  int i = count - 1;
  for (int used = 0; i >= 0 && used + RowHeight(i) <= height; --i) used += RowHeight(i);
  return std::clamp(i + 1, 0, count - 1);
}

RECT ListBoxWindow::ItemRect(int index) const {
  if (Multicolumn()) {
    const int rows = RowsPerColumn();
    const int width = ColumnWidth();
    // Items before the top index land in negative columns with a proper row. With top_ 10 and 5
    // rows, item 8 gives column -1 and row 3; plain division would give column 0 and row -2.
    const int col = FloorDiv(index - top_, rows);
    const int row = index - top_ - col * rows;
    return {col * width, row * itemHeight_, (col + 1) * width, (row + 1) * itemHeight_};
  }
  const RECT c = Client();
  const int left = -hpos_;
  // A row spans the horizontal extent when that is wider than the client area, and hpos_ shifts it
  // to the left.
  const int right = left + std::max(static_cast<int>(c.right), extent_);
  int y = 0;
  if (!Variable()) {
    y = (index - top_) * itemHeight_;
  } else if (index >= top_) {
    for (int i = top_; i < index; ++i) y += RowHeight(i);
  } else {
    // Rows above the top have negative positions, found by subtracting each height from index up
    // to the top.
    for (int i = index; i < top_; ++i) y -= RowHeight(i);
  }
  return {left, y, right, y + RowHeight(index)};
}

// Returns true only when some part of the row shows, with the rectangle cut at the left, right and
// bottom edges. The rectangle may have been written even when the result is false, so callers must
// test the result first.
bool ListBoxWindow::VisibleRowRect(int index, RECT* out) const {
  if (index < 0 || (index >= items_.Count() && index != 0)) return false;
  const RECT c = Client();
  if (Variable() && !Multicolumn()) {
    // Walk no further than the bottom of the client area.
    if (index < top_) return false;
    int y = 0;
    for (int i = top_; i < index; ++i) {
      y += RowHeight(i);
      if (y >= c.bottom) return false;
    }
    *out = {c.left, y, c.right, y + RowHeight(index)};
  } else {
    *out = ItemRect(index);
  }
  out->left = std::max(out->left, c.left);
  out->right = std::min(out->right, c.right);
  out->bottom = std::min(out->bottom, c.bottom);
  return out->top < c.bottom && out->bottom > c.top && out->left < out->right;
}

LRESULT ListBoxWindow::GetItemRect(int index, RECT* out) const {
  if (!out) return LB_ERR;
  // Row 0 has a place even in an empty list: an owner-drawn list draws its focus there.
  if (index < 0 || (index >= items_.Count() && index != 0)) return LB_ERR;
  *out = ItemRect(index);
  return 1;
}

// With items in the list the result is a valid index for any point, the nearest end standing in
// for places past the items. The flag in `outside` tells whether the point really was on an item,
// so callers that need a true hit must look at it.
int ListBoxWindow::ItemAt(POINT p, bool* outside) const {
  const RECT c = Client();
  *outside = p.x < c.left || p.y < c.top || p.x >= c.right || p.y >= c.bottom;
  const int count = items_.Count();
  if (count == 0) {
    *outside = true;
    return 0;
  }
  int index = top_;
  if (Multicolumn()) {
    const int rows = RowsPerColumn();
    const int row = std::clamp(FloorDiv(p.y, itemHeight_), 0, rows - 1);
    // The strip under the last whole row of a column belongs to no item. The clamp above picks the
    // column's last row, and the flag marks the miss.
    if (p.y >= rows * itemHeight_) *outside = true;
    index = top_ + FloorDiv(p.x, ColumnWidth()) * rows + row;
  } else if (!Variable()) {
    index = top_ + FloorDiv(p.y, itemHeight_);
  } else if (p.y < 0) {
    // Above the client area the answer is the one row before the top, however far away the point
    // is.
    index = top_ - 1;
  } else {
    int y = 0;
    while (index < count && y + RowHeight(index) <= p.y) y += RowHeight(index++);
  }
  if (index >= count) {
    *outside = true;
    index = count - 1;
  }
  if (index < 0) {
    *outside = true;
    index = 0;
  }
  return index;
}

LRESULT ListBoxWindow::ItemFromPoint(POINT p) const {
  bool outside = false;
  const int index = ItemAt(p, &outside);
  return MAKELONG(static_cast<WORD>(index), outside ? 1 : 0);
}

LRESULT ListBoxWindow::SetTopIndex(int index) {
  // Index 0 is accepted for an empty list too.
  if (!items_.Valid(index) && !(index == 0 && items_.Count() == 0)) return LB_ERR;
  SetTop(index);
  return LB_OKAY;
}

// Clamping comes before the rounding, so the top stays in range and, in a multicolumn list, at the
// start of a column: with 5 rows per column a top of 7 becomes 5. An unchanged top returns early,
// without a repaint.
void ListBoxWindow::SetTop(int top) {
  top = std::clamp(top, 0, MaxTop());
  if (Multicolumn()) top -= top % RowsPerColumn();
  if (top == top_) return;
  top_ = top;
  InvalidateAll();
  UpdateScrollBars();
}

// Scrolls no further than needed: an item above the view becomes the top, and one below becomes
// the last whole row or column. With partialOk a row cut by the bottom edge counts as visible.
void ListBoxWindow::EnsureVisible(int index, bool partialOk) {
  if (!items_.Valid(index)) return;
  if (index < top_) {
    SetTop(index);
    return;
  }
  const int height = Client().bottom;
  if (Multicolumn()) {
    const int rows = RowsPerColumn();
    const int columns = VisibleColumns();
    // Puts the item's column last in view. With 5 rows, 3 visible columns and top_ 0, item 17 is
    // in column 3, so the top becomes (3 - 3 + 1) * 5 = 5.
    if (index >= top_ + rows * columns) SetTop((index / rows - columns + 1) * rows);
    return;
  }
  if (!Variable()) {
    const int page = PageRows();
    if (index < top_ + page) return;
    // The row just past the page shows in part only if the whole rows leave a strip: 6 rows of 16
    // use 96 of 100, so the next row starts at 96.
    if (partialOk && index == top_ + page && page * itemHeight_ < height) return;
    SetTop(index - page + 1);
    return;
  }
  int y = 0;
  for (int i = top_; i < index && y < height; ++i) y += RowHeight(i);
  if (y + RowHeight(index) <= height || (partialOk && y < height)) return;
  // Starts from the item itself and moves the top up while earlier rows still fit above it. An
  // item taller than the client area becomes the top.
  int top = index;
  for (int used = RowHeight(index); top > 0 && used + RowHeight(top - 1) <= height; --top) used += RowHeight(top - 1);
  SetTop(top);
}

void ListBoxWindow::SetHorizontalPos(int pos) {
  const int width = Client().right;
  // The inner maximum keeps the upper bound from going below 0 when the extent is narrower than
  // the client area.
  pos = std::clamp(pos, 0, std::max(0, extent_ - width));
  if (pos == hpos_) return;
  hpos_ = pos;
  InvalidateAll();
  UpdateScrollBars();
}

LRESULT ListBoxWindow::SetHorizontalExtent(int extent) {
  extent = std::max(0, extent);
  if (extent == extent_) return 0;
  extent_ = extent;
  // Clamps the old position to the new extent. With a client width of 200, a position of 250 falls
  // to 100 when the extent shrinks to 300.
  SetHorizontalPos(hpos_);
  UpdateScrollBars();
  InvalidateAll();
  return 0;
}

LRESULT ListBoxWindow::SetColumnWidth(int width) {
  if (width <= 0) return LB_ERR;
  columnWidth_ = width;
  if (Multicolumn()) AfterLayoutChange();
  return LB_OKAY;
}

LRESULT ListBoxWindow::GetItemHeight(int index) const {
  if (Variable()) return items_.Valid(index) ? items_[index].height : LB_ERR;
  return itemHeight_;
}

LRESULT ListBoxWindow::SetItemHeight(int index, int height) {
  if (height <= 0 || height > 255) return LB_ERR;
  if (Variable()) {
    if (!items_.Valid(index)) return LB_ERR;
    items_[index].height = height;
  } else {
    itemHeight_ = height;  // the index does not matter: every row has this height
  }
  AfterLayoutChange();
  return LB_OKAY;
}

// A vertical bar counts in rows and the horizontal bar of a multicolumn list in columns, so both
// move the top index. Otherwise the horizontal bar counts in pixels and moves hpos_.
LRESULT ListBoxWindow::OnScroll(bool vertical, WPARAM wParam) {
  const int code = ScrollCode(wParam);
  int thumb = HIWORD(static_cast<DWORD_PTR>(wParam));
  if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
    // The 16-bit position in wParam cannot name item 70000; the bar's own can.
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    if (GetScrollInfo(hwnd_, vertical ? SB_VERT : SB_HORZ, &si)) thumb = si.nTrackPos;
  }
  if (vertical || Multicolumn()) {
    const int step = vertical ? 1 : RowsPerColumn();
    const int page = vertical ? PageRows() : RowsPerColumn() * VisibleColumns();
    switch (code) {
      case SB_LINEUP: SetTop(top_ - step); break;
      case SB_LINEDOWN: SetTop(top_ + step); break;
      case SB_PAGEUP: SetTop(top_ - page); break;
      case SB_PAGEDOWN: SetTop(top_ + page); break;
      case SB_TOP: SetTop(0); break;
      case SB_BOTTOM: SetTop(MaxTop()); break;
      case SB_THUMBPOSITION:
      // The step turns the bar's position into an item index: column 3 with 5 rows per column is
      // item 15.
      case SB_THUMBTRACK: SetTop(thumb * step); break;
      default: break;
    }
    return 0;
  }
  const int width = Client().right;
  switch (code) {
    case SB_LINELEFT: SetHorizontalPos(hpos_ - aveCharWidth_); break;
    case SB_LINERIGHT: SetHorizontalPos(hpos_ + aveCharWidth_); break;
    case SB_PAGELEFT: SetHorizontalPos(hpos_ - width); break;
    case SB_PAGERIGHT: SetHorizontalPos(hpos_ + width); break;
    case SB_LEFT: SetHorizontalPos(0); break;
    // The extent is past the last position; the clamp brings it back to the extent less the client
    // width.
    case SB_RIGHT: SetHorizontalPos(extent_); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetHorizontalPos(thumb); break;
    default: break;
  }
  return 0;
}

// The integral height comes first, because it can change the client height that MaxTop and the
// scroll bars are computed from. The positions are set directly, since the bars and the whole
// client area are updated at the end anyway.
void ListBoxWindow::AfterLayoutChange() {
  ApplyIntegralHeight();
  if (top_ > MaxTop()) top_ = MaxTop();
  if (Multicolumn()) top_ -= top_ % RowsPerColumn();
  hpos_ = std::clamp(hpos_, 0, std::max(0, extent_ - static_cast<int>(Client().right)));
  UpdateScrollBars();
  InvalidateAll();
}

// Shrinks the window so that no row is cut: a client height of 100 with rows of 16 loses 4 pixels.
// A client area lower than one row stays as it is.
void ListBoxWindow::ApplyIntegralHeight() {
  if ((style_ & LBS_NOINTEGRALHEIGHT) || Variable() || adjusting_) return;
  const int height = Client().bottom;
  const int extra = height % itemHeight_;
  if (extra == 0 || height < itemHeight_) return;
  RECT w{};
  GetWindowRect(hwnd_, &w);
  // While the window is being resized, a nested call to this method or to UpdateScrollBars returns
  // at once.
  adjusting_ = true;
  SetWindowPos(hwnd_, nullptr, 0, 0, w.right - w.left, w.bottom - w.top - extra,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  adjusting_ = false;
}

void ListBoxWindow::UpdateScrollBars() {
  if (adjusting_) return;
  adjusting_ = true;
  const RECT start = Client();
  // Showing or hiding one bar changes the client area, and with it the other bar's page.
  for (int pass = 0; pass < 2; ++pass) {
    const RECT before = Client();
    const UINT mask = SIF_RANGE | SIF_PAGE | SIF_POS | ((style_ & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
    const int count = items_.Count();
    if ((style_ & WS_VSCROLL) && !Multicolumn()) {
      // The range ends at the last item and the page is the number of whole rows, so 5 items on a
      // page of 5 leave nothing to scroll.
      SCROLLINFO si{sizeof si, mask, 0, std::max(count - 1, 0), static_cast<UINT>(PageRows()), top_, 0};
      SendScrollInfo(SB_VERT, si);
    }
    if (style_ & WS_HSCROLL) {
      SCROLLINFO si{sizeof si, mask, 0, 0, 0, 0, 0};
      if (Multicolumn()) {
        const int rows = RowsPerColumn();
        // Counts columns, rounding up: 12 items in columns of 5 make 3, so the range is 0 to 2.
        si.nMax = std::max((count + rows - 1) / rows - 1, 0);
        si.nPage = static_cast<UINT>(VisibleColumns());
        si.nPos = top_ / rows;
      } else {
        si.nMax = std::max(extent_ - 1, 0);
        si.nPage = static_cast<UINT>(std::max<LONG>(before.right, 1));
        si.nPos = hpos_;
      }
      SendScrollInfo(SB_HORZ, si);
    }
    const RECT after = Client();
    if (after.right == before.right && after.bottom == before.bottom) break;
  }
  // Cleared before the integral height is applied below, which would do nothing while the flag is
  // set.
  adjusting_ = false;
  const RECT end = Client();
  if (end.bottom != start.bottom) {
    // A bar came or went: the rows that fit changed, and so may the integral height.
    ApplyIntegralHeight();
    if (top_ > MaxTop()) SetTop(MaxTop());
  }
}

void ListBoxWindow::SendScrollInfo(int bar, const SCROLLINFO& si) {
  // The last values sent are kept for each bar, and a zero cbSize means nothing was sent yet.
  // Equal values are not sent again.
  SCROLLINFO& sent = bar == SB_VERT ? sentVertical_ : sentHorizontal_;
  if (sent.cbSize && sent.fMask == si.fMask && sent.nMax == si.nMax && sent.nPage == si.nPage && sent.nPos == si.nPos)
    return;
  sent = si;
  // Drawn with the next paint rather than at once: adding a thousand items draws the bar
  // once, not a thousand times.
  SetScrollInfo(hwnd_, bar, &si, FALSE);
  if (redraw_) {
    // The empty rectangle marks no rows; the call is for the frame, where the bars stand.
    RECT none{0, 0, 0, 0};
    RedrawWindow(hwnd_, &none, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
  }
}

// ---- Invalidation ------------------------------------------------------------------------

void ListBoxWindow::InvalidateItem(int index) {
  RECT r{};
  if (CanDraw() && VisibleRowRect(index, &r)) InvalidateRect(hwnd_, &r, FALSE);
}

void ListBoxWindow::InvalidateFrom(int index) {
  if (!CanDraw()) return;
  if (index < top_) {
    InvalidateAll();  // every row under the top index moved
    return;
  }
  if (Multicolumn()) {
    // The extra column covers one that is only partly in view. Inserting or erasing an item moves
    // later ones from column to column, so the whole area is repainted.
    if (index < top_ + PageRows() + RowsPerColumn()) InvalidateAll();
    return;
  }
  RECT r{};
  if (!VisibleRowRect(index, &r)) return;
  const RECT c = Client();
  // Every row after this one moves as well, so the area runs from its top to the bottom of the
  // client area at full width.
  r.left = c.left;
  r.right = c.right;
  r.bottom = c.bottom;
  InvalidateRect(hwnd_, &r, FALSE);
}

void ListBoxWindow::InvalidateAll() {
  if (CanDraw()) InvalidateRect(hwnd_, nullptr, FALSE);
}

}  // namespace w9x::win32::listbox
