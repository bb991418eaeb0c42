// TmyCustomListBox: construction, properties, the item store's operations and the upkeep of
// the horizontal extent.
#include "checklist/myctrl_CustomListBox.h"

#include <algorithm>
#include <cmath>

#include "exlib/ExBitmaps.h"
#include "win32/Controls.h"

// Sets up the list box control, carries out its property setters and keeps the horizontal scroll
// range as wide as the widest row. Setters that alter a creation parameter store the value and
// rebuild the window, while the item operations become LB_ messages through Send. MaxItemWidth is
// the state the width code shares: RecalcHorizontalExtent builds it from all rows, and
// ExtentUpkeep, called from WndProc while AutoScroll() holds, adjusts it as rows come and go.
// Widths are measured on canvas_, so its font has to match the window's first.
W9X_IMPLEMENT_CLASS(TmyCustomListBox)

using namespace w9x::vcl;

void TmyCustomListBox::Publish(Published<TmyCustomListBox>& p) { PublishStandard(p, "TabStop").Default(true); }

TmyCustomListBox::TmyCustomListBox(TComponent* owner) : TWinControl(owner) {
  TControlStyle style{csSetCaption, csDoubleClicks};
  if (!NewStyleControls) style.Include(csFramed);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  items_.reset(CreateItemStrings());
  items_->ListBox = this;
  canvas_ = std::make_unique<TControlCanvas>();
  canvas_->SetControl(this);
}

TmyCustomListBox::~TmyCustomListBox() {
  canvas_.reset();
  items_.reset();
  SavedItems.reset();
}

TExListBoxStrings* TmyCustomListBox::CreateItemStrings() { return new TExListBoxStrings(); }

// The reset frees the previous strings object, so a pointer taken earlier from Items() dangles
// after this call.
void TmyCustomListBox::ReplaceItemStrings() {
  items_.reset(CreateItemStrings());
  items_->ListBox = this;
}

LRESULT TmyCustomListBox::Send(UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMsg(Handle(), msg, wParam, lParam);
}

template <class T>
void TmyCustomListBox::SetCreationParam(T& field, T value) {
  if (field == value) return;
  field = value;
  RecreateWnd();
}

// ---- Properties ------------------------------------------------------------------------
void TmyCustomListBox::SetBorderStyle(TBorderStyle value) { SetCreationParam(borderStyle_, value); }
void TmyCustomListBox::SetExtendedSelect(bool value) { SetCreationParam(extendedSelect_, value); }
void TmyCustomListBox::SetIntegralHeight(bool value) { SetCreationParam(integralHeight_, value); }
void TmyCustomListBox::SetMultiSelect(bool value) { SetCreationParam(multiSelect_, value); }
void TmyCustomListBox::SetSorted(bool value) { SetCreationParam(sorted_, value); }
void TmyCustomListBox::SetStyle(TListBoxStyle value) { SetCreationParam(style_, value); }
void TmyCustomListBox::SetTabWidth(int value) { SetCreationParam(tabWidth_, std::max(value, 0)); }

void TmyCustomListBox::SetItemHeight(int value) {
  if (value > 0) SetCreationParam(itemHeight_, value);
}

int TmyCustomListBox::ItemHeight() {
  if (!HandleAllocated() || style_ != lbStandard) return itemHeight_;
  RECT r{};
  Send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r.bottom - r.top;
}

void TmyCustomListBox::SetColumns(int value) {
  if (value == columns_) return;
  if (columns_ == 0 || value == 0) {
    // Single- and multi-column lists differ in a creation style.
    columns_ = value;
    RecreateWnd();
    return;
  }
  columns_ = value;
  if (HandleAllocated()) ApplyColumnWidth();
}

void TmyCustomListBox::ApplyColumnWidth() {
  // This is (Width() - 2) / columns_ rounded up: a width of 121 with 3 columns gives (121 + 3 - 3)
  // / 3 = 40, as 119 / 3 lies just under 40.
  if (columns_ > 0) Send(LB_SETCOLUMNWIDTH, static_cast<WPARAM>((Width() + columns_ - 3) / columns_), 0);
}

void TmyCustomListBox::SetItems(TStrings* value) { items_->Assign(value); }

void TmyCustomListBox::Clear() { items_->Clear(); }

int TmyCustomListBox::ItemIndex() { return static_cast<int>(Send(LB_GETCURSEL, 0, 0)); }

