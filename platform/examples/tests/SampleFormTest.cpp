// The sample form as the user sees it: a few pixels that only the right drawing gives.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SampleFormUnit.h"
#include "base/tests/TempPrefix.h"
#include "display/Surface.h"
#include "testing/VirtualUser.h"
#include "testing/forms/FormTest.h"

namespace {

using w9x::testing::VirtualUser;

// Each test gets a fresh form and one picture of it, taken in SetUp. The pixel checks read that
// picture, so a change a test makes to the form afterwards does not show in them.
class SampleFormTest : public w9x::testing::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Application->CreateForm(form);
    form->Show();
    // What showing the form has queued is handled before the picture is taken.
    user.Pump();
    shot = user.Capture(form->Handle());
    if (const char* png = std::getenv("W9X_SAMPLE_PNG")) user.CapturePng(form->Handle(), png);
    // The picture starts at the window's outer corner, while control positions are worked out from
    // the form's client area. The difference is kept in dx and dy: a window at left 100 whose
    // client area starts at 104 gives dx = 4.
    RECT window{};
    GetWindowRect(form->Handle(), &window);
    POINT origin{0, 0};
    ClientToScreen(form->Handle(), &origin);
    dx = origin.x - window.left;
    dy = origin.y - window.top;
  }
  // The colour at a point of a control's client area, as COLORREF.
  COLORREF At(TControl* c, int x, int y) {
    // Goes from the control to the screen, then to the form's client area, then into the picture.
    // With dx = 4 and dy = 23, the corner of a control at (10, 20) on the form is read at (14,
    // 43).
    const TPoint p = form->ScreenToClient(c->ClientToScreen(Point(x, y)));
    const int sx = p.x + dx;
    const int sy = p.y + dy;
    EXPECT_TRUE(shot.Contains(sx, sy));
    // EXPECT_TRUE records a failure but does not stop, so this second check keeps the read inside
    // the pixel array.
    if (!shot.Contains(sx, sy)) return CLR_INVALID;
    // Red and blue change places: a red pixel 0x00FF0000 becomes 0x000000FF, which is RGB(255, 0,
    // 0).
    return w9x::display::ColorrefFromPixel(shot.Row(sy)[sx]);
  }

  TSampleControlsForm* form = nullptr;
  VirtualUser user;
  w9x::display::Surface shot;
  int dx = 0;
  int dy = 0;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kSilver = RGB(192, 192, 192);

TEST_F(SampleFormTest, EdgesAndTheDefaultFrameShowAsWindows95DrawsThem) {
  struct Case {
    const char* what;
    TControl* control;
    int x, y;
    COLORREF colour;
  };
  TBitBtn* ok = form->OkBtn;
  TBitBtn* cancel = form->CancelBtn;
  TBevel* line = form->Bevel2;
  // Several rows probe neighbouring pixels, such as (0, 30) and (1, 30) on the group box, so an
  // edge drawn one pixel off fails. Width() - 1 and Height() - 1 are the last column and row.
  const Case cases[] = {
      {"default button: black frame", ok, 0, 0, kBlack},
      {"default button: black frame bottom right", ok, ok->Width() - 1, ok->Height() - 1, kBlack},
      {"default button: white bevel inside the frame", ok, 1, 1, kWhite},
      {"other button: no black frame", cancel, 0, 0, kWhite},
      {"other button: dark shadow bottom right", cancel, cancel->Width() - 1, cancel->Height() - 1, kBlack},
      {"button face", cancel, cancel->Width() / 2, 3, kSilver},
      {"lowered line: grey above", line, line->Width() / 2, line->Height() - 2, kGrey},
      {"lowered line: white below", line, line->Width() / 2, line->Height() - 1, kWhite},
      {"group box: etched frame, grey outside", form->RadioGroup1, 0, 30, kGrey},
      {"group box: etched frame, white inside", form->RadioGroup1, 1, 30, kWhite},
      {"form face", form, 3, 350, kSilver},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.control, c.x, c.y), c.colour) << c.what;
}

// Reads the controls' properties instead of the picture. The expected counts and sizes are those
// of the sample form, so a change to that form has to be made here too.
TEST_F(SampleFormTest, EveryControlIsOnTheForm) {
  EXPECT_EQ(form->CheckListBox1->Items()->Count(), 4);
  EXPECT_EQ(form->RadioGroup1->Items()->Count(), 2);
  EXPECT_TRUE(form->RadioGroup1->Buttons(0)->Checked());
  EXPECT_EQ(form->SpeedBar1->BtnWidth(), 50);
  EXPECT_FALSE(form->OkBtn->Glyph()->Empty());
  EXPECT_EQ(form->AnimatedImage1->NumGlyphs(), 7);
  EXPECT_EQ(form->DDEClient->ConnectMode(), ddeManual);
  EXPECT_FALSE(form->DDEClient->Connected());
}

}  // namespace
