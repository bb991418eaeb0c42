// Message filter hooks: the chain, and the modal loops that are not the application's own
// (a message box's, the virtual user's) handing their messages to it first.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "testing/VirtualUser.h"
#include "win32/Win32.h"

namespace {

std::vector<int>& Seen() {
  static std::vector<int> seen;
  return seen;
}
HHOOK gFirst = nullptr;
HHOOK gSecond = nullptr;

LRESULT FirstHook(int code, WPARAM wParam, LPARAM lParam) {
  Seen().push_back(1);
  return CallNextHookEx(gFirst, code, wParam, lParam);
}

// Takes Esc presses, so that the loop that called it leaves them alone.
LRESULT SecondHook(int code, WPARAM wParam, LPARAM lParam) {
  Seen().push_back(code == MSGF_MESSAGEBOX ? 20 : 2);
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (code >= 0 && msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_ESCAPE)) return 1;
  return CallNextHookEx(gSecond, code, wParam, lParam);
}

TEST(MessageFilterHooks, TheLastSetIsCalledFirstAndPassesOn) {
  EXPECT_EQ(SetWindowsHookExA(WH_MSGFILTER + 1, FirstHook, nullptr, 0), nullptr) << "only message filters";
  EXPECT_EQ(SetWindowsHookExA(WH_MSGFILTER, FirstHook, nullptr, GetCurrentThreadId() + 1), nullptr);
  gFirst = SetWindowsHookExA(WH_MSGFILTER, FirstHook, nullptr, GetCurrentThreadId());
  gSecond = SetWindowsHookExA(WH_MSGFILTER, SecondHook, nullptr, 0);
  ASSERT_TRUE(gFirst && gSecond);
  MSG key{nullptr, WM_KEYDOWN, 'A', 0, 0, {}};
  Seen().clear();
  EXPECT_FALSE(CallMsgFilterA(&key, MSGF_USER));
  EXPECT_EQ(Seen(), (std::vector<int>{2, 1}));
  key.wParam = VK_ESCAPE;
  Seen().clear();
  EXPECT_TRUE(CallMsgFilterA(&key, MSGF_USER));
  EXPECT_EQ(Seen(), (std::vector<int>{2}));

  // A message box's loop offers its messages to the hooks before its own dialog keys: the
  // Esc the hook takes answers nothing, and the box waits for its button.
  w9x::testing::VirtualUser user;
  user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
    user.PressKey(VK_ESCAPE);
    user.Click(GetDlgItem(box, IDOK));
  });
  Seen().clear();
  EXPECT_EQ(MessageBoxA(nullptr, "Hooked", "Hooks", MB_OKCANCEL), IDOK);
  EXPECT_NE(std::find(Seen().begin(), Seen().end(), 20), Seen().end());

  EXPECT_TRUE(UnhookWindowsHookEx(gSecond));
  EXPECT_FALSE(UnhookWindowsHookEx(gSecond));
  Seen().clear();
  EXPECT_FALSE(CallMsgFilterA(&key, MSGF_USER));
  EXPECT_EQ(Seen(), (std::vector<int>{1}));
  EXPECT_TRUE(UnhookWindowsHookEx(gFirst));
  EXPECT_FALSE(CallMsgFilterA(&key, MSGF_USER));
}

}  // namespace
