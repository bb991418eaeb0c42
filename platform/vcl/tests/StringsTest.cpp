// The compositions of TStrings go through the virtual slots in the documented order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/Consts.h"
#include "vcl/Strings.h"

namespace {

// A list over a TStringList that records every slot call.
class TRecordingStrings : public TStrings {
 public:
  // Mutable, because the const slots Get, GetCount and GetObject record their calls as well.
  mutable std::vector<std::string> log;
  // Holds the real items. The tests look at it directly when they check results, so that the check
  // itself adds nothing to the log.
  TStringList store;

  // Put, Move, Exchange and the like are not overridden: their TStrings versions are under test,
  // and they show in the log as calls to the slots below.
  std::string Get(int i) const override {
    log.push_back("Get " + std::to_string(i));
    return store.Get(i);
  }
  int GetCount() const override {
    log.push_back("GetCount");
    return store.GetCount();
  }
  TObject* GetObject(int i) const override {
    log.push_back("GetObject " + std::to_string(i));
    return store.GetObject(i);
  }
  void PutObject(int i, TObject* o) override {
    log.push_back("PutObject " + std::to_string(i));
    store.PutObject(i, o);
  }
  void SetUpdateState(bool updating) override { log.push_back(updating ? "Update on" : "Update off"); }
  void Insert(int i, const std::string& s) override {
    log.push_back("Insert " + std::to_string(i) + " " + s);
    store.Insert(i, s);
  }
  void Delete(int i) override {
    log.push_back("Delete " + std::to_string(i));
    store.Delete(i);
  }
  void Clear() override {
    log.push_back("Clear");
    store.Clear();
  }
};

// Makes a number pass for an object pointer. The tests compare such pointers and never follow
// them; the detour through intptr_t gives the number the width of a pointer.
TObject* Obj(int n) { return reinterpret_cast<TObject*>(static_cast<std::intptr_t>(n)); }

TEST(Strings, CompositionsCallTheSlotsInOrder) {
  TRecordingStrings s;
  s.Add("a");
  s.AddObject("b", Obj(2));
  // Add inserts at the current count, and AddObject is Add followed by PutObject at the index it
  // returned.
  EXPECT_EQ(s.log, (std::vector<std::string>{"GetCount", "Insert 0 a", "GetCount", "Insert 1 b", "PutObject 1"}));

  s.log.clear();
  s.Put(0, "x");
  // The object has to be fetched before Delete, which drops it along with the text, and is put
  // back on the new item.
  EXPECT_EQ(s.log, (std::vector<std::string>{"GetObject 0", "Delete 0", "Insert 0 x", "PutObject 0"}));

  s.log.clear();
  s.Move(0, 1);
  // The index check comes before the update bracket opens. Deleting item 0 of two leaves one, so
  // Insert 1 appends, and "b" with its object moves up to 0.
  EXPECT_EQ(s.log, (std::vector<std::string>{"GetCount", "Update on", "Get 0", "GetObject 0", "Delete 0", "Insert 1 x",
                                             "PutObject 1", "Update off"}));
  EXPECT_EQ(s.store.Get(0), "b");
  EXPECT_EQ(s.store.GetObject(0), Obj(2));

  s.log.clear();
  s.Move(1, 1);
  // A move to the same place ends after the index check, without an update.
  EXPECT_EQ(s.log, (std::vector<std::string>{"GetCount"}));

  // Exchange puts each text back through Put (delete, insert with the old object) and then
  // sets the objects, so texts and objects both travel.
  s.log.clear();
  s.Exchange(0, 1);
  // The list is "b" with Obj(2), then "x" with none. Put(0, "x") keeps Obj(2) at 0 until PutObject
  // 0 replaces it with the null from item 1. Put(1, "b") then restores that null, and the last
  // PutObject 1 brings Obj(2) over; hence the two in a row.
  EXPECT_EQ(s.log, (std::vector<std::string>{"GetCount", "Update on", "Get 0", "GetObject 0", "Get 1", "GetObject 0", "Delete 0",
                                             "Insert 0 x", "PutObject 0", "GetObject 1", "PutObject 0",
                                             "GetObject 1", "Delete 1", "Insert 1 b", "PutObject 1", "PutObject 1",
                                             "Update off"}));
  EXPECT_EQ(s.store.Get(0), "x");
  EXPECT_EQ(s.store.GetObject(1), Obj(2));
}

// An index outside the list is found before any item is taken out: the list error names
// it, and every text and object stays where it was.
TEST(Strings, MoveAndExchangeOutsideTheListChangeNothing) {
  struct Row {
    const char* what;
    bool move;
    int from, to, reported;
  };
  // With three items the valid indexes are 0 to 2, so 3 is the first one past the end. The last
  // column is the index that the message must name, whichever argument it came from.
  const Row rows[] = {{"move past the end", true, 0, 3, 3},      {"move to -1", true, 0, -1, -1},
                      {"move from past the end", true, 3, 0, 3}, {"exchange with past the end", false, 0, 3, 3},
                      {"exchange -1", false, -1, 1, -1},         {"exchange far past", false, 1, 9, 9}};
  for (const Row& r : rows) {
    TRecordingStrings s;
    s.store.AddObject("a", Obj(1));
    s.store.AddObject("b", Obj(2));
    s.store.AddObject("c", Obj(3));
    try {
      if (r.move)
        s.Move(r.from, r.to);
      else
        s.Exchange(r.from, r.to);
      // ADD_FAILURE lets the remaining rows run, where FAIL would leave the test at the first bad
      // one.
      ADD_FAILURE() << r.what << ": no error";
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), std::string(w9x::vcl::SListIndexError) + ": " + std::to_string(r.reported)) << r.what;
    }
    EXPECT_EQ(s.store.Text(), "a\r\nb\r\nc\r\n") << r.what;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.store.Objects(i), Obj(i + 1)) << r.what;
  }
}

