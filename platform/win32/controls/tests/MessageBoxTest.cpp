// Message boxes: their texts and captions, the answers by click, Enter, Esc and the close
// box, and which windows they disable while they are open.

#include "ControlTestSupport.h"

#include <string>
#include <vector>

#include "testing/ScopedLocale.h"
#include "win32/controls/MessageBox.h"

namespace w9x::win32::controls::test {
namespace {

using w9x::testing::VirtualUser;

// Runs of rows that hold text-coloured pixels: one per line of text.
int TextLines(const display::Surface& s) {
  // The colour must match exactly, so blended edge pixels of a glyph would not count as ink.
  const std::uint32_t ink = display::PixelFromColorref(GetSysColor(COLOR_WINDOWTEXT));
  int lines = 0;
  bool inLine = false;
  for (int y = 0; y < s.height; ++y) {
    bool inked = false;
    // Stops at the first inked pixel, since one is enough to mark the row.
    for (int x = 0; x < s.width && !inked; ++x) inked = s.At(x, y) == ink;
    // A line is counted where ink begins after an empty row: rows of empty, ink, ink, empty, ink
    // give 2.
    if (inked && !inLine) ++lines;
    inLine = inked;
  }
  return lines;
}

// A lone carriage return, a lone line feed and the pair of both must each start a new line of
// drawn text.
TEST(MessageBox, CarriageReturnsBreakLines) {
  struct Case {
    const char* text;
    int lines;
  };
  for (const Case& c : {Case{"The file is defective!\rDie Datei ist defekt!", 2},
                        Case{"First\r\nSecond", 2}, Case{"First\nSecond", 2},
                        Case{"One line only", 1}}) {
    VirtualUser user;
    int drawn = 0;
    // The handler has to be registered before MessageBoxA, which does not return until the box is
    // answered. Each handler therefore reads what it needs from the open box and ends with an
    // input that closes it.
    user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
      // Captures the text control alone, so that button captions do not add to the count.
      drawn = TextLines(user.Capture(GetDlgItem(box, kMessageBoxTextId)));
      user.PressKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxA(nullptr, c.text, "Lines", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(drawn, c.lines) << c.text;
  }
}

TEST(MessageBox, EscAndTheCloseBoxAnswerCancelOrOkForOkAlone) {
  struct Case {
    UINT flags;
    bool closeBox;
    int answer;
  };
  // A box with a Cancel button answers IDCANCEL to both ways of dismissing it. With OK as its sole
  // button there is nothing to cancel, and the answer is IDOK.
  for (const Case& c : {Case{MB_OKCANCEL | MB_ICONERROR | MB_TASKMODAL, false, IDCANCEL},
                        Case{MB_OK | MB_ICONINFORMATION | MB_TASKMODAL, false, IDOK},
                        Case{MB_OKCANCEL | MB_ICONINFORMATION, true, IDCANCEL},
                        Case{MB_OK, true, IDOK}}) {
    VirtualUser user;
    user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
      // Posted, not sent: the message waits in the queue, and the handler returns before the box
      // acts on it.
      if (c.closeBox) PostMessageA(box, WM_CLOSE, 0, 0);
      else user.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Question?", "Esc", c.flags), c.answer) << std::hex << c.flags;
  }
}

TEST(MessageBox, EnterPressesTheDefaultButton) {
  struct Case {
    UINT flags;
    int answer;
  };
  // Without an MB_DEFBUTTON flag the first button is the default. MB_DEFBUTTON2 moves it to Cancel
  // in an OK/Cancel box, and MB_DEFBUTTON3 to Ignore in an Abort/Retry/Ignore box.
  for (const Case& c : {Case{MB_OKCANCEL, IDOK}, Case{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                        Case{MB_YESNO | MB_ICONQUESTION, IDYES},
                        Case{MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE}}) {
    VirtualUser user;
    user.OnNextMessageBox([&](HWND, const w9x::testing::MessageBoxRecord&) { user.PressKey(VK_RETURN); });
    EXPECT_EQ(MessageBoxA(nullptr, "Go on?", "Enter", c.flags), c.answer) << std::hex << c.flags;
  }
}

// The thick black frame of the button that Enter presses, as the user sees it: the left
// edge's middle pixel is the frame's black on the default button and the bevel's white on
// the others.
bool ShowsDefaultFrame(VirtualUser& user, HWND button) {
  const display::Surface s = user.Capture(button);
  return s.At(0, s.height / 2) == display::PixelFromColorref(GetSysColor(COLOR_WINDOWFRAME));
}

TEST(MessageBox, TheDefaultFrameFollowsTheFocusAndEnterPressesTheFramedButton) {
  struct Case {
    UINT flags;
    std::vector<int> tabs;  // the keys pressed: VK_TAB, or -VK_TAB for Shift+Tab
    int framed;             // the button that shows the frame afterwards, and that Enter presses
  };
  // Two tabs in a box of two buttons wrap round to OK. With MB_DEFBUTTON2 the focus starts on
  // Cancel, so Shift+Tab leads back to OK. In the three-button box two tabs go from Yes over No to
  // Cancel.
  for (const Case& c : {Case{MB_OKCANCEL, {}, IDOK}, Case{MB_OKCANCEL, {VK_TAB}, IDCANCEL},
                        Case{MB_OKCANCEL, {VK_TAB, VK_TAB}, IDOK},
                        Case{MB_OKCANCEL | MB_DEFBUTTON2, {-VK_TAB}, IDOK},
                        Case{MB_YESNOCANCEL, {VK_TAB, VK_TAB}, IDCANCEL}}) {
    VirtualUser user;
    std::vector<int> framed;
    user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
      // The box's own loop is not running yet: the user's pump hands the keys to the box's
      // dialog keys as that loop does.
      user.SetDialogKeys(true);
      for (int key : c.tabs) {
        // The sign of the entry chooses the modifier; the key itself is VK_TAB in both cases.
        user.PressKey(VK_TAB, key < 0 ? w9x::testing::kShift : w9x::testing::kNoModifier);
        // Each key is handled before the next one, so the focus has moved by the time the frames
        // are looked at.
        user.Pump();
      }
      for (int id : {IDOK, IDCANCEL, IDYES, IDNO}) {
        HWND button = GetDlgItem(box, id);
        // GetDlgItem gives null for an id that this box lacks, and such ids are skipped.
        if (button && ShowsDefaultFrame(user, button)) framed.push_back(id);
      }
      user.PressKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Go on?", "Frame", c.flags), c.framed) << std::hex << c.flags;
    // Comparing with a list of one element fails both when no button shows the frame and when a
    // second one still does.
    EXPECT_EQ(framed, std::vector<int>{c.framed}) << "one frame, on the focused button: " << std::hex << c.flags;
  }
}

TEST(MessageBox, ButtonsAndTheDefaultCaptionSpeakTheLocalesLanguage) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    bool german;
  };
  // The rows cover the order of precedence: LC_ALL "C" beats a German LANG, a German LC_MESSAGES
  // beats an English LANG, and empty strings are passed over like unset variables. "dea_XX" shows
  // that the language must match as a whole and not by its first two letters.
  for (const Case& c : {Case{nullptr, nullptr, "de_DE.UTF-8", true}, Case{nullptr, nullptr, "de", true},
                        Case{nullptr, "de_AT@euro", "en_US.UTF-8", true}, Case{"", "", "de_CH.UTF-8", true},
                        Case{"C", nullptr, "de_DE.UTF-8", false}, Case{nullptr, "en_GB.UTF-8", "de_DE", false},
                        Case{"de_DE.UTF-8", "C", "C", true}, Case{nullptr, nullptr, "POSIX", false},
                        Case{nullptr, nullptr, nullptr, false}, Case{nullptr, nullptr, "dea_XX", false}}) {
    // Must be in place before the boxes open, because the locale is read anew for each text.
    w9x::testing::ScopedLocale locale(c.all, c.messages, c.lang);
    // Names the three variables in failure messages, with "-" for one that is null.
    const std::string which = std::string(c.all ? c.all : "-") + " / " + (c.messages ? c.messages : "-") +
                              " / " + (c.lang ? c.lang : "-");
    for (UINT flags : {MB_OKCANCEL, MB_YESNOCANCEL, MB_ABORTRETRYIGNORE}) {
      VirtualUser user;
      std::vector<std::string> buttons;
      user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
        HWND last = nullptr;
        // Walks the box's children in sibling order, which the expected lists below rely on: the
        // labels are compared in order, not as a set.
        for (HWND b = GetWindow(box, GW_CHILD); b; b = GetWindow(b, GW_HWNDNEXT)) {
          if (GetDlgCtrlID(b) == kMessageBoxTextId) continue;
          char text[32] = {};
          GetWindowTextA(b, text, sizeof text);
          buttons.emplace_back(text);
          last = b;
        }
        // Some button has to be clicked to end the call; the last one found will do, as the answer
        // is not looked at here.
        user.Click(last);
      });
      // The null caption is what makes the box fall back to the language-dependent default.
      MessageBoxA(nullptr, "Weiter?", nullptr, flags);
      ASSERT_EQ(user.MessageBoxes().size(), 1u);
      EXPECT_EQ(user.MessageBoxes()[0].caption, c.german ? "Fehler" : "Error") << which;
      using Texts = std::vector<std::string>;
      // Abort and Cancel share the German word, but the Abort label alone carries an access key.
      const Texts expected = flags == MB_OKCANCEL     ? (c.german ? Texts{"OK", "Abbrechen"} : Texts{"OK", "Cancel"})
                             : flags == MB_YESNOCANCEL ? (c.german ? Texts{"&Ja", "&Nein", "Abbrechen"}
                                                                   : Texts{"&Yes", "&No", "Cancel"})
                                                       : (c.german ? Texts{"&Abbrechen", "&Wiederholen", "&Ignorieren"}
                                                                   : Texts{"&Abort", "&Retry", "&Ignore"});
      EXPECT_EQ(buttons, expected) << which;
    }
  }
}

