// TmyCustomListBox: the list box window's creation parameters, its creation and destruction
// with the items carried across, and the questions about rows and selection.
#include "checklist/myctrl_CustomListBox.h"
#include "win32/Controls.h"

using namespace w9x::vcl;

void TmyCustomListBox::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  CreateSubClass(params, "LISTBOX");
  params.Style |= WS_HSCROLL | WS_VSCROLL | LBS_HASSTRINGS | LBS_NOTIFY;
  if (style_ == lbOwnerDrawFixed) params.Style |= LBS_OWNERDRAWFIXED;
  if (style_ == lbOwnerDrawVariable) params.Style |= LBS_OWNERDRAWVARIABLE;
  if (sorted_) params.Style |= LBS_SORT;
  if (multiSelect_) params.Style |= extendedSelect_ ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (!integralHeight_) params.Style |= LBS_NOINTEGRALHEIGHT;
  if (columns_ != 0) params.Style |= LBS_MULTICOLUMN;
  if (borderStyle_ == bsSingle) params.Style |= WS_BORDER;
  if (tabWidth_ != 0) params.Style |= LBS_USETABSTOPS;
  if (NewStyleControls && Ctl3D() && borderStyle_ == bsSingle) {
    params.Style &= ~WS_BORDER;
    params.ExStyle |= WS_EX_CLIENTEDGE;
  }
  params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TmyCustomListBox::CreateWnd() {
  int width = Width();
  int height = Height();
  inherited::CreateWnd();
  SetWindowPos(Handle(), nullptr, Left(), Top(), width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (tabWidth_ != 0) {
    INT tab = tabWidth_;
    Send(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  }
  ApplyColumnWidth();
  if (SavedItems) {
    // Freed on every way out: what an error left unrestored is not put back later.
    std::unique_ptr<TStringList> saved = std::move(SavedItems);
    RestoreItems(*saved);
    SetTopIndex(SavedTopIndex);
    SetItemIndex(SavedItemIndex);
  }
}

void TmyCustomListBox::RestoreItems(TStringList& saved) {
  w9x::vcl::UpdateBracket bracket(*items_);
  items_->Clear();
  for (int i = 0; i < saved.Count(); ++i) SavedItemRestored(i, items_->AddObject(saved.Strings(i), saved.Objects(i)));
}

void TmyCustomListBox::SavedItemRestored(int, int) {}

void TmyCustomListBox::DestroyWnd() {
  if (items_->Count() > 0) {
    SavedItems = std::make_unique<TStringList>();
    SavedItems->Assign(items_.get());
    SavedTopIndex = TopIndex();
    SavedItemIndex = ItemIndex();
  }
  inherited::DestroyWnd();
}

int TmyCustomListBox::TopIndex() { return static_cast<int>(Send(LB_GETTOPINDEX, 0, 0)); }

void TmyCustomListBox::SetTopIndex(int value) {
  if (TopIndex() != value) Send(LB_SETTOPINDEX, static_cast<WPARAM>(value), 0);
}

bool TmyCustomListBox::Selected(int index) {
  LRESULT r = Send(LB_GETSEL, static_cast<WPARAM>(index), 0);
  if (r == LB_ERR) ListIndexError(index);
  return r != 0;
}

void TmyCustomListBox::SelectItem(int index, bool value) {
  if (multiSelect_) {
    if (Send(LB_SETSEL, value ? 1 : 0, index) == LB_ERR) ListIndexError(index);
    return;
  }
  // The item's own text, read whole whatever its length (an index outside the list raises
  // the list-index error here, before any search). The search starts at the item itself,
  // so an earlier item whose text begins the same way is never taken.
  std::string text = items_->Get(index);
  if (Send(LB_SELECTSTRING, static_cast<WPARAM>(index - 1), reinterpret_cast<LPARAM>(text.c_str())) == LB_ERR)
    ListIndexError(index);
}

namespace {
bool Inside(const RECT& r, TPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
}  // namespace

int TmyCustomListBox::ItemAtPos(TPoint pos, bool existing) {
  RECT client{};
  GetClientRect(Handle(), &client);
  if (!Inside(client, pos)) return -1;
  int count = items_->Count();
  bool multiColumn = columns_ != 0;
  for (int i = TopIndex(); i < count; ++i) {
    RECT r{};
    Send(LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    if (Inside(r, pos)) return i;
    // Rows only go further down (columns further right) from here: none of the rest can
    // hold a point of the client area.
    if (multiColumn ? r.left >= client.right : r.top >= client.bottom) break;
  }
  return existing ? -1 : count;
}

TRect TmyCustomListBox::ItemRect(int index) {
  int count = items_->Count();
  RECT r{};
  if (index == 0 || index < count) {
    Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  if (index == count) {
    Send(LB_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&r));
    int height = r.bottom - r.top;
    r.top += height;
    r.bottom += height;
    return r;
  }
  return Rect(0, 0, 0, 0);
}
