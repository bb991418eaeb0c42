// msctls_progress32 shows its position in blocks of the highlight colour; STATIC draws its
// text on the button face.

#include "ControlTestSupport.h"

namespace w9x::win32::controls::test {
namespace {

class ProgressTest : public ControlTest {};

TEST_F(ProgressTest, ANewPositionInvalidatesAndThePaintShowsIt) {
  HWND bar = Child(PROGRESS_CLASSA, "", 0, {10, 10, 210, 26}, 1);
  const COLORREF blocks = GetSysColor(COLOR_HIGHLIGHT);
  const RECT all{0, 0, 200, 16};
  EXPECT_EQ(CountPixels(user.Capture(bar), blocks, all), 0);
  // PBM_SETPOS returns the position before the change, which is 0 for a new bar.
  EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, 50, 0), 0);
  RECT update{};
  // Has to be asked before the next capture, whose paint would use up the update region. FALSE
  // leaves the background unerased.
  EXPECT_TRUE(GetUpdateRect(bar, &update, FALSE)) << "a new position waits for the next paint";
  const int half = CountPixels(user.Capture(bar), blocks, all);
  SendMessageA(bar, PBM_SETPOS, 100, 0);
  const int full = CountPixels(user.Capture(bar), blocks, all);
  EXPECT_GT(half, 0);
  // Not exactly double, because whole blocks and gaps make the painted width uneven; one and a
  // half times is enough to show the growth.
  EXPECT_GT(full, half * 3 / 2);
  // Blocks leave gaps; the right half stays empty at 50.
  SendMessageA(bar, PBM_SETPOS, 50, 0);
  // The bar is 200 pixels wide, so 50 of 100 ends at 100. Starting at 110 leaves room for a last
  // block that reaches past the middle.
  EXPECT_EQ(CountPixels(user.Capture(bar), blocks, {110, 0, 200, 16}), 0);
}

TEST_F(ProgressTest, RangeStepAndClamping) {
  HWND bar = Child(PROGRESS_CLASSA, "", PBS_SMOOTH, {10, 10, 210, 26}, 1);
  SendMessageA(bar, PBM_SETRANGE32, 10, 20);
  // TRUE asks for the lower limit and FALSE for the upper one.
  EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, TRUE, 0), 10);
  EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 20);
  // Beyond the range of 10 to 20, so the position stops at 20.
  SendMessageA(bar, PBM_SETPOS, 99, 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 20);
  SendMessageA(bar, PBM_SETPOS, 10, 0);
  SendMessageA(bar, PBM_SETSTEP, 4, 0);
  SendMessageA(bar, PBM_STEPIT, 0, 0);
  // One step of 4 from 10 gives 14. PBM_DELTAPOS returns that earlier position and then adds 2,
  // which leaves 16.
  EXPECT_EQ(SendMessageA(bar, PBM_DELTAPOS, 2, 0), 14);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 16);
}

class StaticTest : public ControlTest {};

TEST_F(StaticTest, LabelDrawsItsTextOnTheButtonFace) {
  HWND label = Child(WC_STATICA, "&Label", SS_LEFT, {10, 10, 110, 30}, 1);
  const display::Surface before = user.Capture(label);
  // The label covers 100 by 20, or 2000 pixels, so more than half of it must show the button face.
  // The low limit for text pixels keeps the test independent of the font's exact shapes.
  EXPECT_GT(CountPixels(before, GetSysColor(COLOR_BTNFACE), {0, 0, 100, 20}), 1000);
  EXPECT_GT(CountPixels(before, GetSysColor(COLOR_BTNTEXT), {0, 0, 100, 20}), 10) << "the text is drawn";
  EXPECT_EQ(SendMessageA(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}  // namespace
}  // namespace w9x::win32::controls::test