TEST(MessageBox, AClickOnAButtonAnswersAndTheBoxIsRecorded) {
  VirtualUser user;
  // The scripted answer serves the first box; the handler registered further down serves the
  // second.
  user.AnswerNextMessageBox(IDCANCEL);
  EXPECT_EQ(MessageBoxA(nullptr, "You quit the Installation!", "Quit Installation", 0x41), IDCANCEL);
  HWND shown = nullptr;
  std::string caption;
  user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
    shown = box;
    char text[64] = {};
    // The caption is read from the live window here; the record is checked separately at the end.
    GetWindowTextA(box, text, sizeof(text));
    caption = text;
    user.Click(GetDlgItem(box, IDOK));
  });
  EXPECT_EQ(MessageBoxA(nullptr, "Error: I can't get the handle of VWIN32.VxD!", nullptr, 0x10), IDOK);
  EXPECT_EQ(caption, "Error") << "a box without a caption shows the default title";
  EXPECT_FALSE(IsWindow(shown)) << "the box is gone when MessageBoxA returns";

  // An assertion that stops the test, since the lines after it index both records.
  ASSERT_EQ(user.MessageBoxes().size(), 2u);
  const auto& first = user.MessageBoxes()[0];
  EXPECT_EQ(first.text, "You quit the Installation!");
  EXPECT_EQ(first.caption, "Quit Installation");
  EXPECT_EQ(first.flags, 0x41u);
  EXPECT_EQ(first.clicked, IDCANCEL);
  // The record keeps apart what the caller passed and what was shown: no caption was given, yet
  // the caption reads "Error".
  EXPECT_FALSE(user.MessageBoxes()[1].hasCaption);
  EXPECT_EQ(user.MessageBoxes()[1].caption, "Error");
}

