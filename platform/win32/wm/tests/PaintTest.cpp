// Painting: when WM_PAINT comes, to whom, and what WM_SETREDRAW and UpdateWindow do.

#include "win32/Gdi.h"
#include "win32/wm/tests/Recorder.h"

namespace w9x::win32::test {
namespace {

// Drives invalidation and painting through a recorded window and checks which WM_PAINT and
// WM_ERASEBKGND messages arrive, and in what order. Each message is logged, then offered to the
// hook, then given to the default procedure, whose painting empties the update region. Tests that
// count messages first drain the window's opening paint and clear the log, otherwise that paint
// would be counted too. The last test compares captured pixels instead of messages.
class PaintTest : public WmTest {
 protected:
  HWND Shown() {
    HWND w = Top("Paint", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Drain();
    Log().clear();
    return w;
  }
  // PM_NOREMOVE makes this a question only: the invalid region stays as it was, so a later Drain
  // still delivers the paint.
  static bool PaintWaiting() {
    MSG m;
    return PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE);
  }
};

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndLeavesNothingQueued) {
  HWND w = Shown();
  RECT part{10, 10, 20, 20};
  InvalidateRect(w, &part, TRUE);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(Count(w, WM_PAINT), 0);
  UpdateWindow(w);
  EXPECT_EQ(Count(w, WM_PAINT), 1);
  EXPECT_EQ(Count(w, WM_ERASEBKGND), 1);
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
  EXPECT_FALSE(PaintWaiting());
  EXPECT_EQ(PresentedPicture(w).pixels, CaptureWindow(w).pixels);  // on the screen already
  UpdateWindow(w);  // nothing invalid: nothing painted
  EXPECT_EQ(Count(w, WM_PAINT), 1);
}

// A program busy with its own work hands a message to DispatchMessageA now and then. A paint
// taken so shows the window with its children, and shows it on the screen then; the
// children are not left waiting behind a parent that is invalidated again before each of
// those messages.
TEST_F(PaintTest, OnePaintTakenAndDispatchedShowsTheWindowWithItsChildren) {
  HWND w = Shown();
  HWND bar = Child(w, 1, 20, 40, 100, 16);
  static COLORREF barColour = 0;
  static HWND painted = nullptr;
  painted = bar;
  Hook() = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg != WM_PAINT || h != painted) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    HBRUSH brush = CreateSolidBrush(barColour);
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(h, &ps);
    return true;
  };
  Drain();
  RECT label{10, 10, 150, 30};
  for (COLORREF colour : {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 100)}) {
    barColour = colour;
    InvalidateRect(w, &label, TRUE);
    InvalidateRect(bar, nullptr, TRUE);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, w, 0, 0, PM_REMOVE));
    ASSERT_EQ(m.message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(m.hwnd, w);  // the parent first, which paints over its children
    DispatchMessageA(&m);
    POINT inBar{30, 48};
    MapWindowPoints(w, nullptr, &inBar, 1);
    RECT frame;
    GetWindowRect(w, &frame);
    const display::Surface shown = PresentedPicture(w);
    ASSERT_TRUE(shown.Contains(inBar.x - frame.left, inBar.y - frame.top));
    EXPECT_EQ(shown.At(inBar.x - frame.left, inBar.y - frame.top), display::PixelFromColorref(colour));
    EXPECT_EQ(shown.pixels, CaptureWindow(w).pixels);
  }
}

TEST_F(PaintTest, BeginPaintReportsTheInvalidRectangles) {
  HWND w = Shown();
  RECT a{5, 5, 10, 10}, b{30, 20, 40, 25};
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, FALSE);
  // Static storage lets the hook below write these without capturing anything.
  static RECT painted;
  static BOOL erase = FALSE;
  Hook() = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    painted = ps.rcPaint;
    erase = ps.fErase;
    EndPaint(h, &ps);
    return true;
  };
  Drain();
  // rcPaint is the box around both rectangles: {5,5,10,10} joined with {30,20,40,25} gives
  // {5,5,40,25}.
  EXPECT_EQ(painted.left, 5);
  EXPECT_EQ(painted.top, 5);
  EXPECT_EQ(painted.right, 40);
  EXPECT_EQ(painted.bottom, 25);
  EXPECT_EQ(Count(w, WM_ERASEBKGND), 0);  // nobody asked for erasing
  EXPECT_FALSE(erase);
  ValidateRect(w, nullptr);
}

