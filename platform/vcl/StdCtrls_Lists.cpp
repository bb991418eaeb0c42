// The item list of list boxes and combo boxes, mirrored into their windows.

#include <algorithm>
#include <cctype>
#include <numeric>

#include "vcl/Consts.h"
#include "vcl/StdCtrls.h"

// Holds the items in a vector that lives on when the window is destroyed, and repeats changes of
// text and order in the window by message. TListItems alters its vector first and then tells
// owner_, which sends the message if a window exists. CreateWnd fills a new window from the
// vector. The selection belongs to the window while there is one and to itemIndex_ otherwise, with
// DestroyWnd and CreateWnd carrying it across. The message numbers come from messages_, so list
// boxes and combo boxes share this code.
W9X_IMPLEMENT_CLASS(TListItems)
W9X_IMPLEMENT_CLASS(TCustomListControl)

namespace {

// Letter case ignored, as the system list's own sorting does.
bool LessText(const std::string& a, const std::string& b) {
  // Folding to lower case puts '_' before the letters, while CompareTextCi in Strings.cpp folds to
  // upper case and puts it after them. The casts keep bytes above 127 from reaching tolower as
  // negative values.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

void TListItems::Check(int index) const {
  // Error throws, so callers may index items_ right after Check.
  if (index < 0 || index >= GetCount()) Error(w9x::vcl::SListIndexError, index);
}

std::string TListItems::Get(int index) const {
  Check(index);
  return items_[static_cast<std::size_t>(index)].text;
}

TObject* TListItems::GetObject(int index) const {
  Check(index);
  return items_[static_cast<std::size_t>(index)].object;
}

void TListItems::PutObject(int index, TObject* object) {
  Check(index);
  items_[static_cast<std::size_t>(index)].object = object;
}

void TListItems::Put(int index, const std::string& s) {
  Check(index);
  TObject* object = GetObject(index);
  Delete(index);
  InsertObject(sorted_ ? 0 : index, s, object);
}

void TListItems::SetUpdateState(bool updating) { owner_->ItemsUpdating(updating); }

int TListItems::SortedIndex(const std::string& s) const {
  // Gives the place after equal texts: among "ant", "Bee", "cat", the text "bee" gets index 2.
  // Requires items_ to be sorted already.
  auto at = std::upper_bound(items_.begin(), items_.end(), s,
                             [](const std::string& text, const Item& item) { return LessText(text, item.text); });
  return static_cast<int>(at - items_.begin());
}

int TListItems::Add(const std::string& s) {
  const int index = sorted_ ? SortedIndex(s) : GetCount();
  items_.insert(items_.begin() + index, Item{s, nullptr});
  owner_->ItemInserted(index, s);
  return index;
}

void TListItems::Insert(int index, const std::string& s) {
  if (index < 0 || index > GetCount()) Error(w9x::vcl::SListIndexError, index);
  // A sorted list decides the place itself.
  if (sorted_) index = SortedIndex(s);
  items_.insert(items_.begin() + index, Item{s, nullptr});
  owner_->ItemInserted(index, s);
}

void TListItems::Delete(int index) {
  Check(index);
  items_.erase(items_.begin() + index);
  // The owner looks at the count after the removal, so the erase comes first.
  owner_->ItemDeleted(index);
}

void TListItems::Clear() {
  items_.clear();
  owner_->ItemsCleared();
}

void TListItems::SetSorted(bool value) {
  if (sorted_ == value) return;
  sorted_ = value;
  if (!value) return;
  std::vector<int> from(items_.size());
  std::iota(from.begin(), from.end(), 0);
  // Indexes are sorted rather than items, so that from tells where each item came from: "c", "a",
  // "b" gives 1, 2, 0. Equal texts keep their order.
  std::stable_sort(from.begin(), from.end(), [this](int a, int b) {
    return LessText(items_[static_cast<std::size_t>(a)].text, items_[static_cast<std::size_t>(b)].text);
  });
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  for (int i : from) sorted.push_back(std::move(items_[static_cast<std::size_t>(i)]));
  items_ = std::move(sorted);
  owner_->ItemsReordered(from);
}

namespace w9x::vcl {

TOwnerDrawState OwnerDrawState(UINT itemState) {
  TOwnerDrawState state;
  if (itemState & ODS_SELECTED) state.Include(odSelected);
  if (itemState & ODS_GRAYED) state.Include(odGrayed);
  if (itemState & ODS_DISABLED) state.Include(odDisabled);
  if (itemState & ODS_CHECKED) state.Include(odChecked);
  if (itemState & ODS_FOCUS) state.Include(odFocused);
  return state;
}

void PrepareItemCanvas(TCanvas* canvas, TControl* control, TOwnerDrawState state) {
  // The font must be set before its colour, or SetFont would replace the highlight colour.
  canvas->SetFont(control->Font());
  canvas->Brush()->SetStyle(bsSolid);
  if (state.Contains(odSelected)) {
    canvas->Brush()->SetColor(clHighlight);
    canvas->Font()->SetColor(clHighlightText);
  } else {
    canvas->Brush()->SetColor(control->Color());
  }
}

}  // namespace w9x::vcl

// ---- TCustomListControl ------------------------------------------------------------------

TCustomListControl::TCustomListControl(TComponent* owner, const ListMessages& messages)
    : TWinControl(owner),
      messages_(messages),
      items_(std::make_unique<TListItems>(this)),
      canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
}

TCustomListControl::~TCustomListControl() = default;

void TCustomListControl::CreateWnd() {
  inherited::CreateWnd();
  HWND h = Handle();
  // Redrawing is off while the items go in, so the window does not repaint per item.
  SendMessageA(h, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < items_->Count(); ++i) {
    const std::string text = items_->Strings(i);
    SendMessageA(h, messages_.addString, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  ApplyItemHeight();
  SendMessageA(h, WM_SETREDRAW, TRUE, 0);
  // Comes last, as an index means nothing to the window until its items are there; -1 leaves
  // nothing selected.
  SetItemIndex(itemIndex_);
}

void TCustomListControl::DestroyWnd() {
  itemIndex_ = ItemIndex();
  inherited::DestroyWnd();
}

int TCustomListControl::ItemIndex() {
  if (!HandleAllocated()) return itemIndex_;
  return static_cast<int>(SendMessageA(Handle(), messages_.getCurSel, 0, 0));
}

void TCustomListControl::SetItemIndex(int value) {
  // While a window exists itemIndex_ is not kept up to date here; ItemIndex() asks the window
  // instead.
  if (HandleAllocated()) SendMessageA(Handle(), messages_.setCurSel, static_cast<WPARAM>(value), 0);
  else itemIndex_ = value;
}

void TCustomListControl::SetItemHeight(int value) {
  if (value <= 0 || itemHeight_ == value) return;
  itemHeight_ = value;
  RecreateWnd();
}

void TCustomListControl::ItemInserted(int index, const std::string& text) {
  if (HandleAllocated())
    SendMessageA(Handle(), messages_.insertString, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
}

void TCustomListControl::ItemDeleted(int index) {
  if (HandleAllocated()) SendMessageA(Handle(), messages_.deleteString, static_cast<WPARAM>(index), 0);
  else if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
}

void TCustomListControl::ItemsCleared() {
  if (HandleAllocated()) SendMessageA(Handle(), messages_.resetContent, 0, 0);
  itemIndex_ = -1;
}

// The selection is dropped because its index may now name another item. insertString places each
// text at the given index, so the window follows the order of the list.
void TCustomListControl::ItemsReordered(const std::vector<int>&) {
  itemIndex_ = -1;
  if (!HandleAllocated()) return;
  HWND h = Handle();
  SendMessageA(h, messages_.resetContent, 0, 0);
  for (int i = 0; i < items_->Count(); ++i) {
    const std::string text = items_->Strings(i);
    SendMessageA(h, messages_.insertString, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void TCustomListControl::ItemsUpdating(bool updating) {
  if (!HandleAllocated()) return;
  SendMessageA(Handle(), WM_SETREDRAW, updating ? FALSE : TRUE, 0);
  // Turning redraw on does not by itself paint what changed meanwhile.
  if (!updating) Invalidate();
}

void TCustomListControl::DrawItem(int index, TRect rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  canvas_->FillRect(rect);
  canvas_->TextOut(rect.left + 2, rect.top, items_->Strings(index));
}

void TCustomListControl::Dispatch(TMessage& message) {
  if (message.Msg != CN_DRAWITEM) return inherited::Dispatch(message);
  const auto& dis = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
  const TOwnerDrawState state = w9x::vcl::OwnerDrawState(dis.itemState);
  // The canvas borrows the system's DC for this message alone and must let go of it before
  // returning.
  canvas_->SetHandle(dis.hDC);
  w9x::vcl::PrepareItemCanvas(canvas_.get(), this, state);
  // An itemID of -1 means there is no item to draw, as in an empty list, so just the background is
  // filled.
  const int index = static_cast<int>(dis.itemID);
  // The whole item is drawn for every action, so a focus that left it is gone too.
  if (dis.itemID != static_cast<UINT>(-1) && index < items_->Count()) DrawItem(index, dis.rcItem, state);
  else canvas_->FillRect(dis.rcItem);
  // DrawFocusRect inverts pixels, so it comes after the item is drawn; a second call would erase
  // it.
  if (state.Contains(odFocused)) DrawFocusRect(dis.hDC, &dis.rcItem);
  canvas_->SetHandle(nullptr);
  message.Result = 1;
}
