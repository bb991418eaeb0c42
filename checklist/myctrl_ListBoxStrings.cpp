/*
 * Turns each string-list operation into a list box message or a call on the owning control, and
 * turns failed replies into exceptions. Reads by index raise EStringListError through
 * ListIndexError, while additions and insertions raise EOutOfResources. Item data, deletion and
 * clearing go through methods of the control instead of straight to the window. ListBox is used
 * without a test for null, so it must be set before the first call.
 */
#include "checklist/myctrl_ListBoxStrings.h"

#include <string>
#include <vector>

#include "checklist/myctrl_CustomListBox.h"
#include "vcl/Consts.h"
#include "win32/Controls.h"
#include "win32/Resources.h"

W9X_IMPLEMENT_CLASS(TExListBoxStrings)

using w9x::vcl::SInsertLineError;
using w9x::vcl::SListIndexError;
using w9x::vcl::SResNotFound;

void ListIndexError(int index) { throw EStringListError("%s: %d", {SListIndexError, index}); }

TBitmap* LoadBitmapResource(LPCSTR name) {
  auto* bitmap = new TBitmap();
  bitmap->SetHandle(LoadBitmapA(w9x::vcl::MainInstance(), name));
  if (!bitmap->Handle()) {
    // The exception below ends the function without handing out the pointer, so the bitmap is
    // freed first.
    delete bitmap;
    // A numeric identifier is a small number in a pointer's place and must not be read as
    // characters: MAKEINTRESOURCEA(5) is shown as "5".
    std::string shown = IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name);
    throw EResNotFound(SResNotFound, {shown});
  }
  return bitmap;
}

namespace {
constexpr int kTextBuffer = 4096;
}  // namespace

std::string TExListBoxStrings::Get(int index) const {
  // The window hands a text over without knowing the buffer's size, so its length is asked
  // first: the usual stack buffer serves up to 4095 characters, a longer text gets a buffer
  // of its own and is read whole.
  LRESULT length = ListBox->Send(LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) ListIndexError(index);
  if (length < kTextBuffer) {
    char buffer[kTextBuffer];
    LRESULT n = ListBox->Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    if (n < 0) ListIndexError(index);
    return std::string(buffer, static_cast<std::size_t>(n < kTextBuffer ? n : kTextBuffer - 1));
  }
  // LB_GETTEXTLEN leaves out the terminating null: a text of 4096 characters needs 4097 bytes.
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  LRESULT n = ListBox->Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  if (n < 0) ListIndexError(index);
  return std::string(buffer.data(), static_cast<std::size_t>(n <= length ? n : length));
}

int TExListBoxStrings::GetCount() const { return static_cast<int>(ListBox->Send(LB_GETCOUNT, 0, 0)); }

TObject* TExListBoxStrings::GetObject(int index) const {
  LRESULT data = ListBox->GetItemData(index);
  if (data == LB_ERR) ListIndexError(index);
  return reinterpret_cast<TObject*>(data);
}

void TExListBoxStrings::PutObject(int index, TObject* object) {
  ListBox->SetItemData(index, reinterpret_cast<LRESULT>(object));
}

void TExListBoxStrings::SetUpdateState(bool updating) {
  // WM_SETREDRAW takes 0 to stop painting and 1 to allow it, the reverse of `updating`.
  ListBox->Send(WM_SETREDRAW, updating ? 0 : 1, 0);
  if (!updating) ListBox->Refresh();
}

int TExListBoxStrings::Add(const std::string& s) {
  LRESULT index = ListBox->Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  // Covers both LB_ERR (-1) and LB_ERRSPACE (-2).
  if (index < 0) throw EOutOfResources(SInsertLineError);
  return static_cast<int>(index);
}

void TExListBoxStrings::Insert(int index, const std::string& s) {
  LRESULT r = ListBox->Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.c_str()));
  if (r < 0) throw EOutOfResources(SInsertLineError);
}

void TExListBoxStrings::Delete(int index) { ListBox->DeleteString(index); }

void TExListBoxStrings::Clear() { ListBox->ResetContent(); }