TEST_F(PaintTest, RedrawOffHoldsPaintingAndRemembersTheInvalidation) {
  HWND w = Shown();
  SendMessageA(w, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(w, nullptr, TRUE);
  EXPECT_FALSE(PaintWaiting());
  UpdateWindow(w);
  Drain();
  EXPECT_EQ(Count(w, WM_PAINT), 0);
  SendMessageA(w, WM_SETREDRAW, TRUE, 0);
  // No new InvalidateRect was made, so this paint can only come from the one made while redraw was
  // off.
  EXPECT_TRUE(PaintWaiting());
  Drain();
  EXPECT_EQ(Count(w, WM_PAINT), 1);
  EXPECT_EQ(Count(w, WM_ERASEBKGND), 1);
}

TEST_F(PaintTest, AParentPaintsBeforeItsChildrenAndTheirPartIsRepaintedToo) {
  HWND w = Shown();
  HWND child = Child(w, 1, 10, 10, 50, 50);
  HWND outside = Child(w, 2, 100, 100, 20, 20);
  Drain();
  Log().clear();
  // The first child spans 10 to 60 both ways, so it shares 10 to 30 with this; the second starts
  // at 100 and stays out of it.
  RECT over{0, 0, 30, 30};  // covers part of the first child only
  InvalidateRect(w, &over, TRUE);
  Drain();
  std::vector<std::pair<HWND, UINT>> got;
  for (auto& l : Log())
    if (l.message == WM_PAINT) got.emplace_back(l.hwnd, l.message);
  std::vector<std::pair<HWND, UINT>> expected{{w, WM_PAINT}, {child, WM_PAINT}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(Count(outside, WM_PAINT), 0);
}

// A parent's painting covers its children; a child painted ahead of it paints again after it.
TEST_F(PaintTest, AChildUpdatedBeforeItsParentsFirstPaintIsPaintedAgainAfterIt) {
  HWND w = Top("First", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = Child(w, 1, 10, 10, 50, 50);
  UpdateWindow(child);
  Drain();
  std::vector<HWND> got;
  for (auto& l : Log())
    if (l.message == WM_PAINT) got.push_back(l.hwnd);
  std::vector<HWND> expected{child, w, child};
  EXPECT_EQ(got, expected);
}

TEST_F(PaintTest, AHiddenWindowIsNotPainted) {
  HWND w = Top("Hidden");
  // Top's default style lacks WS_VISIBLE, so the window is still hidden here.
  InvalidateRect(w, nullptr, TRUE);
  EXPECT_FALSE(PaintWaiting());
  ShowWindow(w, SW_SHOW);
  EXPECT_TRUE(PaintWaiting());
}

TEST_F(PaintTest, TheCaretLeavesNoTraceWhenPaintedOverMovedAndDestroyed) {
  HWND w = Shown();
  POINT client{0, 0};
  MapWindowPoints(w, nullptr, &client, 1);
  RECT frame;
  GetWindowRect(w, &frame);
  // A capture starts at the corner of the frame, so client pixels lie at this offset inside it.
  const int cx = client.x - frame.left, cy = client.y - frame.top;
  // The 20 by 20 block holds both caret places: 2 by 12 at (4,4) ends at (6,16), and at (10,6) it
  // ends at (12,18).
  auto untouched = [&] {
    display::Surface s = CaptureWindow(w);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (s.At(cx + x, cy + y) != 0xC0C0C0) return false;
    return true;
  };
  ASSERT_TRUE(untouched());
  ASSERT_TRUE(CreateCaret(w, nullptr, 2, 12));
  SetCaretPos(4, 4);
  ShowCaret(w);
  Drain();  // shown on the picture the driver gets
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  SetCaretPos(10, 6);
  Drain();
  EXPECT_TRUE(untouched());
  // Hiding nests, so one hide needs one show; the caret is then visible again when it is
  // destroyed.
  HideCaret(w);
  ShowCaret(w);
  DestroyCaret();
  EXPECT_TRUE(untouched());
}

}  // namespace
}  // namespace w9x::win32::test
