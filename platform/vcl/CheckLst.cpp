/*
 * Keeps a check state and an enabled flag per item in a vector that runs parallel to the list's
 * items, and draws and toggles the boxes from it. The item hooks change the vector before they
 * pass the change on, so an index means the same item in both. User input goes from KeyPress or
 * MouseDown to ToggleClickCheck, which calls SetState and then ClickCheck; a program that calls
 * SetState itself gets the repaint without the event.
 */
#include "vcl/CheckLst.h"

#include <algorithm>

#include "vcl/Consts.h"
#include "vcl/DcState.h"

W9X_IMPLEMENT_CLASS(TCheckListBox)

namespace {
constexpr int kCellSize = 13;
}

TCheckListBox::TCheckListBox(TComponent* owner) : TCustomListBox(owner) {}

const TCheckListBox::ItemState& TCheckListBox::At(int index) const {
  // The range check must come first, since the vector's operator[] makes none.
  if (index < 0 || index >= static_cast<int>(states_.size())) TStrings::Error(w9x::vcl::SListIndexError, index);
  return states_[static_cast<std::size_t>(index)];
}

TCheckListBox::ItemState& TCheckListBox::At(int index) {
  return const_cast<ItemState&>(static_cast<const TCheckListBox*>(this)->At(index));
}

void TCheckListBox::ItemInserted(int index, const std::string& text) {
  // A new item starts unchecked and enabled. Its entry exists before the inherited call, so
  // drawing started from there can already look it up.
  states_.insert(states_.begin() + index, ItemState{});
  inherited::ItemInserted(index, text);
}

void TCheckListBox::ItemDeleted(int index) {
  states_.erase(states_.begin() + index);
  inherited::ItemDeleted(index);
}

void TCheckListBox::ItemsCleared() {
  states_.clear();
  inherited::ItemsCleared();
}

void TCheckListBox::ItemsReordered(const std::vector<int>& from) {
  std::vector<ItemState> reordered;
  reordered.reserve(from.size());
  // Entry k of `from` is the old index of the item now at k: {2, 0, 1} turns the states A, B, C
  // into C, A, B.
  for (int i : from) reordered.push_back(states_[static_cast<std::size_t>(i)]);
  states_ = std::move(reordered);
  inherited::ItemsReordered(from);
}

bool TCheckListBox::Checked(int index) const { return At(index).state == cbChecked; }

void TCheckListBox::SetChecked(int index, bool value) { SetState(index, value ? cbChecked : cbUnchecked); }

TCheckBoxState TCheckListBox::State(int index) const { return At(index).state; }

void TCheckListBox::SetState(int index, TCheckBoxState value) {
  ItemState& s = At(index);
  if (s.state == value) return;
  s.state = value;
  InvalidateCheck(index);
}

bool TCheckListBox::ItemEnabled(int index) const { return At(index).enabled; }

void TCheckListBox::SetItemEnabled(int index, bool value) {
  ItemState& s = At(index);
  if (s.enabled == value) return;
  s.enabled = value;
  // The text turns grey too.
  if (!HandleAllocated()) return;
  RECT r = ItemRect(index);
  InvalidateRect(Handle(), &r, FALSE);
}

void TCheckListBox::SetFlat(bool value) {
  if (flat_ == value) return;
  flat_ = value;
  Invalidate();
}

void TCheckListBox::InvalidateCheck(int index) {
  if (!HandleAllocated()) return;
  RECT r = ItemRect(index);
  r.right = r.left + kCheckWidth;
  InvalidateRect(Handle(), &r, FALSE);
  // The program may go on working without a message loop (a tick of a long check): the box
  // shows its new state now.
  UpdateWindow(Handle());
}

void TCheckListBox::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // Without one of the two owner-draw styles the system would paint the items itself and ask for
  // no drawing, so no check boxes would show.
  if (!(params.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) params.Style |= LBS_OWNERDRAWFIXED;
}

int TCheckListBox::StandardItemHeight() {
  w9x::vcl::MeasureDC measure;
  HGDIOBJ old = SelectObject(measure.Get(), Font()->Handle());
  SIZE size{};
  GetTextExtentPoint32A(measure.Get(), "Wg", 2, &size);
  SelectObject(measure.Get(), old);
  // Text 11 pixels high still gives 13, so that the box fits; text 16 high gives 16.
  return std::max<int>(size.cy, kCellSize);
}

