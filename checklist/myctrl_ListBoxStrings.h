#pragma once
// The strings object behind a list box's Items: it keeps nothing itself and reaches the
// list box window with list box messages for every read and every change.

#include <string>

#include "vcl/Graphics.h"
#include "vcl/Strings.h"

class TmyCustomListBox;

class TExListBoxStrings : public TStrings {
  W9X_CLASS(TExListBoxStrings, TStrings)
  TExListBoxStrings() = default;

  // Set by the list box right after it made this object; not owned.
  TmyCustomListBox* ListBox = nullptr;

  std::string Get(int index) const override;
  int GetCount() const override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* object) override;
  void SetUpdateState(bool updating) override;
  int Add(const std::string& s) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
};

// Raises EStringListError "<list-index text>: <index>".
[[noreturn]] void ListIndexError(int index);

// A new bitmap (the caller's) holding the program's bitmap resource `name`; EResNotFound
// when the program has none. A numeric identifier (MAKEINTRESOURCEA) is named by its number.
TBitmap* LoadBitmapResource(LPCSTR name);
