// EDIT: typing, deleting and moving by keys, selection by keys and mouse, the clipboard, the
// length limit, read-only fields, ES_OEMCONVERT and the notifications.

#include "ControlTestSupport.h"

#include "win32/Platform.h"
#include "win32/controls/OemConvert.h"

namespace w9x::win32::controls::test {
namespace {

// Each test works on one focused edit field with control id 5, the id by which the notifications
// are looked up.
class EditTest : public ControlTest {
 protected:
  HWND MakeEdit(DWORD style = 0, LPCSTR text = "") {
    HWND edit = Child(WC_EDITA, text, ES_AUTOHSCROLL | WS_TABSTOP | style, {10, 10, 210, 31}, 5,
                      WS_EX_CLIENTEDGE);
    // Keys go to the focused window, so the field takes the focus here and the pump handles what
    // is pending before a test starts typing.
    SetFocus(edit);
    user.Pump();
    return edit;
  }
  static std::string Text(HWND edit) {
    // Holds 255 characters and the terminator; longer text would come back cut off.
    char buffer[256] = {};
    GetWindowTextA(edit, buffer, sizeof(buffer));
    return buffer;
  }
  // Returns the start and end offsets of the selection; equal values mean that nothing is selected
  // and give the caret position.
  static std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
};

TEST_F(EditTest, TypingBackspaceDeleteAndArrowsEditTheText) {
  HWND edit = MakeEdit();
  // The literal is split because a hex escape takes every hex digit that follows: "\xDFe" would be
  // read as one oversized escape.
  user.TypeText("Gr\xF6" "\xDF" "e");  // Windows-1252: ö and ß
  EXPECT_EQ(Text(edit), "Gr\xF6\xDF" "e");
  user.PressKey(VK_BACK);
  user.PressKey(VK_HOME);
  user.PressKey(VK_DELETE);
  user.PressKey(VK_END);
  user.PressKey(VK_LEFT);
  user.TypeText("!");
  // Backspace removes the final e, Home and Delete remove the G, and End and Left put the caret
  // before the last character. The "!" goes in there, which leaves the caret at offset 3.
  EXPECT_EQ(Text(edit), "r\xF6!\xDF");
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{3}, DWORD{3}));
  EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
  EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, EveryChangeNotifiesUpdateThenChangeAndFocusIsReported) {
  HWND edit = MakeEdit();
  EXPECT_EQ(Count(5, EN_SETFOCUS), 1);
  // Drops the focus notification, so that the list compared below holds nothing but text changes.
  notifications.clear();
  user.TypeText("ab");
  SetWindowTextA(edit, "xyz");
  SetWindowTextA(edit, "xyz");  // no change, no notification
  // Three pairs: one for each of the two typed characters and one for the first SetWindowTextA.
  EXPECT_EQ(CodesFrom(5), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0)) << "setting the text is no user edit";
  SetFocus(parent);
  EXPECT_EQ(Count(5, EN_KILLFOCUS), 1);
}

TEST_F(EditTest, ShiftArrowsAndMouseDragSelectAndTypingReplacesTheSelection) {
  HWND edit = MakeEdit(0, "abcdef");
  user.PressKey(VK_END);
  user.PressKey(VK_LEFT, w9x::testing::kShift);
  user.PressKey(VK_LEFT, w9x::testing::kShift);
  // The caret moved from 6 back to 4, yet the smaller offset is reported as the start.
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{4}, DWORD{6}));
  user.TypeText("X");
  EXPECT_EQ(Text(edit), "abcdX");

  // Dragging from the far left to the far right selects everything.
  RECT r{};
  GetClientRect(edit, &r);
  // The drag runs along the middle row, from the first to the last column of the client area. The
  // text is now "abcdX", hence the end offset of 5.
  user.MouseDown(edit, {0, r.bottom / 2});
  user.MouseMove(edit, {r.right - 1, r.bottom / 2});
  user.MouseUp(edit, {r.right - 1, r.bottom / 2});
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{5}));
}

