// Selection, caret and anchor. A single-selection list keeps one index; the multiple modes
// keep a flag per item, their count, and bounds around the selected items, so that clearing
// a selection looks only where something is selected.

#include <algorithm>

#include "win32/listbox/ListBoxWindow.h"

namespace w9x::win32::listbox {

// In single mode this compares with sel_ without checking the range, so with nothing selected an
// index of -1 answers true. GetSel checks the index first for that reason.
bool ListBoxWindow::IsSelected(int index) const {
  if (Mode() == SelectionMode::Single) return index == sel_;
  return items_.Valid(index) && items_[index].selected;
}

// The old and the new row are both invalidated because the highlight leaves one and enters the
// other. The false answer tells a caller that nothing changed.
bool ListBoxWindow::SelectSingle(int index) {
  if (index == sel_) return false;
  InvalidateItem(sel_);
  sel_ = index;
  InvalidateItem(sel_);
  return true;
}

// The index must be valid, since it goes straight into items_. The bounds widen with each new
// selection but do not shrink while anything stays selected: selecting 3 and 7 gives 3 to 7, and
// deselecting 7 leaves that as it is.
bool ListBoxWindow::SetSelected(int index, bool on) {
  Item& item = items_[index];
  // Leaving early keeps selCount_ exact, as a repeated selection would otherwise be counted twice.
  if (item.selected == on) return false;
  item.selected = on;
  if (on) {
    if (selCount_ == 0) {
      selLow_ = selHigh_ = index;
    } else {
      selLow_ = std::min(selLow_, index);
      selHigh_ = std::max(selHigh_, index);
    }
    ++selCount_;
  } else if (--selCount_ == 0) {
    // High below low is the empty range, over which GetSelItems loops zero times.
    selLow_ = 0;
    selHigh_ = -1;
  }
  InvalidateItem(index);
  return true;
}

bool ListBoxWindow::SetRange(int first, int last, bool on) {
  bool changed = false;
  if (!on && selCount_ > 0) {
    // Nothing outside the bounds is selected.
    first = std::max(first, selLow_);
    last = std::min(last, selHigh_);
  }
  for (int i = first; i <= last; ++i) changed |= SetSelected(i, on);
  return changed;
}

bool ListBoxWindow::SelectOnlyRange(int first, int last) {
  bool changed = false;
  if (selCount_ > 0) {
    // The bounds are copied because the first SetRange can deselect the last item and reset them.
    // With 2 to 8 selected and 4 to 6 wanted, 2 to 3 and then 7 to 8 are cleared, and 4 to 6 never
    // flicker off.
    const int low = selLow_, high = selHigh_;
    if (low < first) changed |= SetRange(low, std::min(high, first - 1), false);
    if (high > last) changed |= SetRange(std::max(low, last + 1), high, false);
  }
  changed |= SetRange(first, last, true);
  return changed;
}

void ListBoxWindow::SetCaret(int index) {
  if (index == caret_) return;
  if (ShowsFocus()) InvalidateItem(caret_);
  caret_ = index;
  if (ShowsFocus()) InvalidateItem(caret_);
}

void ListBoxWindow::ShiftIndexesForInsert(int index) {
  if (sel_ >= index) ++sel_;
  // The count already includes the new item. A count of 1 means the list was empty, so the caret
  // stays at 0, on the new item.
  if (items_.Count() > 1 && caret_ >= index) ++caret_;
  if (anchor_ >= index) ++anchor_;
  if (selCount_ > 0) {
    if (selLow_ >= index) ++selLow_;
    if (selHigh_ >= index) ++selHigh_;
  }
}

// The item's flag is gone with the item, so the caller passes it in.
void ListBoxWindow::ShiftIndexesForErase(int index, bool wasSelected) {
  const int count = items_.Count();
  if (sel_ == index) sel_ = -1;
  else if (sel_ > index) --sel_;
  if (caret_ > index) --caret_;
  // If the caret's own item went, its number now names the next item. Clamping covers the end:
  // caret 4 of five items becomes 3, and an empty list gets 0.
  caret_ = std::clamp(caret_, 0, std::max(count - 1, 0));
  if (anchor_ == index) anchor_ = -1;
  else if (anchor_ > index) --anchor_;
  if (Mode() != SelectionMode::Single && wasSelected) --selCount_;
  if (selCount_ <= 0) {
    selCount_ = 0;
    selLow_ = 0;
    selHigh_ = -1;
  } else {
    // When the item at the low bound goes, its successor slides into that index, so the bound
    // stays, while the high bound moves down. Erasing item 2 or item 5 turns 2 to 5 into 2 to 4.
    if (selLow_ > index) --selLow_;
    if (selHigh_ >= index) --selHigh_;
    selHigh_ = std::min(selHigh_, count - 1);
  }
}

// ---- Messages ----------------------------------------------------------------------------

LRESULT ListBoxWindow::GetCurSel() const {
  // A multiple-selection list answers with its caret, as Win32 does.
  return Mode() == SelectionMode::Single ? sel_ : caret_;
}

LRESULT ListBoxWindow::SetCurSel(int index) {
  if (Mode() != SelectionMode::Single) return LB_ERR;
  if (index == -1) {
    SelectSingle(-1);
    return LB_ERR;  // Win32's answer for a removed selection
  }
  if (!items_.Valid(index)) return LB_ERR;
  SelectSingle(index);
  SetCaret(index);
  EnsureVisible(index, false);
  return index;
}

LRESULT ListBoxWindow::GetSel(int index) const {
  if (!items_.Valid(index)) return LB_ERR;
  return IsSelected(index) ? 1 : 0;
}

LRESULT ListBoxWindow::SetSel(bool on, int index) {
  if (Mode() == SelectionMode::Single) return LB_ERR;
  if (index == -1) {
    if (items_.Count() > 0) SetRange(0, items_.Count() - 1, on);
    return LB_OKAY;
  }
  if (!items_.Valid(index)) return LB_ERR;
  SetSelected(index, on);
  SetCaret(index);
  return LB_OKAY;
}

LRESULT ListBoxWindow::GetSelCount() const {
  return Mode() == SelectionMode::Single ? LB_ERR : selCount_;
}

LRESULT ListBoxWindow::GetSelItems(int max, int* out) const {
  if (Mode() == SelectionMode::Single) return LB_ERR;
  if (!out || max <= 0) return 0;
  int n = 0;
  for (int i = selLow_; i <= selHigh_ && n < max; ++i)
    if (items_[i].selected) out[n++] = i;
  return n;
}

LRESULT ListBoxWindow::SelItemRange(bool on, int first, int last) {
  if (Mode() == SelectionMode::Single) return LB_ERR;
  const int count = items_.Count();
  // An empty list is an error, but a reversed range or one wholly outside the list succeeds
  // without effect. A partial overlap is clipped: 7 to 20 in a list of ten becomes 7 to 9.
  if (count == 0 || first > last || first >= count || last < 0) return count == 0 ? LB_ERR : LB_OKAY;
  SetRange(std::max(first, 0), std::min(last, count - 1), on);
  return LB_OKAY;
}

LRESULT ListBoxWindow::SetCaretIndex(int index, bool partialOk) {
  if (!items_.Valid(index)) return LB_ERR;
  SetCaret(index);
  EnsureVisible(index, partialOk);
  return LB_OKAY;
}

LRESULT ListBoxWindow::SetAnchorIndex(int index) {
  if (index != -1 && !items_.Valid(index)) return LB_ERR;
  anchor_ = index;
  return LB_OKAY;
}

}  // namespace w9x::win32::listbox
