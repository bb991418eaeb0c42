// List boxes over the system LISTBOX class; owner drawing on their canvas.

#include "vcl/Consts.h"
#include "vcl/StdCtrls.h"

// Wraps the system LISTBOX for TCustomListControl, which owns the items and mirrors them into the
// window. The options are kept in fields that CreateParams turns into style bits, so their setters
// rebuild the window. Selection, scrolling and item positions are asked of the window itself.
// Dispatch answers measuring requests and turns the list's notifications into Click and DblClick.
W9X_IMPLEMENT_CLASS(TCustomListBox)
W9X_IMPLEMENT_CLASS(TListBox)

TCustomListBox::TCustomListBox(TComponent* owner)
    : TCustomListControl(owner, {LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCURSEL,
                                 LB_SETCURSEL}) {
  // Clicks and double clicks come from the system class's notifications.
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetBounds(0, 0, 121, 97);
}

void TCustomListBox::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  CreateSubClass(params, WC_LISTBOXA);
  // LBS_NOTIFY makes the system send the selection and double-click notifications that Dispatch
  // relies on, and LBS_HASSTRINGS keeps the text in the list even when items are owner-drawn.
  params.Style |= LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL;
  if (style_ == lbOwnerDrawFixed) params.Style |= LBS_OWNERDRAWFIXED;
  if (style_ == lbOwnerDrawVariable) params.Style |= LBS_OWNERDRAWVARIABLE;
  // extendedSelect_ counts only together with multiSelect_: it chooses selection with Shift and
  // Ctrl over toggling an item by a click.
  if (multiSelect_) params.Style |= extendedSelect_ ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (!integralHeight_) params.Style |= LBS_NOINTEGRALHEIGHT;
  if (TabStop()) params.Style |= WS_TABSTOP;
  if (borderStyle_ == bsSingle) {
    if (w9x::vcl::NewStyleControls && Ctl3D()) params.ExStyle |= WS_EX_CLIENTEDGE;
    else params.Style |= WS_BORDER;
  }
}

void TCustomListBox::ApplyItemHeight() {
  // One height serves all items of the fixed style, so index 0 is enough; in the variable style
  // MeasureItem supplies heights as the system asks for them.
  if (style_ == lbOwnerDrawFixed) SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, ItemHeight());
}

// With several selected, the current item is the one with the caret.
int TCustomListBox::ItemIndex() {
  if (!multiSelect_ || !HandleAllocated()) return inherited::ItemIndex();
  return static_cast<int>(SendMessageA(Handle(), LB_GETCARETINDEX, 0, 0));
}

void TCustomListBox::SetItemIndex(int value) {
  if (!multiSelect_ || !HandleAllocated()) return inherited::SetItemIndex(value);
  // Moves the caret only; which items are selected does not change.
  SendMessageA(Handle(), LB_SETCARETINDEX, static_cast<WPARAM>(value), 0);
}

void TCustomListBox::SetStyle(TListBoxStyle value) {
  if (style_ == value) return;
  style_ = value;
  RecreateWnd();
}

bool TCustomListBox::Sorted() const { return ListItems()->Sorted(); }
// The order belongs to the item list, not to a window style, so no rebuild is needed.
void TCustomListBox::SetSorted(bool value) { ListItems()->SetSorted(value); }

void TCustomListBox::SetMultiSelect(bool value) {
  if (multiSelect_ == value) return;
  multiSelect_ = value;
  RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool value) {
  if (extendedSelect_ == value) return;
  extendedSelect_ = value;
  RecreateWnd();
}

void TCustomListBox::SetIntegralHeight(bool value) {
  if (integralHeight_ == value) return;
  integralHeight_ = value;
  RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  RecreateWnd();
}

bool TCustomListBox::Selected(int index) {
  const LRESULT r = SendMessageA(Handle(), LB_GETSEL, static_cast<WPARAM>(index), 0);
  // LB_ERR is -1 and would count as selected in the test below, so it is checked first.
  if (r == LB_ERR) TStrings::Error(w9x::vcl::SListIndexError, index);
  return r != 0;
}

void TCustomListBox::SetSelected(int index, bool value) {
  LRESULT r = 0;
  // In single selection, a value of false clears the selection whatever the index is.
  if (multiSelect_) r = SendMessageA(Handle(), LB_SETSEL, value ? TRUE : FALSE, index);
  else r = SendMessageA(Handle(), LB_SETCURSEL, value ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1), 0);
  // LB_SETCURSEL with -1 returns LB_ERR even though it succeeds, so an error there counts only
  // when an item was to be selected.
  if (r == LB_ERR && (multiSelect_ || value)) TStrings::Error(w9x::vcl::SListIndexError, index);
}

int TCustomListBox::TopIndex() { return static_cast<int>(SendMessageA(Handle(), LB_GETTOPINDEX, 0, 0)); }
void TCustomListBox::SetTopIndex(int value) { SendMessageA(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(value), 0); }

TRect TCustomListBox::ItemRect(int index) {
  RECT r{};
  SendMessageA(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return r;
}

int TCustomListBox::ItemAtPos(TPoint pos, bool existing) {
  const int count = Items()->Count();
  const TRect client = ClientRect();
  if (PtInRect(&client, pos)) {
    for (int i = TopIndex(); i < count; ++i) {
      RECT r{};
      if (SendMessageA(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        break;
      // Items run downwards from the top visible one, so the first that starts below the client
      // area ends the search.
      if (r.top >= client.bottom) break;
      if (PtInRect(&r, pos)) return i;
    }
  }
  // A point on no item gives -1 or, when existing is false, the count: 5 with five items, which is
  // the insertion place at the end.
  return existing ? -1 : count;
}

void TCustomListBox::MeasureItem(int index, int& height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomListBox::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_MEASUREITEM: {
      auto& mis = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
      // The common height is the starting value, so it stands unless a handler changes it.
      int height = ItemHeight();
      if (style_ == lbOwnerDrawVariable) MeasureItem(static_cast<int>(mis.itemID), height);
      mis.itemHeight = static_cast<UINT>(height);
      message.Result = 1;
      return;
    }
    case CN_COMMAND:
      if (message.WParamHi() == LBN_SELCHANGE) {
        Click();
        return;
      }
      if (message.WParamHi() == LBN_DBLCLK) {
        DblClick();
        return;
      }
      break;
    default:
      break;
  }
  inherited::Dispatch(message);
}