TEST_F(EditTest, DoubleClickSelectsTheWordUnderThePointer) {
  HWND edit = MakeEdit(0, "alpha beta");
  // The point lies within "alpha"; the selection ends at 5, before the space.
  user.DoubleClick(edit, POINT{4, 10});
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{5}));
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboard) {
  HWND edit = MakeEdit(0, "one two");
  SendMessageA(edit, EM_SETSEL, 4, 7);
  user.PressKey('C', w9x::testing::kCtrl);
  EXPECT_EQ(ClipboardText(), "two");
  // Home also drops the selection, so the paste inserts at offset 0 instead of replacing "two".
  user.PressKey(VK_HOME);
  user.PressKey('V', w9x::testing::kCtrl);
  EXPECT_EQ(Text(edit), "twoone two");
  SendMessageA(edit, EM_SETSEL, 0, 3);
  SendMessageA(edit, WM_CUT, 0, 0);
  EXPECT_EQ(Text(edit), "one two");
  SetClipboardText("line one\r\nline two");
  // A start of 0 with an end of -1 selects the whole text, so the paste replaces all of it.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), "line one") << "a single-line field takes the first line";
}

TEST_F(EditTest, LimitReadOnlyAndNumberStyleRefuseInput) {
  HWND edit = MakeEdit();
  SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  user.TypeText("abcd");
  EXPECT_EQ(Text(edit), "abc");
  // The fourth character is refused and reported once; the three that fit raise no EN_MAXTEXT.
  EXPECT_EQ(Count(5, EN_MAXTEXT), 1);

  SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
  user.TypeText("z");
  // Backspace would shorten a writable field, whereas the length limit by itself already keeps out
  // the "z".
  user.PressKey(VK_BACK);
  EXPECT_EQ(Text(edit), "abc");

  HWND number = Child(WC_EDITA, "", ES_NUMBER, {10, 50, 110, 71}, 6, WS_EX_CLIENTEDGE);
  SetFocus(number);
  user.TypeText("1a2");
  // The letter is dropped and typing goes on after it.
  EXPECT_EQ(Text(number), "12");
}

TEST_F(EditTest, OemConvertSendsWhatIsTypedThroughCodePage850AndBack) {
  HWND edit = MakeEdit(ES_OEMCONVERT);
  // ä, é and ß are in code page 850; Š, the euro sign and the curly quote are not.
  user.TypeText("\xE4\xE9\xDF\x8A\x80\x93");
  // The three letters that the code page holds come back unchanged; the others become S, a
  // question mark and a straight quote.
  EXPECT_EQ(Text(edit), "\xE4\xE9\xDF" "S?\"");
  // What the program sets is kept as it is, also what code page 850 lacks (8Ah, 9Ch).
  SetWindowTextA(edit, "\x9C\xB5\x8A");
  EXPECT_EQ(Text(edit), "\x9C\xB5\x8A");
  // Text given at creation is kept in the same way as text set later.
  HWND created = Child(WC_EDITA, "D:\\\x8AX", ES_OEMCONVERT, {10, 50, 110, 71}, 7, WS_EX_CLIENTEDGE);
  EXPECT_EQ(Text(created), "D:\\\x8AX");
}

TEST(OemConvert, KeepsWhatCodePage850HoldsAndApproximatesTheRest) {
  struct Case {
    char in;
    char out;
  };
  // Letters, the no-break space and 83h survive the round trip. 8Eh, 91h, 96h and 99h fall back to
  // a similar plain character, and 81h, which Windows-1252 leaves unassigned, becomes a question
  // mark.
  const Case cases[] = {{'A', 'A'},       {'\xC4', '\xC4'}, {'\xFF', '\xFF'}, {'\xA0', '\xA0'},
                        {'\x83', '\x83'}, {'\x8E', 'Z'},    {'\x91', '\''},   {'\x96', '-'},
                        {'\x81', '?'},    {'\x99', 'T'}};
  for (const Case& c : cases) {
    // The cast through unsigned char prints bytes from 80h up as 128 to 255 even where char is
    // signed.
    EXPECT_EQ(OemRoundTrip(c.in), c.out) << "byte " << static_cast<int>(static_cast<unsigned char>(c.in));
  }
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretVisible) {
  HWND edit = MakeEdit();
  // Eighty wide letters need far more room than the field has, so without scrolling the caret
  // would lie beyond the right edge.
  user.TypeText(std::string(80, 'W'));
  POINT caret{};
  GetCaretPos(&caret);
  RECT r{};
  GetClientRect(edit, &r);
  EXPECT_GT(caret.x, r.right / 2);
  EXPECT_LT(caret.x, r.right);
  user.PressKey(VK_HOME);
  GetCaretPos(&caret);
  // Home must scroll back as well: the caret returns to the left edge, give or take a small
  // margin.
  EXPECT_LE(caret.x, 2);
}

}  // namespace
}  // namespace w9x::win32::controls::test
