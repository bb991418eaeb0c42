// Radio groups: a group box frame, and a radio button of its own for each of its items.

#include <algorithm>

#include "vcl/DcState.h"
#include "vcl/ExtCtrls.h"

W9X_IMPLEMENT_CLASS(TCustomRadioGroup)
W9X_IMPLEMENT_CLASS(TRadioGroup)

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner)
    : TCustomGroupBox(owner), items_(std::make_unique<TStringList>()) {
  items_->OnChange = [this](TObject*) { UpdateButtons(); };
}

TCustomRadioGroup::~TCustomRadioGroup() { items_->OnChange = nullptr; }

// Brings the buttons in line with the items: surplus ones are freed from the end, missing ones are
// added, and the rest are reused with new captions. It does nothing while the form loads, so
// Loaded has to call it afterwards.
void TCustomRadioGroup::UpdateButtons() {
  if (ComponentState().Contains(csLoading)) return;
  updating_ = true;
  while (static_cast<int>(buttons_.size()) > items_->Count()) {
    buttons_.back()->Free();
    buttons_.pop_back();
  }
  while (static_cast<int>(buttons_.size()) < items_->Count()) {
    // Owned by the group, so that the form's description never holds them.
    auto* button = Create<TRadioButton>(this);
    button->SetParent(this);
    button->OnClick = [this, button](TObject*) { ButtonClicked(button); };
    buttons_.push_back(button);
  }
  for (int i = 0; i < items_->Count(); ++i) {
    TRadioButton* b = buttons_[static_cast<std::size_t>(i)];
    b->SetCaption(items_->Strings(i));
    b->SetChecked(i == itemIndex_);
  }
  // A shorter list may have lost the chosen item. No button matched such an index in the loop
  // above, so none is checked.
  if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
  updating_ = false;
  ArrangeButtons();
}

// Fills the group column by column. Five items in two columns give (5 + 2 - 1) / 2 = 3 rows, with
// items 0 to 2 on the left and 3 and 4 on the right.
void TCustomRadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  w9x::vcl::MeasureDC measure;
  HGDIOBJ old = SelectObject(measure.Get(), Font()->Handle());
  TEXTMETRICA tm{};
  GetTextMetricsA(measure.Get(), &tm);
  // The group's font must not stay selected when `measure` gives up its device context.
  SelectObject(measure.Get(), old);
  const int columns = std::max(columns_, 1);
  const int rows = (static_cast<int>(buttons_.size()) + columns - 1) / columns;
  const int top = tm.tmHeight + 2;
  const int columnWidth = (Width() - 10) / columns;
  // At least one pixel, so that a group too low for its rows still steps downwards.
  const int rowHeight = std::max((Height() - top - 5) / rows, 1);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const int column = static_cast<int>(i) / rows;
    const int row = static_cast<int>(i) % rows;
    buttons_[i]->SetBounds(8 + column * columnWidth, top + row * rowHeight + (rowHeight - tm.tmHeight - 4) / 2,
                           columnWidth - 8, tm.tmHeight + 4);
  }
}

// Makes a button's click the group's own. A button that is being unchecked, or set by the group
// itself, is not a choice.
void TCustomRadioGroup::ButtonClicked(TRadioButton* button) {
  if (updating_ || !button->Checked()) return;
  auto at = std::find(buttons_.begin(), buttons_.end(), button);
  if (at == buttons_.end()) return;
  itemIndex_ = static_cast<int>(at - buttons_.begin());
  Click();
}

void TCustomRadioGroup::SetItemIndex(int value) {
  // While loading, the index may arrive before the items, so one past the end is kept for
  // UpdateButtons to judge.
  if (value < -1 || (!ComponentState().Contains(csLoading) && value >= items_->Count())) value = -1;
  itemIndex_ = value;
  if (ComponentState().Contains(csLoading)) return;
  // With updating_ set, ButtonClicked returns early, so setting the index from code does not call
  // Click.
  updating_ = true;
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetChecked(static_cast<int>(i) == value);
  updating_ = false;
}

void TCustomRadioGroup::SetColumns(int value) {
  value = std::clamp(value, 1, 16);
  if (columns_ == value) return;
  columns_ = value;
  ArrangeButtons();
  Invalidate();
}

void TCustomRadioGroup::SetBounds(int left, int top, int width, int height) {
  // The base class goes first, because ArrangeButtons reads the new Width and Height.
  inherited::SetBounds(left, top, width, height);
  ArrangeButtons();
}

void TCustomRadioGroup::Loaded() {
  // UpdateButtons returns at once while csLoading is set, so the inherited Loaded has to run
  // before it.
  inherited::Loaded();
  UpdateButtons();
}

void TRadioGroup::Publish(w9x::vcl::Published<TRadioGroup>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Align", "Caption", kColor, kCtl3D, kFont, kState, kHints, kTabs, kDrag, "PopupMenu",
                      "OnClick", kFocusEvents, kDragEvents});
  p.Object("Items", &TCustomRadioGroup::Items);
  p.Int("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex).Default(-1);
  p.Int("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns).Default(1);
}
