// Drawing the rows: standard rows with the selection in the highlight colours and the focus
// rectangle on the caret, or owner-drawn rows through WM_DRAWITEM to the parent. Only rows
// that meet the area to paint are drawn.

#include <algorithm>

#include "win32/controls/ControlCommon.h"
#include "win32/listbox/ListBoxWindow.h"

namespace w9x::win32::listbox {
namespace {

// Painting starts in OnPaint, which uses either a device context it is given or the window's own
// update area, and Paint then walks the items from top_ until they leave the client area. Each row
// that meets the area goes to DrawRow, which draws it or hands it to the owner through
// OwnerDrawRow. Rows share one device context, so each must leave the colours and modes as it
// found them. Space without rows is filled with the background brush.
bool Meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

LRESULT ListBoxWindow::OnPaint(HDC given) {
  if (given) {
    // Painting into a device context that someone else prepared: every visible row.
    Paint(given, Client());
    return 0;
  }
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd_, &ps);
  if (dc) Paint(dc, ps.rcPaint);
  EndPaint(hwnd_, &ps);
  return 0;
}

HBRUSH ListBoxWindow::Colors(HDC dc) {
  return controls::ControlColors(ItemWindow(), dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW, COLOR_WINDOWTEXT);
}

void ListBoxWindow::Paint(HDC dc, const RECT& area) {
  const RECT c = Client();
  HGDIOBJ oldFont = SelectObject(dc, controls::EffectiveFont(font_));
  HBRUSH background = Colors(dc);
  // Read after Colors, since the window that answers WM_CTLCOLORLISTBOX may set the text colour in
  // the device context. This is the colour each standard row returns to.
  const COLORREF text = GetTextColor(dc);
  const int count = items_.Count();

  // Columns can leave gaps below their last row and beyond the last item, so the background is
  // filled before any row is drawn. A single-column list fills only what is left under its last
  // row.
  if (count == 0 || Multicolumn()) {
    RECT fill{std::max(area.left, c.left), std::max(area.top, c.top), std::min(area.right, c.right),
              std::min(area.bottom, c.bottom)};
    FillRect(dc, &fill, background);
  }
  if (count == 0) {
    if (ShowsFocus()) {
      const RECT row = ItemRect(0);
      if (OwnerDraw()) OwnerDrawRow(dc, -1, row, ODA_FOCUS);
      else DrawFocusRect(dc, &row);
    }
    SelectObject(dc, oldFont);
    return;
  }

  if (Multicolumn()) {
    // One column more than the whole ones, for a column cut by the right edge. With 5 rows, 3
    // whole columns and top_ 10, the loop ends before item 30 or at the count.
    const int last = std::min(count, top_ + RowsPerColumn() * (VisibleColumns() + 1));
    for (int i = top_; i < last; ++i) {
      const RECT row = ItemRect(i);
      if (row.left >= c.right) break;
      if (Meets(row, area)) DrawRow(dc, i, row, background, text);
    }
  } else {
    // The rectangle is carried from row to row, so a variable-height list does not add up the
    // heights from the top again for each item.
    RECT row = ItemRect(top_);
    for (int i = top_; i < count && row.top < c.bottom; ++i) {
      row.bottom = row.top + RowHeight(i);
      if (Meets(row, area)) DrawRow(dc, i, row, background, text);
      row.top = row.bottom;
    }
    RECT rest{c.left, std::max(row.top, area.top), c.right, std::min(c.bottom, area.bottom)};
    if (rest.top < rest.bottom) FillRect(dc, &rest, background);
  }
  SelectObject(dc, oldFont);
}

void ListBoxWindow::DrawRow(HDC dc, int index, const RECT& row, HBRUSH background, COLORREF text) {
  if (OwnerDraw()) {
    OwnerDrawRow(dc, index, row, ODA_DRAWENTIRE);
    return;
  }
  const bool selected = IsSelected(index);
  FillRect(dc, &row, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
  if (selected) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  else SetTextColor(dc, IsWindowEnabled(hwnd_) ? text : GetSysColor(COLOR_GRAYTEXT));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const std::string& s = items_[index].text;
  const int x = row.left + 2;
  // Centres the text: a font height of 16 in a row of 20 starts 2 pixels down. In a row lower than
  // the font the text starts at the row's top.
  const int y = row.top + std::max(0, (static_cast<int>(row.bottom - row.top) - fontHeight_) / 2);
  if (style_ & LBS_USETABSTOPS) {
    const std::vector<INT> tabs = TabStopPixels();
    // TabbedTextOutA takes no clipping rectangle as ExtTextOutA does, so the row is set as the
    // clip region and removed again by RestoreDC.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, row.left, row.top, row.right, row.bottom);
    // The last argument measures the tab stops from the start of the text, so they move with the
    // row when the list scrolls sideways.
    TabbedTextOutA(dc, x, y, s.data(), static_cast<int>(s.size()), static_cast<int>(tabs.size()), tabs.data(), x);
    RestoreDC(dc, saved);
  } else {
    ExtTextOutA(dc, x, y, ETO_CLIPPED, &row, s.data(), static_cast<UINT>(s.size()), nullptr);
  }
  SetBkMode(dc, oldMode);
  // Puts back the list's own text colour after a highlighted or disabled row.
  SetTextColor(dc, text);
  if (ShowsFocus() && index == caret_) DrawFocusRect(dc, &row);
}

// Without an owner nothing is drawn. The state flags are worked out afresh for each call, and an
// index of -1 has no selection and an item value of 0.
void ListBoxWindow::OwnerDrawRow(HDC dc, int index, const RECT& row, UINT action) {
  HWND owner = Owner();
  if (!owner) return;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = CtlType();
  dis.CtlID = CtlId();
  dis.itemID = static_cast<UINT>(index);  // (UINT)-1 for an empty list's focus
  dis.itemAction = action;
  if (index >= 0 && IsSelected(index)) dis.itemState |= ODS_SELECTED;
  if (ShowsFocus() && (index == -1 || index == caret_)) dis.itemState |= ODS_FOCUS;
  if (!IsWindowEnabled(hwnd_)) dis.itemState |= ODS_DISABLED;
  dis.hwndItem = ItemWindow();
  dis.hDC = dc;
  dis.rcItem = row;
  dis.itemData = items_.Valid(index) ? items_[index].data : 0;
  // The owner draws inside its row only.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, row.left, row.top, row.right, row.bottom);
  SendMessageA(owner, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
  RestoreDC(dc, saved);
}

std::vector<INT> ListBoxWindow::TabStopPixels() const {
  // A dialog unit across is a quarter of the font's average character width.
  auto pixels = [this](int units) { return (units * aveCharWidth_ + 2) / 4; };
  if (tabStops_.empty()) return {pixels(32)};
  std::vector<INT> out;
  out.reserve(tabStops_.size());
  for (int units : tabStops_) out.push_back(pixels(units));
  return out;
}

LRESULT ListBoxWindow::SetTabStops(int count, const INT* stops) {
  if (!(style_ & LBS_USETABSTOPS)) return FALSE;
  // A null array is accepted only with a count of 0, which clears the stops.
  if (count < 0 || (count > 0 && !stops)) return FALSE;
  tabStops_.assign(stops, stops + count);  // none: one stop every 32 dialog units
  InvalidateAll();
  return TRUE;
}

}  // namespace w9x::win32::listbox
