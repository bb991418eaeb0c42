#pragma once
// String lists. TStrings is abstract: its descendants supply the virtual slots (Get,
// GetCount, GetObject, PutObject, Put, SetUpdateState, Add, Insert, Delete, Clear,
// Exchange, Move) and everything else is composed from them, in the order the list box
// strings of the controls rely on:
//   Put(i, s)          GetObject(i), Delete(i), InsertObject(i, s, object)
//   InsertObject(i,s,o) Insert(i, s), PutObject(i, o)
//   AddObject(s, o)    Add(s), PutObject(index Add returned, o)
//   Exchange(a, b)     GetCount (both indexes checked), the texts and objects of both, then
//                      Put/PutObject each into the other
//   Move(from, to)     GetCount (both indexes checked), Get(from), GetObject(from),
//                      Delete(from), InsertObject(to, s, o)
//   BeginUpdate        SetUpdateState(true) when the update counter goes from 0 to 1
//   EndUpdate          SetUpdateState(false) when it comes back to 0

#include <string>
#include <vector>

#include "vcl/Classes.h"

class TStrings : public TPersistent {
  W9X_CLASS(TStrings, TPersistent)
  TStrings() = default;

  // ---- the virtual slots -------------------------------------------------------------
  virtual std::string Get(int index) const = 0;
  virtual int GetCount() const = 0;
  virtual TObject* GetObject(int index) const;
  virtual void PutObject(int index, TObject* object);
  virtual void Put(int index, const std::string& s);
  virtual void SetUpdateState(bool updating);
  virtual int Add(const std::string& s);
  virtual void Insert(int index, const std::string& s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual void Exchange(int index1, int index2);
  virtual void Move(int curIndex, int newIndex);

  // ---- compositions ------------------------------------------------------------------
  int Count() const { return GetCount(); }
  std::string Strings(int index) const { return Get(index); }
  void SetStrings(int index, const std::string& s) { Put(index, s); }
  TObject* Objects(int index) const { return GetObject(index); }
  void SetObjects(int index, TObject* object) { PutObject(index, object); }
  int AddObject(const std::string& s, TObject* object);
  void InsertObject(int index, const std::string& s, TObject* object);
  virtual int IndexOf(const std::string& s) const;
  int IndexOfObject(TObject* object) const;
  void AddStrings(TStrings* strings);
  void Assign(TPersistent* source) override;
  bool Equals(const TStrings& other) const;
  // The lines joined by CR LF, each line ended by it; SetText splits at CR, LF or CR LF.
  std::string Text() const;
  void SetText(const std::string& text);
  std::string CommaText() const;
  // "Name=Value" lines.
  std::string Values(const std::string& name) const;
  int IndexOfName(const std::string& name) const;
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  // Stored as the defined property "Strings": a list of texts.
  void DefineProperties(TFiler& filer) override;

  // Raises EStringListError "<list-index text>: <index>".
  [[noreturn]] static void Error(const char* message, int data);

 protected:
  // The list error for the first of both indexes that lies outside 0 .. Count - 1.
  void CheckIndexes(int index1, int index2) const;

 private:
  void ReadData(TReader& reader);
  void WriteData(TWriter& writer);
  int updateCount_ = 0;
};

namespace w9x::vcl {
// BeginUpdate now and EndUpdate on every way out, as a try/finally bracket does.
class UpdateBracket {
 public:
  explicit UpdateBracket(TStrings& strings) : strings_(strings) { strings_.BeginUpdate(); }
  ~UpdateBracket() { strings_.EndUpdate(); }
  UpdateBracket(const UpdateBracket&) = delete;
  UpdateBracket& operator=(const UpdateBracket&) = delete;

 private:
  TStrings& strings_;
};
}  // namespace w9x::vcl

enum TDuplicates { dupIgnore, dupAccept, dupError };

// A list that keeps its texts and objects itself, optionally sorted.
class TStringList : public TStrings {
  W9X_CLASS(TStringList, TStrings)
  TStringList() = default;

  std::string Get(int index) const override;
  int GetCount() const override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* object) override;
  void Put(int index, const std::string& s) override;
  void SetUpdateState(bool updating) override;
  int Add(const std::string& s) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  void Exchange(int index1, int index2) override;
  int IndexOf(const std::string& s) const override;

  // Binary search of a sorted list, letter case ignored: true and its index when found,
  // else false and the index where it belongs.
  bool Find(const std::string& s, int& index) const;
  void Sort();
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates value) { duplicates_ = value; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  virtual void Changed();
  virtual void Changing();

 private:
  struct Item {
    std::string text;
    TObject* object = nullptr;
  };
  void CheckIndex(int index) const;
  void InsertItem(int index, const std::string& s);
  std::vector<Item> items_;
  bool sorted_ = false;
  bool updating_ = false;
  TDuplicates duplicates_ = dupIgnore;
};
