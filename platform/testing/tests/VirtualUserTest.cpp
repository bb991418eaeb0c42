// The virtual user itself: finding by caption, id, class, text and registered name; waiting
// with a time-out that fails the test; boxes nobody expected.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "testing/VirtualUser.h"
#include "win32/controls/ControlNames.h"

namespace w9x::testing {
namespace {

using namespace std::chrono_literals;

// Registers the window class on the first call, since a second RegisterClassA under the same name
// would fail. If registration fails the flag stays false and the next call tries again. The caller
// destroys the window.
HWND MakeWindow(const char* caption) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "VirtualUserTestWindow";
    registered = RegisterClassA(&wc) != 0;
  }
  HWND w = CreateWindowExA(0, "VirtualUserTestWindow", caption, WS_OVERLAPPED | WS_CAPTION, 50, 50, 300,
                           200, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(w, SW_SHOWNORMAL);
  return w;
}

TEST(VirtualUser, FindsWindowsAndControlsByCaptionIdClassTextAndName) {
  HWND form = MakeWindow("Finder");
  HWND panel = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 100, form, nullptr,
                               nullptr, nullptr);
  // The button is a child of the panel, so it lies two levels below the form. For a child window
  // the menu argument carries the control id, here 5.
  HWND button = CreateWindowExA(0, "BUTTON", "&Delete", WS_CHILD | WS_VISIBLE, 10, 10, 80, 25, panel,
                                reinterpret_cast<HMENU>(5), nullptr, nullptr);
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 40, 80, 21, form,
                              reinterpret_cast<HMENU>(6), nullptr, nullptr);
  win32::RegisterControlName(button, "DeleteBtn");
  // The two kinds of name are both exercised: the button's is registered for its handle, while the
  // edit's comes from this resolver.
  win32::SetControlNameResolver([edit](HWND w) { return w == edit ? std::string("Edit1") : std::string(); });

  EXPECT_EQ(VirtualUser::FindWindowByCaption("Finder"), form);
  // The class was registered in mixed case, so this also checks that letter case does not matter.
  EXPECT_EQ(VirtualUser::FindWindowByClass("virtualusertestwindow"), form);
  EXPECT_EQ(VirtualUser::FindControl(form, 5), button) << "controls are found at any depth";
  EXPECT_EQ(VirtualUser::FindControlByClass(form, "EDIT"), edit);
  EXPECT_EQ(VirtualUser::FindControlByText(form, "Delete"), button);
  EXPECT_EQ(VirtualUser::FindControlByText(form, "&Delete"), button);
  EXPECT_EQ(VirtualUser::FindControlByName(form, "DeleteBtn"), button);
  EXPECT_EQ(VirtualUser::FindControlByName(form, "Edit1"), edit);
  EXPECT_EQ(VirtualUser::FindControlByName(form, "Nothing"), nullptr);

  // The resolver is process-wide and holds the edit's handle, so it is removed before that window
  // goes and before other tests run.
  win32::SetControlNameResolver(nullptr);
  DestroyWindow(form);
  // Destroying the form destroyed the panel and the button with it.
  EXPECT_EQ(win32::ControlName(button), "") << "a destroyed window has no name";
}

// A global, because a timer callback is a plain function pointer and its lambda can capture
// nothing.
bool gTicked = false;

TEST(VirtualUser, WaitUntilPumpsTheQueueAndFailsTheTestOnTimeOut) {
  VirtualUser user;
  HWND w = MakeWindow("Waiter");
  gTicked = false;
  // The callback runs when WM_TIMER is dispatched, so the flag can turn true only if the wait
  // pumps messages.
  SetTimer(w, 1, 30, [](HWND, UINT, UINT_PTR, DWORD) { gTicked = true; });
  EXPECT_TRUE(user.WaitUntil([] { return gTicked; }, "the timer to fire"));
  KillTimer(w, 1);
  // The macro passes when the wait reports exactly one non-fatal failure with this text, so the
  // expected time-out does not fail the test.
  EXPECT_NONFATAL_FAILURE(user.WaitUntil([] { return false; }, "the impossible", 30ms),
                          "timed out waiting for the impossible");
  DestroyWindow(w);
}

TEST(VirtualUser, AnUnexpectedMessageBoxFailsTheTestAndIsAnsweredCautiously) {
  VirtualUser user;
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = MessageBoxA(nullptr, "Format the diskette?", "Question", MB_OKCANCEL),
                          "did not expect");
  EXPECT_EQ(answer, IDCANCEL);
  // ASSERT rather than EXPECT, because the next lines index the first element.
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  EXPECT_FALSE(user.MessageBoxes()[0].expected);
  EXPECT_EQ(user.MessageBoxes()[0].clicked, IDCANCEL);
}

}  // namespace
}  // namespace w9x::testing
