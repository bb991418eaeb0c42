// TmyCheckListBox: construction and destruction, published members, the item objects, the
// state operations and the keeping of states across a re-creation of the window.
#include "checklist/myctrl_CheckListBox.h"

#include "win32/Controls.h"

W9X_IMPLEMENT_CLASS(TCheckListBoxItem)
W9X_IMPLEMENT_CLASS(TmyCheckListBox)

using namespace w9x::vcl;

void TmyCheckListBox::Publish(Published<TmyCheckListBox>& p) {
  using B = TmyCustomListBox;
  using C = TmyCheckListBox;
  using namespace w9x::vcl::standard;
  PublishStandard(p, "Align");
  p.Bool("AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed).Default(false);
  p.Bool("AutoScroll", &B::AutoScroll, &B::SetAutoScroll).Default(true);
  p.Enum("BorderStyle", &B::BorderStyle, &B::SetBorderStyle).Default(bsSingle);
  // A new control is clWindow whatever its parent shows (ParentColor is False): only
  // another colour needs writing.
  PublishStandard(p, "Color").Default(clWindow);
  p.Int("Columns", &B::Columns, &B::SetColumns).Default(0);
  PublishStandard(p, {"Ctl3D", kDrag, "Enabled"});
  p.Bool("ExtendedSelect", &B::ExtendedSelect, &B::SetExtendedSelect).Default(true);
  PublishStandard(p, "Font");
  PublishStandard(p, "Hint");
  p.Bool("IntegralHeight", &B::IntegralHeight, &B::SetIntegralHeight).Default(false);
  p.Int("ItemHeight", &B::ItemHeight, &B::SetItemHeight);
  // The items travel in "Strings" (DefineProperties); Items.Strings is still understood.
  p.Object("Items", &B::Items).Stored(false);
  p.Bool("MultiSelect", &B::MultiSelect, &B::SetMultiSelect).Default(false);
  PublishStandard(p, "ParentColor").Default(false);
  PublishStandard(p, {"ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
  p.Bool("Sorted", &B::Sorted, &B::SetSorted).Default(false);
  p.Enum("Style", &B::Style, &B::SetStyle).Default(lbStandard);
  PublishStandard(p, "TabOrder");
  p.Int("TabWidth", &B::TabWidth, &B::SetTabWidth).Default(0);
  PublishStandard(p, "Visible");
  // The events too stand in alphabetical order, as all of this control's members do.
  PublishStandard(p, {kClickEvents, "OnDragDrop", "OnDragOver", "OnEndDrag", kFocusEvents, kKeyEvents, kMouseEvents,
                      "OnStartDrag"});
  p.Event("OnClickCheck", &C::OnClickCheck);
  p.Event("OnDrawItem", &B::OnDrawItem, &B::SetOnDrawItem);
  p.Event("OnGetItemWidth", &B::OnGetItemWidth, &B::SetOnGetItemWidth);
  p.Event("OnMeasureItem", &B::OnMeasureItem);
  p.Event("OnStateChange", &C::OnStateChange);
}

TmyCheckListBox::TmyCheckListBox(TComponent* owner) : TmyCustomListBox(owner) {
  ReplaceItemStrings();
  // Straight into the field: there is no window yet whose extent could be renewed.
  SetAutoScrollField(true);
  checkImages_.reset(LoadBitmapResource("MYCHECK_IMAGES"));
  cellWidth_ = checkImages_->Width() / 4;
  cellHeight_ = checkImages_->Height() / 3;
  cellBitmap_ = std::make_unique<TBitmap>();
  cellBitmap_->SetWidth(cellWidth_);
  cellBitmap_->SetHeight(cellHeight_);
}

TmyCheckListBox::~TmyCheckListBox() {
  SavedStates.reset();
  cellBitmap_.reset();
  checkImages_.reset();
  // The window of a destroyed control goes without DestroyWnd; its items' objects are
  // freed here.
  FreeAllItemObjects();
}

TExListBoxStrings* TmyCheckListBox::CreateItemStrings() { return new TCheckListBoxStrings(); }

void TmyCheckListBox::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  if (!(params.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) params.Style |= LBS_OWNERDRAWFIXED;
}

// ---- Item objects ----------------------------------------------------------------------
TCheckListBoxItem* TmyCheckListBox::FindItemObject(int index) {
  LRESULT data = TmyCustomListBox::GetItemData(index);
  if (data == LB_ERR) ListIndexError(index);
  auto* item = reinterpret_cast<TCheckListBoxItem*>(data);
  // Only objects this control made count; any other value in the window is no object.
  return item && itemObjects_.count(item) ? item : nullptr;
}

TCheckListBoxItem* TmyCheckListBox::CreateItemObject(int index) {
  auto item = std::make_unique<TCheckListBoxItem>();
  itemObjects_.insert(item.get());
  TmyCustomListBox::SetItemData(index, reinterpret_cast<LRESULT>(item.get()));
  return item.release();
}

TCheckListBoxItem* TmyCheckListBox::GetItemObject(int index) {
  TCheckListBoxItem* item = FindItemObject(index);
  return item ? item : CreateItemObject(index);
}

void TmyCheckListBox::FreeItemObject(TCheckListBoxItem* item) {
  if (!item) return;
  itemObjects_.erase(item);
  delete item;
}

void TmyCheckListBox::FreeAllItemObjects() {
  for (TCheckListBoxItem* item : itemObjects_) delete item;
  itemObjects_.clear();
}

LRESULT TmyCheckListBox::GetItemData(int index) {
  TCheckListBoxItem* item = FindItemObject(index);
  return item ? item->Data : 0;
}

void TmyCheckListBox::SetItemData(int index, LRESULT data) { GetItemObject(index)->Data = data; }

void TmyCheckListBox::DeleteString(int index) {
  // The object goes only once its item is gone, so that a failed deletion leaves the item
  // whole.
  TCheckListBoxItem* item = FindItemObject(index);
  TmyCustomListBox::DeleteString(index);
  FreeItemObject(item);
}

void TmyCheckListBox::ResetContent() {
  TmyCustomListBox::ResetContent();
  // Every object this control holds belongs to an item of this window.
  FreeAllItemObjects();
}

// ---- States and enabled flags ----------------------------------------------------------
TCheckState TmyCheckListBox::GetState(int index) {
  TCheckListBoxItem* item = FindItemObject(index);
  return item ? item->State : cbUnchecked;
}

void TmyCheckListBox::SetState(int index, TCheckState value) {
  if (GetState(index) == value) return;
  GetItemObject(index)->State = value;
  InvalidateCheckArea(index);
  if (!ComponentState().Contains(csReading)) StateChange(index);
}

bool TmyCheckListBox::GetItemEnabled(int index) {
  TCheckListBoxItem* item = FindItemObject(index);
  return item ? item->Enabled : true;
}

void TmyCheckListBox::SetItemEnabled(int index, bool value) {
  if (GetItemEnabled(index) == value) return;
  GetItemObject(index)->Enabled = value;
  Invalidate();
}

void TmyCheckListBox::InvalidateCheckArea(int index) {
  // The check steps run without returning to the message loop: the tick must be on the
  // screen before the caller goes on.
  TRect r = ItemRect(index);
  r.right = r.left + CheckAreaWidth();
  InvalidateRect(Handle(), &r, !ControlStyle().Contains(csOpaque));
  UpdateWindow(Handle());
}

void TmyCheckListBox::ClickCheck() {
  if (OnClickCheck) OnClickCheck(this);
}

void TmyCheckListBox::StateChange(int index) {
  if (OnStateChange) OnStateChange(this, index);
}

// ---- Re-creation of the window ---------------------------------------------------------
void TmyCheckListBox::DestroyWnd() {
  int count = Items()->Count();
  if (count > 0) {
    SavedStates = std::make_unique<std::vector<std::uint32_t>>();
    SavedStates->reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      TCheckListBoxItem* item = FindItemObject(i);
      std::uint32_t state = item ? item->State : cbUnchecked;
      std::uint32_t enabled = item ? (item->Enabled ? 1 : 0) : 1;
      SavedStates->push_back(state << 16 | enabled);
    }
  }
  // The base saves texts with their data words, read through the objects still alive here.
  inherited::DestroyWnd();
  FreeAllItemObjects();
}

void TmyCheckListBox::SavedItemRestored(int savedIndex, int index) {
  if (!SavedStates || static_cast<std::size_t>(savedIndex) >= SavedStates->size()) return;
  const std::uint32_t packed = (*SavedStates)[static_cast<std::size_t>(savedIndex)];
  placedLooks_[GetItemObject(index)] = {static_cast<TCheckState>(packed >> 16), (packed & 0xFFFF) != 0};
}

void TmyCheckListBox::CreateWnd() {
  placedLooks_.clear();
  inherited::CreateWnd();
  SavedStates.reset();
  ApplyPlacedLooks();
  UpdateItemHeight();
}

// Each item's object travelled with it to wherever the window put it; its look follows
// once every item is in, so that the state changes name the items' final places.
void TmyCheckListBox::ApplyPlacedLooks() {
  std::unordered_map<TCheckListBoxItem*, ItemLook> looks = std::move(placedLooks_);
  placedLooks_.clear();
  if (looks.empty()) return;
  const int count = Items()->Count();
  for (int i = 0; i < count; ++i) {
    const auto look = looks.find(FindItemObject(i));
    if (look == looks.end()) continue;
    ApplyLook(i, look->second);
  }
}

TmyCheckListBox::ItemLook TmyCheckListBox::LookAt(int index) { return {GetState(index), GetItemEnabled(index)}; }

void TmyCheckListBox::ApplyLook(int index, ItemLook look) {
  SetState(index, look.state);
  SetItemEnabled(index, look.enabled);
}
