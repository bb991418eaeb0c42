/*
 * Implements string lists in two layers. TStrings builds searching, moving, text conversion and
 * streaming on a few primitives such as Get, GetCount, Insert and Delete, so a descendant that
 * stores its items elsewhere inherits them. TStringList keeps the items in a vector, may hold them
 * sorted, and puts Changing before and Changed after its edits. Batches run between BeginUpdate
 * and EndUpdate, whose calls nest through updateCount_; for TStringList the outermost EndUpdate
 * raises one OnChange for the batch.
 */
#include "vcl/Strings.h"

#include <algorithm>

#include "vcl/Consts.h"
#include "vcl/Filer.h"
#include "vcl/TypInfo.h"

W9X_IMPLEMENT_CLASS(TStrings)
W9X_IMPLEMENT_CLASS(TStringList)

namespace {
// Where one text is the start of the other, the shorter comes first: "ab" against "ABC" gives -1.
int CompareTextCi(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int x = std::toupper(static_cast<unsigned char>(a[i]));
    int y = std::toupper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
}  // namespace

using w9x::vcl::UpdateBracket;

// Does not return, and the index checks rely on that.
void TStrings::Error(const char* message, int data) { throw EStringListError("%s: %d", {message, data}); }

TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}
void TStrings::SetUpdateState(bool) {}

void TStrings::Put(int index, const std::string& s) {
  TObject* object = GetObject(index);
  Delete(index);
  InsertObject(index, s, object);
}

int TStrings::Add(const std::string& s) {
  int index = GetCount();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
  // Add decides the place, which in a sorted list need not be the end, so the object follows the
  // index it returns.
  int index = Add(s);
  PutObject(index, object);
  return index;
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
  Insert(index, s);
  PutObject(index, object);
}

// Move and Exchange take an item out before they put it back: an index outside the list
// found only then would have lost the item.
void TStrings::CheckIndexes(int index1, int index2) const {
  const int count = GetCount();
  for (int index : {index1, index2})
    if (index < 0 || index >= count) Error(w9x::vcl::SListIndexError, index);
}

void TStrings::Exchange(int index1, int index2) {
  CheckIndexes(index1, index2);
  UpdateBracket bracket(*this);
  std::string tempString = Strings(index1);
  TObject* tempObject = Objects(index1);
  SetStrings(index1, Strings(index2));
  SetObjects(index1, Objects(index2));
  SetStrings(index2, tempString);
  SetObjects(index2, tempObject);
}

void TStrings::Move(int curIndex, int newIndex) {
  CheckIndexes(curIndex, newIndex);
  if (curIndex == newIndex) return;
  UpdateBracket bracket(*this);
  std::string tempString = Get(curIndex);
  TObject* tempObject = GetObject(curIndex);
  // Deleting first shortens the list, yet newIndex stays right: moving 1 to 3 in a, b, c, d leaves
  // a, c, d, and inserting at 3 gives a, c, d, b.
  Delete(curIndex);
  InsertObject(newIndex, tempString, tempObject);
}

int TStrings::IndexOf(const std::string& s) const {
  int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (CompareTextCi(Get(i), s) == 0) return i;
  return -1;
}