void TmyCustomListBox::SetItemIndex(int value) {
  // LB_SETCURSEL also scrolls the item into view, so an index that is already current is left
  // alone. A value of -1 clears the selection of a single-select list.
  if (ItemIndex() != value) Send(LB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

// ---- The item store's operations -------------------------------------------------------
LRESULT TmyCustomListBox::GetItemData(int index) { return Send(LB_GETITEMDATA, static_cast<WPARAM>(index), 0); }

void TmyCustomListBox::SetItemData(int index, LRESULT data) { Send(LB_SETITEMDATA, static_cast<WPARAM>(index), data); }

void TmyCustomListBox::ResetContent() { Send(LB_RESETCONTENT, 0, 0); }

void TmyCustomListBox::DeleteString(int index) { Send(LB_DELETESTRING, static_cast<WPARAM>(index), 0); }

// ---- Item widths and the horizontal extent ---------------------------------------------
int TmyCustomListBox::TabDistance() {
  // A quarter of the "0" width per dialog unit; halves go to the even neighbour.
  return static_cast<int>(std::lrint(canvas_->TextWidth("0") * tabWidth_ * 0.25));
}

int TmyCustomListBox::GetItemWidth(int index) {
  // The handler's width counts only for owner-drawn rows that also have an OnDrawItem handler;
  // otherwise the row is measured as text below.
  if (style_ != lbStandard && onGetItemWidth_ && onDrawItem_) {
    int width = 0;
    onGetItemWidth_(this, index, width);
    return width;
  }
  std::string text = items_->Get(index) + "x";
  if (tabWidth_ > 0) {
    // DrawItemText uses the same distance, so measured and drawn tabs agree. With a "0" 7 pixels
    // wide and a TabWidth of 10 it is 17.5, rounded to 18.
    INT tab = TabDistance();
    DWORD extent = GetTabbedTextExtentA(canvas_->Handle(), text.c_str(), static_cast<int>(text.size()), 1, &tab);
    return LOWORD(extent);
  }
  return canvas_->TextWidth(text);
}

void TmyCustomListBox::SendHorizontalExtent() { Send(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(MaxItemWidth), 0); }

void TmyCustomListBox::RecalcHorizontalExtent() {
  MaxItemWidth = 0;
  int count = items_->Count();
  for (int i = 0; i < count; ++i) MaxItemWidth = Max(MaxItemWidth, GetItemWidth(i));
  SendHorizontalExtent();
}

void TmyCustomListBox::ScrollToLeftEdge() { Perform(WM_HSCROLL, SB_LEFT, 0); }

void TmyCustomListBox::SetAutoScroll(bool value) {
  if (value == AutoScroll()) return;
  autoScroll_ = value;
  RestartExtent();
}

void TmyCustomListBox::RestartExtent() {
  ScrollToLeftEdge();
  if (!HandleAllocated()) return;
  if (AutoScroll())
    RecalcHorizontalExtent();
  else
    Send(LB_SETHORIZONTALEXTENT, 0, 0);
}

void TmyCustomListBox::SetOnDrawItem(const TDrawItemEvent& value) {
  // GetItemWidth asks only whether a draw handler is set, so exchanging one for another changes no
  // width.
  bool presenceChanged = static_cast<bool>(value) != static_cast<bool>(onDrawItem_);
  onDrawItem_ = value;
  if (presenceChanged) RestartExtent();
}

void TmyCustomListBox::SetOnGetItemWidth(const TGetItemWidthEvent& value) {
  bool presenceChanged = static_cast<bool>(value) != static_cast<bool>(onGetItemWidth_);
  onGetItemWidth_ = value;
  if (presenceChanged) RestartExtent();
}

void TmyCustomListBox::ExtentUpkeep(TMessage& m) {
  switch (m.Msg) {
    case WM_SETFONT:
      // The canvas has to take over the new font before the rows are measured, or the extent would
      // still follow the old one.
      inherited::WndProc(m);
      canvas_->Font()->Assign(Font());
      RecalcHorizontalExtent();
      return;
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
      inherited::WndProc(m);
      // A refused string names no item; there is nothing to measure.
      if (m.Result < 0) return;
      // The result is the index where the item landed, which in a sorted list need not be the end.
      // An addition can only raise the maximum, so one row is measured: from 80, a row of 95 makes
      // it 95 and one of 60 leaves it.
      MaxItemWidth = Max(MaxItemWidth, GetItemWidth(static_cast<int>(m.Result)));
      SendHorizontalExtent();
      return;
    case LB_DELETESTRING: {
      // The width has to be read while the item still exists. With rows of 95 and 60, deleting the
      // 60 leaves the maximum alone, but deleting the 95 means measuring the rest again.
      int width = GetItemWidth(static_cast<int>(static_cast<INT_PTR>(m.WParam)));
      if (width < MaxItemWidth) {
        inherited::WndProc(m);
        return;
      }
      ScrollToLeftEdge();
      inherited::WndProc(m);
      RecalcHorizontalExtent();
      return;
    }
    case LB_RESETCONTENT:
      MaxItemWidth = 0;
      SendHorizontalExtent();
      ScrollToLeftEdge();
      inherited::WndProc(m);
      return;
    default:
      inherited::WndProc(m);
  }
}