void TCheckListBox::ApplyItemHeight() {
  // In the standard style the items are as high as the text or the check box needs.
  if (Style() == lbStandard) SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, StandardItemHeight());
  else inherited::ApplyItemHeight();
}

void TCheckListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
  TCanvas* canvas = Canvas();
  const ItemState& s = At(index);
  TRect check = rect;
  check.right = check.left + kCheckWidth;
  rect.left = check.right;
  // The check area keeps the list's colour when the item is highlighted.
  HDC dc = canvas->Handle();
  HBRUSH back = CreateSolidBrush(ColorToRGB(Color()));
  FillRect(dc, &check, back);
  DeleteObject(back);
  // Centres the box in the check area: (15 - 13) / 2 leaves 1 pixel at the left, and a row 16 high
  // leaves 1 above.
  RECT cell{check.left + (kCheckWidth - kCellSize) / 2, check.top + (check.bottom - check.top - kCellSize) / 2, 0, 0};
  cell.right = cell.left + kCellSize;
  cell.bottom = cell.top + kCellSize;
  UINT flags = DFCS_BUTTONCHECK;
  if (s.state == cbChecked) flags |= DFCS_CHECKED;
  if (s.state == cbGrayed) flags |= DFCS_CHECKED | DFCS_BUTTON3STATE;
  if (flat_) flags |= DFCS_FLAT;
  if (!s.enabled || !Enabled()) flags |= DFCS_INACTIVE;
  DrawFrameControl(dc, &cell, DFC_BUTTON, flags);
  // Set before the event, so a handler that draws the text starts with the grey colour too.
  if (!s.enabled) canvas->Font()->SetColor(clGrayText);
  // A handler replaces the background and text drawing below; its rectangle starts to the right of
  // the check area.
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  canvas->FillRect(rect);
  canvas->TextOut(rect.left + 2, rect.top, Items()->Strings(index));
}

void TCheckListBox::KeyPress(char& key) {
  inherited::KeyPress(key);
  // The key is read after the inherited call, which takes it by reference, so a handler that
  // changes it there also stops the toggle.
  if (key == ' ') ToggleClickCheck(ItemIndex());
}

void TCheckListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    const int index = ItemAtPos(Point(x, y), true);
    // Measured from the item's own left edge: offsets 0 to 14 hit the check area, and 15 is
    // already text.
    if (index >= 0 && x - ItemRect(index).left < kCheckWidth) ToggleClickCheck(index);
  }
  inherited::MouseDown(button, shift, x, y);
}

void TCheckListBox::ToggleClickCheck(int index) {
  // ItemIndex can be -1 when no item is current. The range tests stand before ItemEnabled, which
  // reports a bad index as an error.
  if (index < 0 || index >= Items()->Count() || !ItemEnabled(index)) return;
  TCheckBoxState next = cbUnchecked;
  switch (State(index)) {
    case cbUnchecked: next = cbChecked; break;
    // With grayed allowed the cycle is unchecked, checked, grayed, unchecked; without it a checked
    // item goes straight back to unchecked.
    case cbChecked: next = allowGrayed_ ? cbGrayed : cbUnchecked; break;
    case cbGrayed: next = cbUnchecked; break;
  }
  SetState(index, next);
  ClickCheck();
}

void TCheckListBox::ClickCheck() {
  if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::Dispatch(TMessage& message) {
  if (message.Msg == CN_MEASUREITEM && Style() == lbStandard) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam)->itemHeight = static_cast<UINT>(StandardItemHeight());
    message.Result = 1;
    return;
  }
  if (message.Msg == CM_FONTCHANGED && HandleAllocated()) {
    inherited::Dispatch(message);
    // The system asks for a fixed item height when the list is created, not at a font change, so
    // the new height is sent here.
    ApplyItemHeight();
    Invalidate();
    return;
  }
  inherited::Dispatch(message);
}

void TCheckListBox::Publish(w9x::vcl::Published<TCheckListBox>& p) {
  PublishListBox(p);
  p.Bool("Flat", &TCheckListBox::Flat, &TCheckListBox::SetFlat).Default(true);
  p.Bool("AllowGrayed", &TCheckListBox::AllowGrayed, &TCheckListBox::SetAllowGrayed).Default(false);
  p.Event("OnClickCheck", &TCheckListBox::OnClickCheck);
}