// Uses three top-level windows of one thread: the fixture's parent, a second enabled one, and one
// that is disabled beforehand. Closing the box must bring back this very state and not simply
// enable them all.
TEST_F(ControlTest, TaskModalBoxDisablesTheThreadsOtherWindowsAndEnablesExactlyThoseAgain) {
  HWND second = CreateWindowExA(0, "ControlTestParent", "Second", WS_OVERLAPPED | WS_CAPTION, 0, 0,
                                200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND alreadyOff = CreateWindowExA(0, "ControlTestParent", "Off", WS_OVERLAPPED | WS_CAPTION, 0, 0,
                                    200, 100, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(second, SW_SHOWNORMAL);
  // Done before the box opens, so that the box finds this window already disabled.
  EnableWindow(alreadyOff, FALSE);
  SetActiveWindow(parent);
  // Both flags start as true, so the checks for false below also fail if the handler did not run.
  bool parentEnabled = true;
  bool secondEnabled = true;
  user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
    // The state is sampled while the box is open, since it is undone by the time MessageBoxA
    // returns.
    parentEnabled = IsWindowEnabled(parent);
    secondEnabled = IsWindowEnabled(second);
    EXPECT_TRUE(IsWindowEnabled(box));
    user.Click(GetDlgItem(box, IDOK));
  });
  // There is no owner to disable here; MB_TASKMODAL extends the block to the thread's other
  // windows.
  EXPECT_EQ(MessageBoxA(nullptr, "Checking...", nullptr, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL), IDOK);
  EXPECT_FALSE(parentEnabled);
  EXPECT_FALSE(secondEnabled);
  EXPECT_TRUE(IsWindowEnabled(parent));
  EXPECT_TRUE(IsWindowEnabled(second));
  EXPECT_FALSE(IsWindowEnabled(alreadyOff)) << "a window that was disabled before stays disabled";
  EXPECT_EQ(GetActiveWindow(), parent) << "the window that was active is active again";
  DestroyWindow(second);
  DestroyWindow(alreadyOff);
}