TEST(Strings, NestedUpdatesSwitchTheStateOnceEachWay) {
  TRecordingStrings s;
  s.BeginUpdate();
  s.BeginUpdate();
  s.EndUpdate();
  // The depth goes 1, 2, 1: the inner pair stays silent, and only the step back to 0 switches the
  // state off.
  EXPECT_EQ(s.log, (std::vector<std::string>{"Update on"}));
  s.EndUpdate();
  EXPECT_EQ(s.log, (std::vector<std::string>{"Update on", "Update off"}));

  // Assign and AddStrings run inside one bracket of their own.
  TStringList source;
  source.Add("one");
  source.Add("two");
  s.log.clear();
  s.Assign(&source);
  EXPECT_EQ(s.log.front(), "Update on");
  EXPECT_EQ(s.log.back(), "Update off");
  // One "Update on", at the very front, means that whatever Assign calls inside its bracket does
  // not switch the state again.
  EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "Update on"), 1);
  EXPECT_EQ(s.store.Text(), "one\r\ntwo\r\n");
}

TEST(StringList, SortedDuplicatesObjectsAndErrors) {
  TStringList list;
  list.SetSorted(true);
  EXPECT_EQ(list.Add("Format logically"), 0);
  // "Format" is a prefix of "Format logically" and sorts before it, so it pushes the first entry
  // to 1.
  EXPECT_EQ(list.Add("Format"), 0);  // the sorted place, not the end
  EXPECT_EQ(list.Add("format"), 0);  // dupIgnore: the existing index
  EXPECT_EQ(list.Count(), 2);
  list.SetDuplicates(dupError);
  EXPECT_THROW(list.Add("FORMAT"), EStringListError);
  // A sorted list chooses the place itself, so an insert at a given index is refused.
  EXPECT_THROW(list.Insert(0, "x"), EStringListError);

  TStringList plain;
  plain.AddObject("a", Obj(7));
  EXPECT_EQ(plain.Objects(0), Obj(7));
  // The lookup ignores case in an unsorted list too.
  EXPECT_EQ(plain.IndexOf("A"), 0);
  // The list has one item: 1 is just past its end, and -1 lies before its start.
  for (int bad : {1, -1}) {
    try {
      plain.Get(bad);
      FAIL() << "no error for index " << bad;
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), std::string(w9x::vcl::SListIndexError) + ": " + std::to_string(bad));
    }
  }
  // A lone CR, a CR LF pair and a lone LF each end one line. The pair counts once, and the break
  // at the end adds no empty fourth line.
  plain.SetText("l1\rl2\r\nl3\n");
  EXPECT_EQ(plain.Count(), 3);
  EXPECT_EQ(plain.Strings(2), "l3");
}

}  // namespace
