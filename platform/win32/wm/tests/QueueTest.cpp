// The message queue: retrieval order, filters, timers, quitting.

#include "win32/wm/tests/Recorder.h"

namespace w9x::win32::test {
namespace {

using display::EventType;

// Checks what PeekMessageA and GetMessageA hand out, and in which order, when posts, input,
// paints, timers and a quit compete. Tests fill the queue by posting, injecting, invalidating or
// setting timers, then retrieve by hand where order matters, or through the fixture's pump where
// only the effect on the window counts. Timer tests rely on real time, so they wait for a message
// or condition before they count.
class QueueTest : public WmTest {};

TEST_F(QueueTest, PostedBeforeInputBeforePaintBeforeTimer) {
  HWND w = Top();
  ShowWindow(w, SW_SHOW);
  Drain();
  ASSERT_NE(SetTimer(w, 7, 10, nullptr), 0u);
  // Let the timer fall due while nothing else waits.
  MSG m;
  while (!PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE)) WaitMessage();

  // The paint, the mouse move and the post are made in the reverse of the expected order, so the
  // result shows priority and not order of arrival.
  InvalidateRect(w, nullptr, TRUE);
  RECT r;
  GetWindowRect(w, &r);
  Inject(EventType::MouseMove, r.left + 50, r.top + 60);
  PostMessageA(w, WM_USER + 1, 0, 0);

  std::vector<UINT> order;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_SETCURSOR || m.message == WM_NCHITTEST) continue;
    order.push_back(m.message);
    // Dispatching is needed to get on: WM_PAINT comes back until the window's region is validated,
    // and the loop would never reach the timer.
    DispatchMessageA(&m);
    // The 10 ms timer would fall due again, so the first one ends the loop.
    if (m.message == WM_TIMER) break;
  }
  std::vector<UINT> expected{WM_USER + 1, WM_MOUSEMOVE, WM_PAINT, WM_TIMER};
  EXPECT_EQ(order, expected);
  KillTimer(w, 7);
}

TEST_F(QueueTest, PeekFiltersByWindowAndRangeAndCanLeaveTheMessage) {
  HWND a = Top("A");
  HWND b = Top("B");
  HWND child = Child(a, 5, 0, 0, 10, 10);
  // Each wParam numbers its post, so a retrieved message can be traced to its source.
  PostMessageA(a, WM_USER + 1, 1, 0);
  PostMessageA(b, WM_USER + 2, 2, 0);
  PostMessageA(child, WM_USER + 3, 3, 0);
  PostMessageA(a, WM_APP, 4, 0);

  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 2);
  ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 2u);
  EXPECT_FALSE(PeekMessageA(&m, b, WM_USER, WM_APP, PM_REMOVE));

  // A window filter takes the window's children too; a range picks by number.
  ASSERT_TRUE(PeekMessageA(&m, a, WM_USER + 3, WM_APP, PM_REMOVE));
  // WM_USER + 1 lies below the range, and WM_APP was posted after the child's message, so the
  // child's comes first.
  EXPECT_EQ(m.hwnd, child);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_APP, WM_APP, PM_REMOVE));
  EXPECT_EQ(m.wParam, 4u);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER, WM_APP, PM_REMOVE));
}

TEST_F(QueueTest, ADueTimerYieldsOneMessageNotAPile) {
  HWND fast = Top("fast");
  HWND slow = Top("slow");
  // About eight fast intervals pass within one slow interval of 80 ms.
  SetTimer(fast, 1, 10, nullptr);
  SetTimer(slow, 2, 80, nullptr);
  // Wait for the slow timer only; the fast one falls several intervals behind meanwhile.
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, slow, WM_TIMER, WM_TIMER));
  EXPECT_EQ(m.wParam, 2u);
  int fastTimers = 0;
  while (PeekMessageA(&m, fast, WM_TIMER, WM_TIMER, PM_REMOVE)) ++fastTimers;
  EXPECT_EQ(fastTimers, 1);

  // And it keeps firing, once per interval.
  DWORD start = GetTickCount();
  int fired = 0;
  while (fired < 3) {
    ASSERT_TRUE(GetMessageA(&m, fast, WM_TIMER, WM_TIMER));
    ++fired;
  }
  // Three 10 ms intervals make about 30 ms; the bound leaves some slack.
  EXPECT_GE(GetTickCount() - start, 25u);
  KillTimer(fast, 1);
  KillTimer(slow, 2);
  EXPECT_FALSE(KillTimer(fast, 1));
}

