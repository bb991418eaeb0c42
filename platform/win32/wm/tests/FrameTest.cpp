// Frames: what the caption bar looks like in a capture, and what presses on the frame do.

#include <unistd.h>

#include <cstdio>

#include "win32/wm/tests/Recorder.h"

namespace w9x::win32::test {
namespace {

using display::EventType;

class FrameTest : public WmTest {
 protected:
  static std::vector<std::pair<WORD, WORD>> Scrolls(HWND hwnd) {
    std::vector<std::pair<WORD, WORD>> out;
    for (auto& l : Log())
      if (l.hwnd == hwnd && l.message == WM_VSCROLL) out.emplace_back(LOWORD(l.wParam), HIWORD(l.wParam));
    return out;
  }
};

constexpr std::uint32_t kNavy = 0x000080;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

TEST_F(FrameTest, TheCaptionBarShowsActiveAndInactiveInACapture) {
  HWND w = Top("Caption", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 300, 200);
  Drain();
  display::Surface s = CaptureWindow(w);
  ASSERT_EQ(s.width, 300);
  ASSERT_EQ(s.height, 200);
  EXPECT_EQ(s.At(150, 4), kNavy);
  EXPECT_EQ(s.At(150, 20), kNavy);   // the bar is 18 pixels high below the 3-pixel frame
  EXPECT_EQ(s.At(150, 21), kSilver);  // and a line of button face below it
  // The client area begins below that line, as Windows 95's caption height of 19 has it.
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  EXPECT_EQ(origin.y - 100, 3 + 19);
  RECT frame{0, 0, 100, 50};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, 0);
  EXPECT_EQ(frame.top, -(3 + 19));
  EXPECT_EQ(s.At(299, 199), 0x000000u);  // the raised frame's dark outer edge
  EXPECT_EQ(s.At(1, 1), kWhite);
  EXPECT_EQ(s.At(281, 7), kSilver);  // the close box's face
  int titlePixels = 0;
  for (int y = 3; y < 21; ++y)
    for (int x = 4; x < 60; ++x) titlePixels += s.At(x, y) == kWhite;
  EXPECT_GT(titlePixels, 10);

  std::string path = ::testing::TempDir() + "caption.png";
  EXPECT_TRUE(CaptureWindowPng(w, path));
  unlink(path.c_str());

  HWND other = Top("Other", WS_POPUP | WS_VISIBLE, 500, 500, 50, 50);
  Drain();
  ASSERT_EQ(GetActiveWindow(), other);
  s = CaptureWindow(w);
  EXPECT_EQ(s.At(150, 4), kGrey);
}

TEST_F(FrameTest, TheCloseBoxClosesAndTheCaptionMovesTheWindow) {
  HWND w = Top("Move", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 300, 200);
  Drain();
  Inject(EventType::ButtonDown, 100 + 150, 100 + 10);
  Inject(EventType::MouseMove, 100 + 180, 100 + 30);
  Inject(EventType::ButtonUp, 100 + 180, 100 + 30);
  Drain();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 130);
  EXPECT_EQ(r.top, 120);

  // Pressed on the close box but released outside: nothing.
  Inject(EventType::ButtonDown, 130 + 287, 120 + 12);
  Inject(EventType::ButtonUp, 130 + 200, 120 + 100);
  Drain();
  EXPECT_TRUE(IsWindow(w));
  Click(130 + 287, 120 + 12);
  EXPECT_EQ(Count(w, WM_CLOSE), 1);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(FrameTest, PressesOnTheScrollBarBecomeScrollMessages) {
  HWND w = Top("Scroll", WS_POPUP | WS_VSCROLL | WS_VISIBLE, 100, 100, 200, 200);
  SetScrollRange(w, SB_VERT, 0, 10, TRUE);
  Drain();
  Log().clear();
  Click(100 + 192, 100 + 190);  // the down arrow
  Click(100 + 192, 100 + 100);  // the track below the thumb
  Inject(EventType::ButtonDown, 100 + 192, 100 + 24);  // the thumb, dragged
  Inject(EventType::MouseMove, 100 + 192, 100 + 100);
  Inject(EventType::ButtonUp, 100 + 192, 100 + 100);
  Drain();
  std::vector<std::pair<WORD, WORD>> expected{
      {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0},       {SB_PAGEDOWN, 0},
      {SB_ENDSCROLL, 0}, {SB_THUMBTRACK, 5},     {SB_THUMBPOSITION, 5}, {SB_ENDSCROLL, 0}};
  EXPECT_EQ(Scrolls(w), expected);

  // A range that fits the page takes the bar away and gives its room to the client area.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 9, 10, 0, 0};
  Log().clear();
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_FALSE(GetWindowLongPtrA(w, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(Count(w, WM_SIZE), 1);
  si.nMax = 30;
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 184);
}

// A client edge given after creation, whenever it comes, draws as one given at creation: the
// edge and both scroll bars, in a capture of the window.
TEST_F(FrameTest, AClientEdgeGivenAfterCreationDrawsAsOneGivenAtCreation) {
  enum When { kBeforeTheParentShows, kBeforeTheFirstPaint, kAfterTheFirstPaint };
  for (When when : {kBeforeTheParentShows, kBeforeTheFirstPaint, kAfterTheFirstPaint}) {
    SCOPED_TRACE(when);
    HWND w = Top("Edges", WS_POPUP | (when == kBeforeTheParentShows ? 0 : WS_VISIBLE), 100, 100, 300, 200);
    const DWORD style = WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
    HWND born = Child(w, 1, 10, 10, 120, 100, style, WS_EX_CLIENTEDGE);
    HWND later = Child(w, 2, 150, 10, 120, 100, style);
    auto giveEdge = [&] {
      SetWindowLongA(later, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
      SetWindowPos(later, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    };
    if (when != kAfterTheFirstPaint) giveEdge();
    // Setting a range redraws the bars at once, where the window can be seen.
    for (HWND c : {born, later}) {
      SetScrollRange(c, SB_VERT, 0, 10, TRUE);
      SetScrollRange(c, SB_HORZ, 0, 10, TRUE);
    }
    ShowWindow(w, SW_SHOW);
    Drain();
    if (when == kAfterTheFirstPaint) giveEdge();
    Drain();
    RECT a, b;
    GetClientRect(born, &a);
    GetClientRect(later, &b);
    EXPECT_EQ(b.right, a.right);
    EXPECT_EQ(b.bottom, a.bottom);
    const display::Surface want = CaptureWindow(born);
    const display::Surface got = CaptureWindow(later);
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    EXPECT_EQ(want.At(0, 50), kGrey);  // the sunken edge's outer shadow
    EXPECT_EQ(want.At(1, 50), 0x000000u);  // its inner dark line
    int differing = 0;
    for (int y = 0; y < want.height; ++y)
      for (int x = 0; x < want.width; ++x) differing += got.At(x, y) != want.At(x, y);
    EXPECT_EQ(differing, 0);
    DestroyWindow(w);
  }
}

}  // namespace
}  // namespace w9x::win32::test
