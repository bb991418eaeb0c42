#pragma once
// The items a list box holds: a text each (or, in an owner-drawn list without
// LBS_HASSTRINGS, only the caller's value), the pointer-sized item data, the height of a row
// in a variable-height list, and the selection flag of the multiple-selection modes.

#include <string>
#include <string_view>
#include <vector>

#include "base/Win32Types.h"

namespace w9x::win32::listbox {

struct Item {
  std::string text;
  ULONG_PTR data = 0;
  int height = 0;
  bool selected = false;
};

// Letter case ignored, in Windows-1252.
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

class ItemList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  Item& operator[](int i) { return items_[static_cast<std::size_t>(i)]; }
  const Item& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }

  // Where a text goes in a sorted list: after the items that compare equal to it, so that
  // equal texts keep the order in which they came.
  int SortedPosition(std::string_view text) const;
  // False when the item cannot be stored (memory, or the index range is full).
  bool Insert(int index, Item item);
  void Erase(int index);
  void Clear();
  void Reserve(int count);

  // Searches from the item after `start` (-1 or an index past the end: from the first item),
  // going round past the last item, for a text that begins with `text` or, with `exact`,
  // equals it; -1 when no item matches.
  int FindText(int start, std::string_view text, bool exact) const;
  // The same walk for lists without texts: the item whose data equals `data`.
  int FindData(int start, ULONG_PTR data) const;

 private:
  template <class Match>
  int Search(int start, Match match) const;

  std::vector<Item> items_;
};

}  // namespace w9x::win32::listbox
