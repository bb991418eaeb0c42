// The extension components: the bitmap cell copy, the speed bar and its items, the
// animation and the label, from form descriptions.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "exlib/AnimatedImage.h"
#include "exlib/ExBitmaps.h"
#include "exlib/ExLabel.h"
#include "exlib/SpeedBar.h"
#include "testing/forms/FormTest.h"

namespace {

using w9x::testing::RegisterDescription;
using w9x::testing::SingleFormTest;

// A 24-bit BMP file whose pixel (x, y) is colour(x, y), registered as a bitmap resource.
template <class F>
void RegisterBitmap(const char* name, int w, int h, F colour) {
  // The resource entry points into these bytes, so they must outlive the call. A deque does not
  // move its elements when it grows at the end, which keeps earlier pointers valid.
  static std::deque<std::vector<std::uint8_t>> files;
  // Rows of a BMP are padded to a multiple of 4 bytes: 32 pixels take 96 bytes as they are, 33
  // pixels take 99 and are padded to 100.
  const int stride = (w * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> f(54 + static_cast<std::size_t>(stride * h));
  // Writes a 32-bit value lowest byte first, as the BMP headers need it whatever the host's byte
  // order.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<std::uint32_t>(f.size()));
  // The pixels start after the 14-byte file header and the 40-byte info header. Header fields not
  // written here stay 0 from the vector's initial fill, which also means no compression.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  f[26] = 1;
  f[28] = 24;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const COLORREF c = colour(x, y);
      // A positive height means the rows are stored bottom up, so y = 0 goes into the last row of
      // the file: row 15 of a bitmap 16 high. Each pixel is stored as blue, green, red.
      std::uint8_t* p = &f[54 + static_cast<std::size_t>((h - 1 - y) * stride + x * 3)];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  files.push_back(std::move(f));
  // Static like the bytes, so that the address handed to RegisterResources stays valid after the
  // return.
  static std::deque<w9x::win32::ResourceEntry> entries;
  entries.push_back({"BITMAP", name, files.back().data(), files.back().size()});
  w9x::win32::RegisterResources(&entries.back(), 1);
}

// The form that the description below fills. Publish ties the names in the description to these
// fields and handlers, so a component or an OnClick renamed in one place must be renamed in the
// other. The counters let a test see how many clicks arrived.
class TMainTestForm : public TForm {
  W9X_CLASS(TMainTestForm, TForm)
  explicit TMainTestForm(TComponent* owner) : TForm(owner) {}
  TSpeedBar* SpeedBar1 = nullptr;
  TSpeedItem* DriveACheck = nullptr;
  TSpeedItem* ExitApp = nullptr;
  TAnimatedImage* AnimatedImage1 = nullptr;
  TExLabel* ExLabel1 = nullptr;
  int driveClicks = 0;
  int exitClicks = 0;
  void DriveACheckClick(TObject*) { ++driveClicks; }
  void ExitAppClick(TObject*) { ++exitClicks; }
  static void Publish(w9x::vcl::Published<TMainTestForm>& p) {
    p.Field("SpeedBar1", &TMainTestForm::SpeedBar1);
    p.Field("DriveACheck", &TMainTestForm::DriveACheck);
    p.Field("ExitApp", &TMainTestForm::ExitApp);
    p.Field("AnimatedImage1", &TMainTestForm::AnimatedImage1);
    p.Field("ExLabel1", &TMainTestForm::ExLabel1);
    p.Method("DriveACheckClick", &TMainTestForm::DriveACheckClick);
    p.Method("ExitAppClick", &TMainTestForm::ExitAppClick);
  }
};
W9X_IMPLEMENT_CLASS(TMainTestForm)

class ExLibTest : public SingleFormTest<TMainTestForm> {
 protected:
  // The bitmaps must be registered before ShowForm, since the items' Glyph properties load them by
  // name while the form is read.
  void SetUp() override {
    SingleFormTest::SetUp();
    // The resources stay registered for the whole run, so the first test registers them and later
    // tests in the same process reuse them.
    static bool registered = false;
    if (!registered) {
      registered = true;
      // Glyph cells of 16 x 16: a blue square on a fuchsia ground (the key colour).
      RegisterBitmap("TEST_GLYPH", 32, 16, [](int x, int y) {
        return (x % 16 > 3 && x % 16 < 12 && y > 3 && y < 12) ? RGB(0, 0, 255) : RGB(255, 0, 255);
      });
      // Seven frames of 32 x 32, each its own grey.
      RegisterBitmap("TEST_FRAMES", 224, 32, [](int x, int) {
        // Frames 0 to 6 get the greys 0, 30, 60 up to 180, so the value fits a BYTE and no two
        // frames look alike.
        const auto v = static_cast<BYTE>(30 * (x / 32));
        return RGB(v, v, v);
      });
    }
    // Two omissions matter to the tests: neither item gives a width or height, so both must take
    // the bar's 50 x 50, and DriveACheck gives no NumGlyphs, so its count must come from the strip
    // itself.
    RegisterDescription(R"(object MainTestForm: TMainTestForm
  Caption = 'Varnelscope 98'
  ClientWidth = 479
  ClientHeight = 200
  object SpeedBar1: TSpeedBar
    Left = 0
    Top = 0
    Width = 479
    Height = 66
    Align = alTop
    Options = [sbFlatBtns, sbGrayedBtns, sbTransparentBtns]
    BtnOffsetHorz = 8
    BtnOffsetVert = 8
    BtnWidth = 50
    BtnHeight = 50
    Locked = True
    ShowHint = True
    object DriveACheck: TSpeedItem
      Left = 8
      Top = 8
      Caption = 'Disk A'
      Glyph = 'TEST_GLYPH'
      Hint = 'Checking disk in drive A:'
      OnClick = DriveACheckClick
    end
    object ExitApp: TSpeedItem
      Left = 158
      Top = 8
      Caption = 'Exit'
      Glyph = 'TEST_GLYPH'
      NumGlyphs = 2
      Hint = 'Quit'
      OnClick = ExitAppClick
    end
  end
  object AnimatedImage1: TAnimatedImage
    Left = 128
    Top = 100
    Width = 32
    Height = 32
    Glyph = 'TEST_FRAMES'
    NumGlyphs = 7
    Interval = 20
    Active = True
    TransparentColor = clFuchsia
  end
  object ExLabel1: TExLabel
    Left = 168
    Top = 100
    Width = 200
    Height = 40
    AutoSize = False
    Alignment = taRightJustify
    WordWrap = True
    Caption = 'Checking disk...'
    Color = clWindow
    Font.Color = clMaroon
    Font.Height = -21
    Font.Name = 'Times New Roman'
    ParentFont = False
    Hint = 'Information about the program'
  end
end
)");
    ShowForm();
  }
  // Relative to the parent, as Left and Top are. The items are graphic controls without a window
  // of their own, so the tests send the mouse to the bar's window at this point; for DriveACheck
  // it is 8 + 50 / 2 = 33 both ways.
  POINT Centre(TControl* c) { return POINT{c->Left() + c->Width() / 2, c->Top() + c->Height() / 2}; }
};

TEST(ExBitmapsTest, CopiesOneCellOfAStrip) {
  // Four columns and three rows of 13 x 13 cells. Each pixel's red and green hold its own x and y,
  // so a copy taken from the wrong place shows at once.
  TBitmap strip;
  strip.SetWidth(52);
  strip.SetHeight(39);
  HDC dc = strip.Canvas()->Handle();
  for (int y = 0; y < 39; ++y)
    for (int x = 0; x < 52; ++x) SetPixel(dc, x, y, RGB(static_cast<BYTE>(x), static_cast<BYTE>(y), 7));
  TBitmap cell;
  struct Case {
    int index, left, top;
  };
  // Cells are counted along the rows: index 10 is column 10 % 4 = 2, row 10 / 4 = 2, so its corner
  // is at 26, 26. Index 11 is the last cell.
  for (Case c : {Case{0, 0, 0}, Case{3, 39, 0}, Case{10, 26, 26}, Case{11, 39, 26}}) {
    ASSERT_TRUE(CopyBitmapCell(cell, strip, 4, 3, c.index));
    EXPECT_EQ(cell.Width(), 13);
    EXPECT_EQ(cell.Height(), 13);
    // The mask keeps only the colour bytes. Checking the first and the last pixel of the cell
    // catches a wrong offset as well as a wrong size.
    EXPECT_EQ(GetPixel(cell.Canvas()->Handle(), 0, 0) & 0xFFFFFF, RGB(c.left, c.top, 7)) << c.index;
    EXPECT_EQ(GetPixel(cell.Canvas()->Handle(), 12, 12) & 0xFFFFFF, RGB(c.left + 12, c.top + 12, 7)) << c.index;
  }
  // Twelve cells allow indexes 0 to 11, so these are the nearest values outside either end.
  EXPECT_FALSE(CopyBitmapCell(cell, strip, 4, 3, 12));
  EXPECT_FALSE(CopyBitmapCell(cell, strip, 4, 3, -1));
  EXPECT_EQ(Max(8, 13), 13);
  EXPECT_EQ(Max(20, 13), 20);
  EXPECT_EQ(Max(-1, -5), -1);
}

TEST_F(ExLibTest, SpeedItemsStandWhereTheFormSaysAtTheBarsButtonSize) {
  EXPECT_EQ(form->SpeedBar1->Height(), 66);
  EXPECT_EQ(form->SpeedBar1->Width(), 479);
  EXPECT_TRUE(form->SpeedBar1->Options().Contains(sbFlatBtns));
  EXPECT_TRUE(form->SpeedBar1->Locked());
  EXPECT_EQ(form->ExitApp->Left(), 158);
  EXPECT_EQ(form->ExitApp->Top(), 8);
  EXPECT_EQ(form->ExitApp->Width(), 50);
  EXPECT_EQ(form->ExitApp->Height(), 50);
  EXPECT_EQ(form->DriveACheck->NumGlyphs(), 2);  // two square cells in the strip
  EXPECT_EQ(form->DriveACheck->Hint(), "Checking disk in drive A:");
}

TEST_F(ExLibTest, AnItemIsFlatUntilTheMouseIsOverItAndClicks) {
  HWND bar = form->SpeedBar1->Handle();
  EXPECT_EQ(form->SpeedBar1->HotItem(), nullptr);
  user.MouseMove(bar, Centre(form->DriveACheck));
  EXPECT_EQ(form->SpeedBar1->HotItem(), form->DriveACheck);
  // Still on the bar, but right of ExitApp, which spans 158 to 208, so no item is under the mouse.
  user.MouseMove(bar, POINT{300, 30});
  EXPECT_EQ(form->SpeedBar1->HotItem(), nullptr);
  user.Click(bar, Centre(form->DriveACheck));
  EXPECT_EQ(form->driveClicks, 1);
  // The press must be over once the click has been handled, or the item would stay drawn sunken.
  EXPECT_FALSE(form->DriveACheck->Down());
  form->ExitApp->SetEnabled(false);
  user.Click(bar, Centre(form->ExitApp));
  EXPECT_EQ(form->exitClicks, 0);
}

TEST_F(ExLibTest, TheAnimationRunsThroughItsFrames) {
  EXPECT_EQ(form->AnimatedImage1->NumGlyphs(), 7);
  EXPECT_EQ(form->AnimatedImage1->Interval(), 20);
  EXPECT_EQ(form->AnimatedImage1->TransparentColor(), clFuchsia);
  ASSERT_TRUE(form->AnimatedImage1->Active());
  // The timer may already have moved on since the form was shown, so the test compares with
  // whatever frame it finds instead of expecting frame 0.
  const int first = form->AnimatedImage1->GlyphNum();
  EXPECT_TRUE(user.WaitUntil([&] { return form->AnimatedImage1->GlyphNum() != first; }, "the next frame"));
  form->AnimatedImage1->SetActive(false);
  // Stopping goes back to the first frame and does not freeze the current one.
  EXPECT_EQ(form->AnimatedImage1->GlyphNum(), 0);
}

TEST_F(ExLibTest, TheLabelTakesTheLabelsProperties) {
  TExLabel* l = form->ExLabel1;
  EXPECT_EQ(l->Alignment(), taRightJustify);
  EXPECT_TRUE(l->WordWrap());
  // The size stays as described because AutoSize is off; the caption does not shrink the label.
  EXPECT_EQ(l->Width(), 200);
  EXPECT_EQ(l->Height(), 40);
  EXPECT_EQ(l->Color(), clWindow);
  EXPECT_EQ(l->Font()->Color(), clMaroon);
  EXPECT_EQ(l->Font()->Name(), "Times New Roman");
  EXPECT_EQ(l->Hint(), "Information about the program");
}

}  // namespace
