// Adding, removing, reading and finding items.

#include <algorithm>
#include <cstring>
#include <new>

#include "win32/listbox/ListBoxWindow.h"

namespace w9x::win32::listbox {

// Item changes run in a fixed sequence here: the item store changes first, then the members that
// hold item indexes (selection, caret, anchor) are brought into line, then the scroll bars are
// recomputed. Both ways of adding end in InsertAt, and SelectString builds on Find. Whether the
// list has strings decides what an lParam means throughout: a text pointer to copy or search for,
// or a bare value kept as the item's data.
bool ListBoxWindow::HasStrings() const { return (style_ & LBS_HASSTRINGS) != 0; }

// The record goes out already filled with the font height, so an owner that leaves itemHeight
// alone, or a list with no owner, gets rows as high as the font.
int ListBoxWindow::MeasureItem(int index, ULONG_PTR data) {
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = CtlType();
  mis.CtlID = CtlId();
  mis.itemID = static_cast<UINT>(index);
  RECT c = Client();
  mis.itemWidth = static_cast<UINT>(std::max<LONG>(0, c.right - c.left));
  mis.itemHeight = static_cast<UINT>(fontHeight_);
  mis.itemData = data;
  if (HWND owner = Owner())
    SendMessageA(owner, WM_MEASUREITEM, static_cast<WPARAM>(mis.CtlID), reinterpret_cast<LPARAM>(&mis));
  // Rows are at least one pixel and, as in Win32, at most 255 pixels high.
  return std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
}

// A null text, or a list without strings, goes to the end even with LBS_SORT, because there is
// nothing to compare.
LRESULT ListBoxWindow::AddString(LPARAM lParam) {
  int index = items_.Count();
  if ((style_ & LBS_SORT) && HasStrings() && lParam)
    index = items_.SortedPosition(reinterpret_cast<const char*>(lParam));
  return InsertAt(index, lParam);
}

LRESULT ListBoxWindow::InsertString(int index, LPARAM lParam) {
  // An index of -1 appends. The count itself is also valid, so a list of 3 items accepts 0 to 3.
  if (index == -1) index = items_.Count();
  if (index < 0 || index > items_.Count()) return LB_ERR;
  return InsertAt(index, lParam);
}

LRESULT ListBoxWindow::InsertAt(int index, LPARAM lParam) {
  Item item;
  if (HasStrings()) {
    if (lParam) {
      try {
        item.text = reinterpret_cast<const char*>(lParam);
      } catch (const std::bad_alloc&) {
        Notify(static_cast<WORD>(LBN_ERRSPACE));
        return LB_ERRSPACE;
      }
    }
  } else {
    item.data = static_cast<ULONG_PTR>(lParam);  // a list without texts keeps the caller's value
  }
  // The owner answers WM_MEASUREITEM before the item is in items_, so the index it is given does
  // not name this item in the list yet.
  if (Variable()) item.height = MeasureItem(index, item.data);
  if (!items_.Insert(index, std::move(item))) {
    Notify(static_cast<WORD>(LBN_ERRSPACE));
    return LB_ERRSPACE;
  }
  ShiftIndexesForInsert(index);
  InvalidateFrom(index);
  UpdateScrollBars();
  return index;
}

LRESULT ListBoxWindow::DeleteString(int index) {
  if (!items_.Valid(index)) return LB_ERR;
  // Read before the erase, because afterwards the same index names the item that followed.
  const bool wasSelected = IsSelected(index);
  // The rows are marked while the item still exists. With item 4 of 5 erased first, index 4 would
  // be past the end and VisibleRowRect would refuse it, leaving the old row on the screen.
  InvalidateFrom(index);
  items_.Erase(index);
  ShiftIndexesForErase(index, wasSelected);
  const int maxTop = MaxTop();
  if (top_ > maxTop) SetTop(maxTop);
  UpdateScrollBars();
  return items_.Count();
}

LRESULT ListBoxWindow::ResetContent() {
  items_.Clear();
  sel_ = -1;
  caret_ = 0;
  anchor_ = -1;
  selCount_ = 0;
  selLow_ = 0;
  // A low bound of 0 above a high bound of -1 is an empty range.
  selHigh_ = -1;
  top_ = 0;
  InvalidateAll();
  UpdateScrollBars();
  return LB_OKAY;
}

// The buffer must have room for the text and its terminator, one more than GetTextLength reports.
// A list without strings gives the raw bytes of the item's value instead, with no terminator.
LRESULT ListBoxWindow::GetText(int index, char* buffer) const {
  if (!items_.Valid(index) || !buffer) return LB_ERR;
  const Item& item = items_[index];
  if (!HasStrings()) {
    std::memcpy(buffer, &item.data, sizeof item.data);
    return static_cast<LRESULT>(sizeof item.data);
  }
  std::memcpy(buffer, item.text.data(), item.text.size());
  buffer[item.text.size()] = '\0';
  return static_cast<LRESULT>(item.text.size());
}

LRESULT ListBoxWindow::GetTextLength(int index) const {
  if (!items_.Valid(index)) return LB_ERR;
  return HasStrings() ? static_cast<LRESULT>(items_[index].text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

LRESULT ListBoxWindow::Find(int start, LPARAM lParam, bool exact) const {
  int found = -1;
  if (HasStrings()) {
    const char* text = reinterpret_cast<const char*>(lParam);
    found = items_.FindText(start, text ? text : "", exact);
  } else {
    found = items_.FindData(start, static_cast<ULONG_PTR>(lParam));
  }
  return found < 0 ? LB_ERR : found;
}

// A single-selection list moves its selection to the match, while the other modes add the match to
// what is already selected. The results of these calls are dropped, and no LBN_SELCHANGE is sent
// from here.
LRESULT ListBoxWindow::SelectString(int start, LPARAM lParam) {
  const LRESULT found = Find(start, lParam, false);
  if (found == LB_ERR) return LB_ERR;
  const int index = static_cast<int>(found);
  if (Mode() == SelectionMode::Single) {
    SelectSingle(index);
  } else {
    SetSelected(index, true);
  }
  SetCaret(index);
  EnsureVisible(index, false);
  return found;
}

LRESULT ListBoxWindow::SetItemData(int index, LPARAM data) {
  if (!items_.Valid(index)) return LB_ERR;
  items_[index].data = static_cast<ULONG_PTR>(data);
  if (!HasStrings()) InvalidateItem(index);  // the value is what an owner-drawn row shows
  return LB_OKAY;
}

}  // namespace w9x::win32::listbox
