// TmyCheckListBox: item metrics and the drawing of the check cells beside the texts.
#include "checklist/myctrl_CheckListBox.h"
#include "exlib/ExBitmaps.h"
#include "win32/Controls.h"

using namespace w9x::vcl;

namespace {
// The cells of the image strip, numbered row by row: which one shows a state.
int CellFor(TCheckState state, bool enabled) {
  switch (state) {
    case cbUnchecked:
      return enabled ? 0 : 2;
    case cbChecked:
      return enabled ? 1 : 3;
    default:
      return enabled ? 10 : 11;
  }
}
}  // namespace

int TmyCheckListBox::GetItemWidth(int index) { return inherited::GetItemWidth(index) + CheckAreaWidth(); }

void TmyCheckListBox::UpdateItemHeight() {
  // Rows at least as high as a cell, whatever ItemHeight says; the owner-draw styles keep
  // their own heights.
  if (Style() != lbStandard) return;
  Canvas()->Font()->Assign(Font());
  int h = Canvas()->TextHeight("Wg");
  Perform(LB_SETITEMHEIGHT, 0, MAKELPARAM(static_cast<WORD>(Max(h, cellHeight_)), 0));
}

void TmyCheckListBox::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_FONTCHANGED:
      inherited::Dispatch(m);
      // Without a window the next creation applies the height rule.
      if (HandleAllocated()) UpdateItemHeight();
      return;
    case CN_DRAWITEM:
      // Highlight, fill and focus rectangle cover the text area; the check area is drawn
      // by DrawItem.
      reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam)->rcItem.left += CheckAreaWidth();
      break;
    default:
      break;
  }
  inherited::Dispatch(m);
}

void TmyCheckListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
  if (index < Items()->Count()) {
    bool enabled = GetItemEnabled(index);
    DrawCheckCell(Rect(rect.left - CheckAreaWidth(), rect.top, rect.left, rect.bottom), GetState(index), enabled);
    if (!enabled) Canvas()->Font()->SetColor(clGrayText);
  }
  // In the standard style the control draws the text itself and never calls OnDrawItem.
  if (Style() == lbStandard && OnDrawItem())
    DrawItemText(index, rect);
  else
    inherited::DrawItem(index, rect, state);
}

void TmyCheckListBox::DrawCheckCell(TRect r, TCheckState state, bool enabled) {
  int left = r.left + (r.right - r.left - cellWidth_) / 2;
  int top = r.top + (r.bottom - r.top - cellHeight_) / 2;
  CopyBitmapCell(*cellBitmap_, *checkImages_, 4, 3, CellFor(state, enabled));
  Canvas()->CopyRect(Rect(left, top, left + cellWidth_, top + cellHeight_), cellBitmap_->Canvas(),
                     Rect(0, 0, cellWidth_, cellHeight_));
}