TEST_F(ControlTest, BoxWithAnOwnerDisablesOnlyTheOwnerAndIsCentredOnIt) {
  HWND other = CreateWindowExA(0, "ControlTestParent", "Other", WS_OVERLAPPED | WS_CAPTION, 0, 0, 200,
                               100, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(other, SW_SHOWNORMAL);
  SetActiveWindow(parent);
  HWND button = Child(WC_BUTTONA, "Ask", BS_PUSHBUTTON, {10, 10, 80, 33}, 1);
  // Each flag starts with the opposite of its expected value, so a handler that did not run cannot
  // pass for success.
  bool ownerEnabled = true;
  bool otherEnabled = false;
  RECT boxRect{};
  user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
    ownerEnabled = IsWindowEnabled(parent);
    otherEnabled = IsWindowEnabled(other);
    // The rectangle must be fetched now, as the window no longer exists after the call.
    GetWindowRect(box, &boxRect);
    user.PressKey(VK_ESCAPE);
  });
  // The owner passed is a child button, but the window that gets disabled, and on which the box is
  // centred, is the top-level parent that holds it.
  EXPECT_EQ(MessageBoxA(button, "Sure?", "Owner", MB_OKCANCEL), IDCANCEL);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(otherEnabled);
  RECT ownerRect{};
  GetWindowRect(parent, &ownerRect);
  // Halving whole pixels can put the two centres one apart, for instance when one width is odd and
  // the other even.
  EXPECT_NEAR((boxRect.left + boxRect.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
  EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
  EXPECT_TRUE(IsWindowEnabled(parent));
  EXPECT_EQ(GetActiveWindow(), parent);
  DestroyWindow(other);
}

TEST(MessageBox, IconsAreDrawnInTheirColours) {
  struct Case {
    UINT icon;
    COLORREF colour;
  };
  // Each icon is recognised by one pure colour; information and question share blue.
  for (const Case& c : {Case{MB_ICONERROR, RGB(255, 0, 0)}, Case{MB_ICONWARNING, RGB(255, 255, 0)},
                        Case{MB_ICONINFORMATION, RGB(0, 0, 255)}, Case{MB_ICONQUESTION, RGB(0, 0, 255)}}) {
    VirtualUser user;
    int coloured = 0;
    user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
      const display::Surface s = user.Capture(box);
      // Counts over the whole box, so the test does not depend on where the icon is placed.
      coloured = CountPixels(s, c.colour, {0, 0, s.width, s.height});
      user.PressKey(VK_RETURN);
    });
    MessageBoxA(nullptr, "Icon", "Icon", MB_OK | c.icon);
    // The threshold asks for a patch of colour and not a few stray pixels.
    EXPECT_GT(coloured, 20) << std::hex << c.icon;
  }
}

}  // namespace
}  // namespace w9x::win32::controls::test