int TStrings::IndexOfObject(TObject* object) const {
  int n = GetCount();
  for (int i = 0; i < n; ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

void TStrings::AddStrings(TStrings* strings) {
  UpdateBracket bracket(*this);
  // Read once, so the loop also ends when a list is added to itself.
  int n = strings->Count();
  for (int i = 0; i < n; ++i) AddObject(strings->Strings(i), strings->Objects(i));
}

void TStrings::Assign(TPersistent* source) {
  if (auto* s = dynamic_cast<TStrings*>(source)) {
    UpdateBracket bracket(*this);
    Clear();
    AddStrings(s);
    return;
  }
  TPersistent::Assign(source);
}

// Case counts here, unlike in IndexOf, and objects are not compared.
bool TStrings::Equals(const TStrings& other) const {
  int n = GetCount();
  if (n != other.GetCount()) return false;
  for (int i = 0; i < n; ++i)
    if (Get(i) != other.Get(i)) return false;
  return true;
}

std::string TStrings::Text() const {
  std::string out;
  int n = GetCount();
  for (int i = 0; i < n; ++i) {
    out += Get(i);
    // The last item gets a line break too, so that SetText can tell a single empty item from an
    // empty list.
    out += "\r\n";
  }
  return out;
}

void TStrings::SetText(const std::string& text) {
  UpdateBracket bracket(*this);
  Clear();
  std::size_t i = 0;
  // "\r\n", a lone "\r" and a lone "\n" each end one line, so "a\r\n\r\nb" gives "a", "" and "b".
  // A break at the very end adds no empty item.
  while (i < text.size()) {
    std::size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    Add(text.substr(start, i - start));
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
  }
}

std::string TStrings::CommaText() const {
  std::string out;
  int n = GetCount();
  for (int i = 0; i < n; ++i) {
    std::string s = Get(i);
    // An empty item is quoted so that it cannot be taken for an empty list, and inner quotes are
    // doubled: the items a b, an empty one and x"y give "a b","","x""y".
    bool quote = s.empty() || s.find_first_of(" ,\"") != std::string::npos;
    if (i) out += ',';
    if (!quote) {
      out += s;
      continue;
    }
    out += '"';
    for (char c : s) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

int TStrings::IndexOfName(const std::string& name) const {
  int n = GetCount();
  for (int i = 0; i < n; ++i) {
    std::string s = Get(i);
    // The name ends at the first '=', so "path=a=b" has the name path and the value a=b; items
    // without '=' are passed over.
    std::size_t eq = s.find('=');
    if (eq != std::string::npos && CompareTextCi(s.substr(0, eq), name) == 0) return i;
  }
  return -1;
}

std::string TStrings::Values(const std::string& name) const {
  int i = IndexOfName(name);
  if (i < 0) return {};
  std::string s = Get(i);
  return s.substr(s.find('=') + 1);
}

void TStrings::BeginUpdate() {
  if (updateCount_ == 0) SetUpdateState(true);
  ++updateCount_;
}

void TStrings::EndUpdate() {
  // Each call must match an earlier BeginUpdate, or the count drops below zero and the state is
  // not switched.
  --updateCount_;
  if (updateCount_ == 0) SetUpdateState(false);
}

void TStrings::DefineProperties(TFiler& filer) {
  // The last argument is false for an empty list, so nothing is written for it.
  filer.DefineProperty(
      "Strings", [this](TReader& r) { ReadData(r); }, [this](TWriter& w) { WriteData(w); }, GetCount() > 0);
}

void TStrings::ReadData(TReader& reader) {
  reader.ReadListBegin();
  UpdateBracket bracket(*this);
  Clear();
  while (!reader.EndOfList()) Add(reader.ReadString());
  reader.ReadListEnd();
}

void TStrings::WriteData(TWriter& writer) {
  writer.WriteListBegin();
  int n = GetCount();
  for (int i = 0; i < n; ++i) writer.WriteString(Get(i));
  writer.WriteListEnd();
}

// ---- TStringList -----------------------------------------------------------------------

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) Error(w9x::vcl::SListIndexError, index);
}

void TStringList::Changing() {
  if (!updating_ && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
  if (!updating_ && OnChange) OnChange(this);
}

std::string TStringList::Get(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].text;
}

int TStringList::GetCount() const { return static_cast<int>(items_.size()); }

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].object;
}

void TStringList::PutObject(int index, TObject* object) {
  CheckIndex(index);
  Changing();
  items_[static_cast<std::size_t>(index)].object = object;
  Changed();
}

void TStringList::Put(int index, const std::string& s) {
  // A text put at a chosen index could break the order that Find relies on.
  if (sorted_) Error(w9x::vcl::SSortedListError, 0);
  CheckIndex(index);
  Changing();
  items_[static_cast<std::size_t>(index)].text = s;
  Changed();
}

void TStringList::SetUpdateState(bool updating) {
  updating_ = updating;
  if (updating)
    Changing();
  else
    Changed();
}

int TStringList::Add(const std::string& s) {
  // For a sorted list Find fills this in, even on a miss, with the place where s belongs.
  int index;
  if (!sorted_) {
    index = GetCount();
  } else if (Find(s, index)) {
    switch (duplicates_) {
      case dupIgnore:
        return index;
      case dupError:
        // Error throws, so control does not run on into dupAccept.
        Error(w9x::vcl::SDuplicateString, 0);
      case dupAccept:
        break;
    }
  }
  InsertItem(index, s);
  return index;
}

void TStringList::Insert(int index, const std::string& s) {
  if (sorted_) Error(w9x::vcl::SSortedListError, 0);
  if (index < 0 || index > GetCount()) Error(w9x::vcl::SListIndexError, index);
  InsertItem(index, s);
}

// Does not check the index; Add and Insert pass one from 0 to the count.
void TStringList::InsertItem(int index, const std::string& s) {
  Changing();
  items_.insert(items_.begin() + index, Item{s, nullptr});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  items_.clear();
  Changed();
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
  Changed();
}

bool TStringList::Find(const std::string& s, int& index) const {
  int lo = 0;
  int hi = GetCount() - 1;
  bool found = false;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = CompareTextCi(items_[static_cast<std::size_t>(mid)].text, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // With dupAccept the search goes on to the left for the first match: in a, b, b, b, c the
        // search for b hits index 2, then tries 0 and 1, and ends with lo at 1. Otherwise this
        // ends the loop at once, as hi is already mid - 1.
        if (duplicates_ != dupAccept) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

int TStringList::IndexOf(const std::string& s) const {
  if (!sorted_) return TStrings::IndexOf(s);
  int index;
  return Find(s, index) ? index : -1;
}

void TStringList::Sort() {
  if (sorted_ || items_.size() < 2) return;
  Changing();
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return CompareTextCi(a.text, b.text) < 0; });
  Changed();
}

void TStringList::SetSorted(bool value) {
  if (value == sorted_) return;
  if (value) {
    Sort();
  }
  // Sort returns at once when sorted_ is set, so the flag is raised after it.
  sorted_ = value;
}
