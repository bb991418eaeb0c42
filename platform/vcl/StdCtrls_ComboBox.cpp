// Combo boxes over the system COMBOBOX class (the drop-down list form).

#include <algorithm>

#include "vcl/StdCtrls.h"

// Wraps the system COMBOBOX as a list-only control on top of TCustomListControl, which holds the
// items and fills the window with them. CreateParams turns the style field into window style bits
// for each new window. Notifications come back through Dispatch, which answers measuring requests
// and turns a selection change into OnChange.
W9X_IMPLEMENT_CLASS(TCustomComboBox)
W9X_IMPLEMENT_CLASS(TComboBox)

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TCustomListControl(owner, {CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_GETCURSEL,
                                 CB_SETCURSEL}) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks, csFixedHeight});
  SetBounds(0, 0, 145, 21);
}

void TCustomComboBox::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  CreateSubClass(params, WC_COMBOBOXA);
  // The system class knows the drop-down list form only: a field that cannot be typed into.
  params.Style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS;
  if (style_ == csOwnerDrawFixed) params.Style |= CBS_OWNERDRAWFIXED;
  if (style_ == csOwnerDrawVariable) params.Style |= CBS_OWNERDRAWVARIABLE;
  if (TabStop()) params.Style |= WS_TABSTOP;
}

// The base class's CreateWnd calls this once the items are in the window.
void TCustomComboBox::ApplyItemHeight() {
  if (style_ != csOwnerDrawFixed) return;
  // The selection field and the items of the list alike.
  SendMessageA(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), ItemHeight());
  // In the fixed style one height serves the whole list, so setting it for item 0 is enough.
  SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, ItemHeight());
}

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
  if (style_ == value) return;
  // The owner-draw bits are fixed once a window exists, so the field is set first and CreateParams
  // picks it up during the rebuild.
  style_ = value;
  RecreateWnd();
}

bool TCustomComboBox::DroppedDown() { return SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }
void TCustomComboBox::SetDroppedDown(bool value) { SendMessageA(Handle(), CB_SHOWDROPDOWN, value ? TRUE : FALSE, 0); }

// The system class sizes its list by the height its window was given, field and list
// together, while the control's height is the field's alone: before the list opens it is
// given room for DropDownCount rows, and opens as tall as its items need within that.
void TCustomComboBox::AdjustDropDown() {
  const auto itemHeight = static_cast<int>(SendMessageA(Handle(), CB_GETITEMHEIGHT, 0, 0));
  const int listHeight = std::max(dropDownCount_, 1) * std::max(itemHeight, 1) + 2 * GetSystemMetrics(SM_CYBORDER);
  SetWindowPos(Handle(), nullptr, 0, 0, Width(), Height() + listHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam)->itemHeight = static_cast<UINT>(ItemHeight());
      message.Result = 1;
      return;
    case CN_COMMAND:
      if (message.WParamHi() == CBN_DROPDOWN) AdjustDropDown();
      if (message.WParamHi() == CBN_SELCHANGE) {
        Change();
        return;
      }
      break;
    default:
      break;
  }
  inherited::Dispatch(message);
}

void TComboBox::Publish(w9x::vcl::Published<TComboBox>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, kWindowed, kClickEvents, kFocusEvents, kKeyEvents, kDragEvents});
  p.Object("Items", &TCustomListControl::Items);
  p.Int("ItemHeight", &TCustomListControl::ItemHeight, &TCustomListControl::SetItemHeight).Default(16);
  p.Enum("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(csDropDownList);
  p.Event("OnChange", &TCustomComboBox::OnChange);
  p.Event("OnDrawItem", &TCustomListControl::OnDrawItem);
}
