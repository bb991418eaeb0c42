/*
 * Stores the items and does the text comparisons behind sorting and searching. Sorted insertion
 * and both text searches rest on CompareNoCase, so they agree on which texts are equal. Insert and
 * Erase take an index unchecked; callers validate it first.
 */
#include "win32/listbox/ListItems.h"

#include <algorithm>
#include <climits>
#include <new>

#include "win32/controls/ControlCommon.h"

namespace w9x::win32::listbox {
namespace {

// The cast keeps bytes from 0x80 up positive where char is signed.
unsigned char Fold(char c) { return controls::UpperCp1252(static_cast<unsigned char>(c)); }

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(a[i]);
    const unsigned char y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // With a common beginning the shorter text sorts first: "ab" before "ABC".
  return a.size() < b.size() ? -1 : 1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

int ItemList::SortedPosition(std::string_view text) const {
  auto it = std::upper_bound(items_.begin(), items_.end(), text,
                             [](std::string_view t, const Item& item) { return CompareNoCase(t, item.text) < 0; });
  return static_cast<int>(it - items_.begin());
}

bool ItemList::Insert(int index, Item item) {
  // Indexes travel in 32-bit signed message answers; LB_ERR and LB_ERRSPACE sit below 0.
  if (items_.size() >= static_cast<std::size_t>(INT_MAX)) return false;
  try {
    items_.insert(items_.begin() + index, std::move(item));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void ItemList::Erase(int index) { items_.erase(items_.begin() + index); }

void ItemList::Clear() {
  // Swapping with an empty vector also gives the memory back, which clear() would not do.
  std::vector<Item>().swap(items_);
}

void ItemList::Reserve(int count) {
  try {
    items_.reserve(items_.size() + static_cast<std::size_t>(std::max(count, 0)));
  } catch (const std::exception&) {
    // Only a hint: the items still go in one by one.
  }
}

template <class Match>
int ItemList::Search(int start, Match match) const {
  const int n = Count();
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    // The start item is tried last: with four items and start 2 the order is 3, 0, 1, 2. A start
    // of -1 begins at 0, and an empty list never reaches the division.
    const int i = (start + k) % n;
    if (match(items_[static_cast<std::size_t>(i)])) return i;
  }
  return -1;
}

int ItemList::FindText(int start, std::string_view text, bool exact) const {
  if (exact) return Search(start, [&](const Item& item) { return CompareNoCase(item.text, text) == 0; });
  return Search(start, [&](const Item& item) { return StartsWithNoCase(item.text, text); });
}

int ItemList::FindData(int start, ULONG_PTR data) const {
  return Search(start, [&](const Item& item) { return item.data == data; });
}

}  // namespace w9x::win32::listbox
