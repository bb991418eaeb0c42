// Items and selection by message: the answers a list box gives, in every selection mode.

#include <string>

#include "ListTestSupport.h"

namespace w9x::win32::listbox::test {
namespace {

// Sends list box messages directly and checks their return values, then reads the list back to see
// that a refused message changed nothing and an accepted one did what it answered. No mouse or
// keyboard is involved. Several tests run one list through a table of cases or a chain of changes,
// so later expectations depend on the earlier steps. Lists with single, multiple and extended
// selection are compared where their answers differ.
class ItemsTest : public ListTest {};

TEST_F(ItemsTest, SelectStringSearchesFromTheItemAfterStartWrapsAndMatchesPrefixesIgnoringCase) {
  HWND list = List(LBS_NOTIFY);
  Add(list, {"Format", "Format logically", "Examine surface"});
  struct Case {
    int start;
    const char* text;
    LRESULT expected;
  } cases[] = {
      {-1, "Format", 0},           // the whole list from the top
      {0, "Format logically", 1},  // from item 1 on: item 1 is searched first
      {0, "Format", 1},            // "Format logically" begins with "Format"
      {1, "format", 0},            // past the end, round to the top
      {2, "EXAMINE", 2},           // wraps all the way round to the start item itself
      {5, "Format", 0},            // a start past the end searches from the top
      {-1, "Formatted", LB_ERR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.start));
    // A start of -1 is cast to WPARAM and means before the first item, so the search begins at
    // item 0.
    EXPECT_EQ(Send(list, LB_SELECTSTRING, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.expected);
    if (c.expected != LB_ERR) {
      EXPECT_EQ(Send(list, LB_GETCURSEL), c.expected);
    }
  }
  EXPECT_EQ(Send(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("format")), 0);
  // The exact search compares whole texts: "Form" begins two of the items but equals none.
  EXPECT_EQ(Send(list, LB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>("Form")), LB_ERR);
  // The list has LBS_NOTIFY, so the style does not explain the silence; selecting by message is
  // simply not reported.
  EXPECT_EQ(notifications.size(), 0u) << "messages never notify";
}

TEST_F(ItemsTest, IndexesOutsideTheListAnswerLbErr) {
  HWND list = List(0);
  Add(list, {"a", "b", "c"});
  // Holds known text so that a refused LB_GETTEXT can be shown to leave the caller's buffer alone.
  char buffer[16] = "untouched";
  RECT r{};
  const WPARAM count = 3;
  // Most cases use the count, the first index past the end. LB_INSERTSTRING needs count + 1,
  // because inserting at the count is a valid append.
  struct Case {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  } cases[] = {
      {LB_GETTEXT, count, reinterpret_cast<LPARAM>(buffer)},
      {LB_GETTEXT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(buffer)},
      {LB_GETTEXTLEN, count, 0},
      {LB_GETITEMDATA, count, 0},
      {LB_SETITEMDATA, count, 5},
      {LB_GETSEL, count, 0},
      {LB_SETCURSEL, count, 0},
      {LB_SETTOPINDEX, count, 0},
      {LB_GETITEMRECT, count, reinterpret_cast<LPARAM>(&r)},
      {LB_SETCARETINDEX, count, 0},
      {LB_INSERTSTRING, count + 1, reinterpret_cast<LPARAM>("x")},
      {LB_DELETESTRING, count, 0},
      {LB_DELETESTRING, static_cast<WPARAM>(-1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    EXPECT_EQ(Send(list, c.msg, c.wParam, c.lParam), LB_ERR);
  }
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(Send(list, LB_GETCOUNT), 3) << "a refused deletion changes nothing";
  EXPECT_EQ(Text(list, 2), "c");
  EXPECT_EQ(Send(list, LB_DELETESTRING, 1), 2) << "a deletion answers the count left";
  // The item after the deleted one moves up, so "c" goes from index 2 to 1.
  EXPECT_EQ(Text(list, 1), "c");
}

TEST_F(ItemsTest, SortedListsPlaceByTextIgnoringCaseAndInsertStringDoesNotSort) {
  HWND list = List(LBS_SORT);
  struct Case {
    // The second "apple" lands at 1, behind its equal "Apple": texts that differ only in case keep
    // the order they were added in. The umlaut sorts after "zucchini", not among the words with u.
    // Its literal is split because the hex escape would otherwise take the following "be" as more
    // digits.
    const char* text;
    LRESULT index;
  } adds[] = {{"pear", 0}, {"Apple", 0}, {"zucchini", 2}, {"apple", 1}, {"\xDC" "ber", 4}, {"Banana", 2}};
  for (const Case& c : adds) EXPECT_EQ(Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.text)), c.index) << c.text;
  EXPECT_EQ(Send(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zzz")), 0);
  // Index -1 appends, whatever the text. With "zzz" first and "aaa" last, neither insertion
  // followed the sort order.
  EXPECT_EQ(Send(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("aaa")), 7);
  const char* expected[] = {"zzz", "Apple", "apple", "Banana", "pear", "zucchini", ("\xDC" "ber"), "aaa"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(list, i), expected[i]);
  // Windows-1252 letters fold too.
  EXPECT_EQ(Send(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("\xFC" "BER")), 6);
}

TEST_F(ItemsTest, ItemDataIsPointerSizedAndMinusOneReadsLikeAnError) {
  HWND list = List(0);
  Add(list, {"one", "two"});
  // An item added with text starts with data 0.
  EXPECT_EQ(Send(list, LB_GETITEMDATA, 0), 0);
  int object = 0;
  const auto pointer = reinterpret_cast<LPARAM>(&object);
  EXPECT_EQ(Send(list, LB_SETITEMDATA, 0, pointer), LB_OKAY);
  EXPECT_EQ(Send(list, LB_GETITEMDATA, 0), pointer);
  EXPECT_EQ(Send(list, LB_SETITEMDATA, 1, -1), LB_OKAY);
  // Stored data of -1 and a missing index give the same answer, so the return value alone cannot
  // tell a caller which it was.
  EXPECT_EQ(Send(list, LB_GETITEMDATA, 1), LB_ERR);
  EXPECT_EQ(Send(list, LB_GETITEMDATA, 2), LB_ERR);
  // A deletion moves the data with its item.
  Send(list, LB_DELETESTRING, 0);
  // Item 1 is now item 0 and has kept its -1; data tied to the index would still read as the
  // pointer here.
  EXPECT_EQ(Send(list, LB_GETITEMDATA, 0), -1);
}

TEST_F(ItemsTest, LongTextsAndListsWithoutTexts) {
  HWND list = List(0);
  const std::string longText(4095, 'x');
  EXPECT_EQ(Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(longText.c_str())), 0);
  // The length leaves out the terminating null.
  EXPECT_EQ(Send(list, LB_GETTEXTLEN, 0), 4095);
  EXPECT_EQ(Text(list, 0), longText);

  // An owner-drawn list without LBS_HASSTRINGS keeps the caller's value as the item.
  HWND values = List(LBS_OWNERDRAWFIXED, {10, 100, 210, 160}, 2);
  // The number is the item itself and is not read as a pointer to text.
  EXPECT_EQ(Send(values, LB_ADDSTRING, 0, 1234), 0);
  EXPECT_EQ(Send(values, LB_GETITEMDATA, 0), 1234);
  // With no texts to compare, the search matches the stored value itself.
  EXPECT_EQ(Send(values, LB_FINDSTRING, static_cast<WPARAM>(-1), 1234), 0);
  // The length is that of the stored value, 4 or 8 bytes with the pointer size, whatever the value
  // is.
  EXPECT_EQ(Send(values, LB_GETTEXTLEN, 0), static_cast<LRESULT>(sizeof(ULONG_PTR)));
}

TEST_F(ItemsTest, SelectionMessagesThatAModeRefusesAnswerLbErr) {
  HWND single = List(0, {10, 10, 110, 75}, 1);
  HWND multiple = List(LBS_MULTIPLESEL, {120, 10, 220, 75}, 2);
  HWND extended = List(LBS_EXTENDEDSEL, {230, 10, 330, 75}, 3);
  int items[4] = {};
  for (HWND l : {single, multiple, extended}) Add(l, {"a", "b", "c", "d"});
  // The arguments would be valid in a multiple selection list with four items, so each refusal
  // comes from the selection mode alone. LB_SETSEL takes the state in wParam and the index in
  // lParam.
  struct Case {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  } singleRefuses[] = {{LB_SETSEL, TRUE, 1},
                       {LB_GETSELCOUNT, 0, 0},
                       {LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)},
                       {LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 2)},
                       {LB_SELITEMRANGEEX, 0, 2}};
  for (const Case& c : singleRefuses) EXPECT_EQ(Send(single, c.msg, c.wParam, c.lParam), LB_ERR) << c.msg;
  for (HWND l : {multiple, extended}) {
    EXPECT_EQ(Send(l, LB_SETCURSEL, 1), LB_ERR);
    // The refused LB_SETCURSEL must not have selected item 1 on its way out.
    EXPECT_EQ(Send(l, LB_GETSELCOUNT), 0);
  }
  EXPECT_EQ(Send(single, LB_SETCURSEL, 2), 2);
  // The answer looks like a failure although the request was carried out, so the next line asks
  // for the selection to confirm that it is gone.
  EXPECT_EQ(Send(single, LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR) << "removing the selection answers LB_ERR";
  EXPECT_EQ(Send(single, LB_GETCURSEL), LB_ERR);
}

TEST_F(ItemsTest, MultipleSelectionRangesCaretAndDeletion) {
  HWND list = List(LBS_EXTENDEDSEL);
  Add(list, {"a", "b", "c", "d", "e", "f"});
  // An index of -1 applies the state to every item.
  EXPECT_EQ(Send(list, LB_SETSEL, TRUE, -1), LB_OKAY);
  EXPECT_EQ(Send(list, LB_GETSELCOUNT), 6);
  // Clears items 1 to 4, both ends included, leaving 0 and 5 selected.
  EXPECT_EQ(Send(list, LB_SELITEMRANGEEX, 4, 1), LB_OKAY) << "first above last deselects";
  int items[6] = {};
  ASSERT_EQ(Send(list, LB_GETSELITEMS, 6, reinterpret_cast<LPARAM>(items)), 2);
  EXPECT_EQ(items[0], 0);
  EXPECT_EQ(items[1], 5);
  // Adds 2 and 3 without touching the rest, so the selection is 0, 2, 3, 5 until the next line
  // removes 0.
  EXPECT_EQ(Send(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(2, 3)), LB_OKAY);
  EXPECT_EQ(Send(list, LB_SETSEL, FALSE, 0), LB_OKAY);
  EXPECT_EQ(Send(list, LB_GETCARETINDEX), 0) << "LB_SETSEL moves the caret";
  EXPECT_EQ(Send(list, LB_GETSELCOUNT), 3);  // 2, 3, 5
  // Deleting selected item 2 drops it from the selection and moves 3 and 5 up to 2 and 4.
  Send(list, LB_DELETESTRING, 2);
  ASSERT_EQ(Send(list, LB_GETSELITEMS, 6, reinterpret_cast<LPARAM>(items)), 2);
  EXPECT_EQ(items[0], 2) << "the selection moves up with its items";
  EXPECT_EQ(items[1], 4);
  // Inserting at the front pushes the selected items to 3 and 5, while the new item 0 must start
  // unselected.
  Send(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("new"));
  EXPECT_EQ(Send(list, LB_GETSEL, 0), 0);
  EXPECT_GT(Send(list, LB_GETSEL, 3), 0);
  EXPECT_EQ(Send(list, LB_SETANCHORINDEX, 4), LB_OKAY);
  EXPECT_EQ(Send(list, LB_GETANCHORINDEX), 4);
  // Clears the items and the selection together, so the count of selected items cannot outlive the
  // items.
  Send(list, LB_RESETCONTENT);
  EXPECT_EQ(Send(list, LB_GETSELCOUNT), 0);
  EXPECT_EQ(Send(list, LB_GETCOUNT), 0);
}

}  // namespace
}  // namespace w9x::win32::listbox::test