// Does nothing; it lends its address to the forged message below, and no SetTimer call here ever
// gets it.
void CALLBACK_Record(HWND, UINT, UINT_PTR id, DWORD) {
  static_cast<void>(id);
}

TEST_F(QueueTest, DispatchingATimerWithAProcedureCallsIt) {
  // The timer procedure must be a plain function pointer, so its lambda cannot capture and counts
  // in a static, reset for repeated runs.
  static int calls = 0;
  calls = 0;
  HWND w = Top();
  SetTimer(w, 3, 10, [](HWND, UINT msg, UINT_PTR id, DWORD) {
    if (msg == WM_TIMER && id == 3) ++calls;
  });
  ASSERT_TRUE(PumpUntil([] { return calls > 0; }));
  EXPECT_EQ(Count(w, WM_TIMER), 0);  // the procedure took it, not the window
  KillTimer(w, 3);

  // A WM_TIMER whose procedure belongs to no timer calls nothing.
  MSG forged{w, WM_TIMER, 99, reinterpret_cast<LPARAM>(&CALLBACK_Record), 0, {}};
  EXPECT_EQ(DispatchMessageA(&forged), 0);
}

TEST_F(QueueTest, QuitEndsGetMessageAfterPostedMessages) {
  HWND w = Top();
  // Quitting is asked for before the post, yet the posted message must still come out first.
  PostQuitMessage(3);
  PostMessageA(w, WM_USER, 0, 0);
  MSG m;
  EXPECT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_USER);
  // GetMessageA returns zero for WM_QUIT but still fills in the message, with the exit code in
  // wParam.
  EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(QueueTest, KeysTranslateToCharactersInCp1252) {
  HWND w = Top();
  ShowWindow(w, SW_SHOW);
  Drain();
  ASSERT_EQ(GetFocus(), w);
  Log().clear();
  // The text is UTF-8: the bytes C3 A4 are U+00E4, which is the single byte 0xE4 in code page
  // 1252.
  Key(EventType::KeyDown, 'A', "\xC3\xA4");  // the key typed an a-umlaut
  Key(EventType::KeyUp, 'A');
  Key(EventType::KeyDown, VK_RETURN);
  // While this key is held, the X arrives as WM_SYSKEYDOWN, WM_SYSCHAR and WM_SYSKEYUP instead of
  // the plain messages.
  Key(EventType::KeyDown, VK_MENU);
  Key(EventType::KeyDown, 'X');
  Key(EventType::KeyUp, 'X');
  Key(EventType::KeyUp, VK_MENU);
  Drain();
  std::vector<Logged> keys;
  for (auto& l : Log())
    if (l.message >= WM_KEYFIRST && l.message <= WM_KEYLAST) keys.push_back(l);
  std::vector<std::pair<UINT, WPARAM>> got;
  for (auto& k : keys) got.emplace_back(k.message, k.wParam);
  std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_KEYDOWN, 'A'},          {WM_CHAR, 0xE4},           {WM_KEYUP, 'A'},
      {WM_KEYDOWN, VK_RETURN},    {WM_CHAR, '\r'},           {WM_SYSKEYDOWN, VK_MENU},
      {WM_SYSKEYDOWN, 'X'},       {WM_SYSCHAR, 'x'},         {WM_SYSKEYUP, 'X'},
      {WM_SYSKEYUP, VK_MENU},
  };
  EXPECT_EQ(got, expected);
  // The high bit means the key is down; it must be clear once the release has been retrieved.
  EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);
}

}  // namespace
}  // namespace w9x::win32::test
