// The windows of the build as its descriptions make them, the about box, the end of the
// program, and the version resource (only the English build carries one).

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <string>

#include "scanner/tests/BuildExpectations.h"
#include "scanner/tests/VarnelApp.h"
#include "win32/Resources.h"

namespace {

using scanner_test::kBuild;
using w9x::testing::VirtualUser;

// A fresh program for each test, since gtest builds a new fixture object per test. Tests that end
// the program have to call StartVarnel again before they go on.
class VarnelWindows : public ::testing::Test {
 protected:
  // The tests reach through Application, VarnelForm, StatusForm and AboutBox without a null check,
  // so the start must come before any test body.
  void SetUp() override { scanner_test::StartVarnel(); }
};

TEST_F(VarnelWindows, MainWindowAsDescribed) {
  EXPECT_EQ(Application->Title(), "Varscope 98");
  EXPECT_EQ(Application->MainForm(), VarnelForm);
  EXPECT_EQ(VarnelForm->Caption(), "Varnelscope 98");
  EXPECT_EQ(VarnelForm->ClientWidth(), 479);
  EXPECT_EQ(VarnelForm->ClientHeight(), kBuild.mainClientHeight);
  // No biMaximize here, which is why the system menu tests below find Maximize greyed.
  EXPECT_EQ(VarnelForm->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
  EXPECT_EQ(VarnelForm->Image1->Width(), 479);
  EXPECT_EQ(VarnelForm->Image1->Height(), kBuild.imageHeight);
  EXPECT_EQ(VarnelForm->SpeedBar1->Height(), 66);
  EXPECT_EQ(VarnelForm->SpeedBar2->Height(), 76);
  EXPECT_EQ(VarnelForm->ExLabel1->Height(), kBuild.exLabel1Height);
  for (TControl* bar : {static_cast<TControl*>(VarnelForm->SpeedBar1), static_cast<TControl*>(VarnelForm->SpeedBar2)}) {
    EXPECT_EQ(bar->Font()->Name(), kBuild.barFontName);
    EXPECT_EQ(bar->Font()->Height(), kBuild.barFontHeight);
  }
  // The order matters: index i ties an item to its entry in kBuild.speedItems and to its place on
  // the bar.
  TSpeedItem* const items[] = {VarnelForm->DriveACheck, VarnelForm->DriveBCheck, VarnelForm->Info,
                               VarnelForm->ExitApp};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i]->Caption(), kBuild.speedItems[i].caption);
    EXPECT_EQ(items[i]->Hint(), kBuild.speedItems[i].hint);
    // Margin plus button widths: the four items start at 8, 58, 108 and 158. The 8 and the 50 are
    // the bar's BtnOffsetHorz and BtnWidth, checked further down, so they change together.
    EXPECT_EQ(items[i]->Left(), 8 + 50 * i);
  }
  EXPECT_EQ(VarnelForm->ExLabel1->Caption(), kBuild.exLabel1Caption);
  EXPECT_EQ(VarnelForm->ExLabel1->Hint(), kBuild.exLabel1Hint);
  EXPECT_EQ(VarnelForm->ExLabel2->Caption(), kBuild.exLabel2Caption);
}

TEST_F(VarnelWindows, StatusWindowAsDescribed) {
  EXPECT_EQ(StatusForm->Caption(), kBuild.statusCaption);
  // The heading inside the window repeats the window's caption, so one expectation serves both.
  EXPECT_EQ(StatusForm->ExLabel1->Caption(), kBuild.statusCaption);
  EXPECT_EQ(StatusForm->ClientWidth(), 427);
  EXPECT_EQ(StatusForm->ClientHeight(), 320);
  // An empty set leaves the title bar without a close box, unlike the about box, whose close box
  // has a test of its own.
  EXPECT_TRUE(StatusForm->BorderIcons().Empty());
  EXPECT_EQ(StatusForm->BorderStyle(), bsDialog);
  EXPECT_EQ(StatusForm->ExLabel3->Caption(), kBuild.exLabel3Caption);
  EXPECT_EQ(StatusForm->ExLabel3->Width(), kBuild.exLabel3Width);
  EXPECT_EQ(StatusForm->BreakBtn->Caption(), kBuild.breakCaption);
  EXPECT_TRUE(StatusForm->BreakBtn->Default());
  EXPECT_EQ(StatusForm->Panel2->Hint(), kBuild.panel2Hint);
  EXPECT_EQ(StatusForm->ProgressBar1->Hint(), kBuild.progressHint);
  EXPECT_EQ(StatusForm->AnimatedImage1->TransparentColor(), kBuild.animationTransparentColor);
  TmyCheckListBox* list = StatusForm->ExCheckListBox1;
  // An ASSERT, because the loop below indexes Strings up to kStepCount and must not run on a
  // shorter list.
  ASSERT_EQ(list->Items()->Count(), kStepCount);
  for (int i = 0; i < kStepCount; ++i) EXPECT_EQ(list->Items()->Strings(i), kBuild.steps[i]) << "item " << i;
  EXPECT_EQ(list->Hint(), kBuild.stepListHint);
  EXPECT_EQ(list->ItemHeight(), 13);
  EXPECT_EQ(list->Color(), clBtnFace);
  EXPECT_EQ(list->Left(), 120);
  EXPECT_EQ(list->Top(), 64);
  EXPECT_EQ(list->Width(), 281);
  EXPECT_EQ(list->Height(), 105);
  EXPECT_FALSE(list->MultiSelect());
  EXPECT_EQ(StatusForm->ExLabel2->Font()->Color(), clRed);
  // A negative font height asks Windows for a character height of 37 pixels; a positive one would
  // mean the cell with its internal leading.
  EXPECT_EQ(StatusForm->ExLabel2->Font()->Height(), -37);
  // The timer must be idle while no check runs.
  EXPECT_FALSE(StatusForm->Timer1->Enabled());
  EXPECT_EQ(StatusForm->Timer1->Interval(), 100);
}

// Where every control of the status window and the about box lies, in its parent's client
// coordinates, and how the texts are set; the sizes that differ by build come from kBuild.
TEST_F(VarnelWindows, ControlsLieWhereTheWindowsPlaceThem) {
  struct Row {
    const char* name;
    TControl* control;
    int left, top, width, height;  // -1: not fixed
  };
  // Built inside the test, since the control pointers and the kBuild sizes are read here and the
  // windows exist only after SetUp.
  const Row rows[] = {
      {"StatusForm.ExLabel1", StatusForm->ExLabel1, 168, 16, -1, -1},
      {"StatusForm.AnimatedImage1", StatusForm->AnimatedImage1, 128, 16, 32, 32},
      {"StatusForm.Panel1", StatusForm->Panel1, 8, 16, 100, 220},
      {"StatusForm.ExCheckListBox1", StatusForm->ExCheckListBox1, 120, 64, 281, 105},
      {"StatusForm.Panel2", StatusForm->Panel2, 120, 184, 289, 53},
      {"StatusForm.ExLabel2", StatusForm->ExLabel2, 1, 4, 112, 41},
      {"StatusForm.ExLabel3", StatusForm->ExLabel3, 120, 13, kBuild.exLabel3Width, 24},
      {"StatusForm.ProgressBar1", StatusForm->ProgressBar1, 16, 256, 393, 16},
      {"StatusForm.BreakBtn", StatusForm->BreakBtn, 312, 288, 97, 25},
      {"AboutBox.Panel1", AboutBox->Panel1, 8, 8, 281, kBuild.panel1Height},
      {"AboutBox.AnimatedImage1", AboutBox->AnimatedImage1, 8, 16, 32, 32},
      {"AboutBox.ExLabel1", AboutBox->ExLabel1, 48, 16, -1, -1},
      {"AboutBox.Version", AboutBox->Version, kBuild.versionLeft, 40, -1, -1},
      {"AboutBox.OkButton", AboutBox->OkButton, 120, -1, 75, 25},
  };
  for (const Row& r : rows) {
    // The four checks below are shared by the whole table, so a failure needs the row's name to
    // tell which control it concerns.
    SCOPED_TRACE(r.name);
    // Zero counts as a real position; a negative one cannot be expected in this table, because it
    // would be skipped like -1.
    if (r.left >= 0) {
      EXPECT_EQ(r.control->Left(), r.left);
    }
    if (r.top >= 0) {
      EXPECT_EQ(r.control->Top(), r.top);
    }
    if (r.width >= 0) {
      EXPECT_EQ(r.control->Width(), r.width);
    }
    if (r.height >= 0) {
      EXPECT_EQ(r.control->Height(), r.height);
    }
  }
  // The parents give the table its meaning: ExLabel2's 1, 4 and ExLabel3's 120, 13 count from
  // Panel2's corner, not from the window's.
  EXPECT_EQ(StatusForm->ExLabel2->Parent(), StatusForm->Panel2);
  EXPECT_EQ(StatusForm->ExLabel3->Parent(), StatusForm->Panel2);
  EXPECT_EQ(StatusForm->Image1->Parent(), StatusForm->Panel1);
  EXPECT_EQ(StatusForm->ExLabel2->Alignment(), taRightJustify);
  EXPECT_EQ(StatusForm->ExLabel2->Caption(), "0");
  EXPECT_EQ(StatusForm->ExCheckListBox1->TabOrder(), 1);
  EXPECT_EQ(StatusForm->ProgressBar1->Min(), 0);
  EXPECT_EQ(StatusForm->ProgressBar1->Max(), 100);
  // With mrNone a click does not by itself end a modal window; what happens is left to the
  // button's handler. OkButton below has mrOk and so closes its box.
  EXPECT_EQ(StatusForm->BreakBtn->ModalResult(), mrNone);
  EXPECT_EQ(StatusForm->BreakBtn->NumGlyphs(), 2);
  EXPECT_TRUE(StatusForm->ShowHint());
  EXPECT_EQ(StatusForm->Position(), poScreenCenter);
  for (TExLabel* heading : {StatusForm->ExLabel1, StatusForm->ExLabel3}) {
    EXPECT_EQ(heading->Font()->Name(), "Times New Roman");
    EXPECT_EQ(heading->Font()->Height(), -21);
    EXPECT_EQ(heading->Font()->Color(), clMaroon);
  }
  EXPECT_EQ(StatusForm->ExLabel2->Font()->Name(), "Times New Roman");
  // The two animations differ in their number of frames alone. At the same interval, a round of 14
  // frames takes 2324 ms and one of 7 takes 1162 ms.
  for (auto [animation, frames] : {std::pair{StatusForm->AnimatedImage1, 14}, std::pair{AboutBox->AnimatedImage1, 7}}) {
    EXPECT_EQ(animation->NumGlyphs(), frames);
    EXPECT_EQ(animation->Interval(), 166);
    EXPECT_TRUE(animation->Active());
  }
  EXPECT_EQ(AboutBox->BorderStyle(), bsDialog);
  EXPECT_EQ(AboutBox->Position(), poScreenCenter);
  EXPECT_EQ(AboutBox->Panel1->BevelOuter(), bvLowered);
  EXPECT_EQ(AboutBox->ExLabel1->Font()->Name(), "Times New Roman");
  EXPECT_EQ(AboutBox->ExLabel1->Font()->Height(), -16);
  EXPECT_TRUE(AboutBox->ExLabel1->Font()->Style().Contains(fsBold));
  EXPECT_TRUE(AboutBox->OkButton->Default());
  EXPECT_EQ(AboutBox->OkButton->ModalResult(), mrOk);
  EXPECT_EQ(AboutBox->OkButton->Caption(), "&Ok");
  EXPECT_EQ(VarnelForm->BorderStyle(), bsSingle);
  EXPECT_EQ(VarnelForm->Position(), poScreenCenter);
  TSpeedBar* top = VarnelForm->SpeedBar1;
  EXPECT_EQ(top->Options(), (TSpeedbarOptions{sbFlatBtns, sbGrayedBtns, sbTransparentBtns}));
  // These give the bar its height and its items their places: 8 above, 50 for the button and 8
  // below make the 66 expected of SpeedBar1.
  EXPECT_EQ(top->BtnWidth(), 50);
  EXPECT_EQ(top->BtnHeight(), 50);
  EXPECT_EQ(top->BtnOffsetHorz(), 8);
  EXPECT_EQ(top->BtnOffsetVert(), 8);
  EXPECT_TRUE(top->Locked());
  EXPECT_TRUE(top->ShowHint());
  EXPECT_NE(top->Wallpaper(), nullptr);
  EXPECT_EQ(top->Align(), alTop);
  EXPECT_EQ(VarnelForm->ExitApp->NumGlyphs(), 2);
  // The picture takes what the two bars leave of the client area, so a build's imageHeight has to
  // follow its mainClientHeight: 66 and 76 less.
  EXPECT_EQ(VarnelForm->Image1->Align(), alClient);
  EXPECT_EQ(VarnelForm->SpeedBar2->Align(), alBottom);
  EXPECT_EQ(VarnelForm->ExLabel1->Parent(), VarnelForm->SpeedBar2);
  EXPECT_EQ(VarnelForm->ExLabel1->Align(), alTop);
  EXPECT_EQ(VarnelForm->ExLabel1->Color(), clWindow);
  EXPECT_TRUE(VarnelForm->ExLabel1->WordWrap());
  EXPECT_TRUE(VarnelForm->ExLabel1->ShowHint());
  EXPECT_EQ(VarnelForm->ExLabel2->Parent(), VarnelForm->SpeedBar2);
  EXPECT_EQ(VarnelForm->ExLabel2->Align(), alClient);
  // The rest of the bar inside its raised edge, one pixel above and below.
  EXPECT_EQ(VarnelForm->ExLabel1->Top(), 1);
  // With an ExLabel1 of 40 pixels, for example, ExLabel2 would start at 41 and be 76 - 2 - 40 = 34
  // high, ending at 75 with the lower edge pixel free.
  EXPECT_EQ(VarnelForm->ExLabel2->Top(), 1 + kBuild.exLabel1Height);
  EXPECT_EQ(VarnelForm->ExLabel2->Height(), 76 - 2 - kBuild.exLabel1Height);
  EXPECT_TRUE(VarnelForm->ExLabel2->WordWrap());
}

TEST_F(VarnelWindows, AboutBoxShowsTheVersionAndClosesWithOk) {
  VirtualUser user;
  // Stays false if the modal callback does not run, so the check after the click also catches a
  // box that was not opened.
  bool shown = false;
  // Registered before the click on Info, because that click opens the box modally and comes back
  // after it has closed. The callback acts in between, and its own click is what ends the box.
  scanner_test::WhenModal([&] {
    // Recorded here because it holds only during the modal state: the main window is disabled
    // while the box is up and enabled again afterwards.
    shown = AboutBox->Visible() && !IsWindowEnabled(VarnelForm->Handle());
    user.Click(AboutBox->OkButton->Handle());
  });
  scanner_test::ClickSpeedButton(user, scanner_test::kInfoButton);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(AboutBox->Visible());
  EXPECT_EQ(AboutBox->ModalResult(), mrOk);
  EXPECT_TRUE(IsWindowEnabled(VarnelForm->Handle()));
  // The box is hidden by now but not destroyed, so its controls can still be read.
  EXPECT_EQ(AboutBox->Caption(), "Info");
  EXPECT_EQ(AboutBox->ClientWidth(), 298);
  EXPECT_EQ(AboutBox->ClientHeight(), kBuild.aboutClientHeight);
  EXPECT_EQ(AboutBox->Panel1->Height(), kBuild.panel1Height);
  EXPECT_EQ(AboutBox->ExLabel1->Caption(), "Varnelscope 98");
  EXPECT_EQ(AboutBox->Version->Caption(), kBuild.versionCaption);
  EXPECT_EQ(AboutBox->Version->Font()->Color(), kBuild.versionColor);
  EXPECT_EQ(AboutBox->Version->Left(), kBuild.versionLeft);
  EXPECT_EQ(AboutBox->Version->Top(), 40);
  EXPECT_EQ(AboutBox->AnimatedImage1->TransparentColor(), kBuild.animationTransparentColor);
}

TEST_F(VarnelWindows, AboutBoxClosesWithItsCloseBoxToo) {
  VirtualUser user;
  // Click takes client coordinates, so a negative y lies above the client area, in the caption.
  // With the client width of 298 the point is 287, -10, on the close box.
  scanner_test::WhenModal([&] { user.Click(AboutBox->Handle(), POINT{AboutBox->ClientWidth() - 11, -10}); });
  scanner_test::ClickSpeedButton(user, scanner_test::kInfoButton);
  EXPECT_FALSE(AboutBox->Visible());
  // The close box gives mrCancel where the button gives mrOk, so a caller can tell the two apart.
  EXPECT_EQ(AboutBox->ModalResult(), mrCancel);
  EXPECT_TRUE(IsWindowEnabled(VarnelForm->Handle()));
  // Closing the dialog must not end the program as closing the main window does.
  EXPECT_FALSE(user.QuitPosted());
}

TEST_F(VarnelWindows, ExitAndTheCloseBoxBothEndTheProgram) {
  {
    // Scoped so that this user is gone before the program is started again; the second way out is
    // tried with a new one.
    VirtualUser user;
    scanner_test::ClickSpeedButton(user, scanner_test::kExitButton);
    EXPECT_TRUE(user.QuitPosted());
  }
  // The first half has ended the program, so the close box needs a newly started one.
  scanner_test::StartVarnel();
  VirtualUser user;
  // The close box at the caption's right end, above the client area's right edge.
  user.Click(VarnelForm->Handle(), POINT{VarnelForm->ClientWidth() - 11, -10});
  EXPECT_TRUE(user.QuitPosted());
}

// The main window's frame answers Alt+F4, and its system menu (from Alt+Space or a click on
// the caption's icon) closes it as well; the menu's items follow its single border and
// minimise box: Move and Minimize besides Close, the others greyed.
TEST_F(VarnelWindows, AltF4AndTheSystemMenusCloseEndTheProgram) {
  {
    // Three ways to close follow, each with its own user and its own start of the program, so that
    // a quit from one cannot pass for a quit from the next.
    VirtualUser user;
    user.PressKey(VK_F4, w9x::testing::kAlt);
    EXPECT_TRUE(user.QuitPosted());
  }
  scanner_test::StartVarnel();
  {
    VirtualUser user;
    // Opened by the keyboard, the menu highlights Restore; Up goes round to Close.
    user.Batch([&] {
      user.PressKey(VK_SPACE, w9x::testing::kAlt);
      user.PressKey(VK_UP);
      user.PressKey(VK_RETURN);
    });
    EXPECT_TRUE(user.QuitPosted());
  }
  scanner_test::StartVarnel();
  VirtualUser user;
  RECT frame{};
  // Taken after the restart, since the window is a new one and the points below are measured from
  // its outer corner.
  GetWindowRect(VarnelForm->Handle(), &frame);
  // The icon at the caption's left end; the menu opens below it, Close its sixth item.
  auto at = [&](int x, int y) {
    // Turns an offset from the frame's corner into the client coordinates that Click expects;
    // points on the caption come out with a negative y.
    POINT p{frame.left + x, frame.top + y};
    ScreenToClient(VarnelForm->Handle(), &p);
    return p;
  };
  // The height at which the menu opens, below the top edge and the caption. With a caption height
  // of 19, for example, it is 22.
  const int menuTop = 3 + GetSystemMetrics(SM_CYCAPTION);
  // An open menu runs its own message loop, so the click that picks the item goes in one batch
  // with the click that opens it. With menuTop at 22 the second click is at y = 22 + 3 + 85 + 16 =
  // 126: five rows of 17 precede Close, and the rest leads past the separator into its row.
  user.Batch([&] {
    user.Click(VarnelForm->Handle(), at(3 + 8, 3 + 9));
    user.Click(VarnelForm->Handle(), at(3 + 30, menuTop + 3 + 5 * 17 + 8 + 8));
  });
  EXPECT_TRUE(user.QuitPosted());
}

// The about box is a dialog: its system menu has Move and Close, and Close closes it as its
// close box does.
TEST_F(VarnelWindows, TheAboutBoxsSystemMenuClosesIt) {
  VirtualUser user;
  scanner_test::WhenModal([&] {
    // Batched for the same reason as in the main window's test: the menu must find the later keys
    // waiting once it is open.
    user.Batch([&] {
      user.PressKey(VK_SPACE, w9x::testing::kAlt);  // Move highlighted
      user.PressKey(VK_DOWN);                        // over the separator to Close
      user.PressKey(VK_RETURN);
    });
  });
  scanner_test::ClickSpeedButton(user, scanner_test::kInfoButton);
  EXPECT_FALSE(AboutBox->Visible());
  // The same result as from the close box, so both reach the box as a cancel.
  EXPECT_EQ(AboutBox->ModalResult(), mrCancel);
  EXPECT_FALSE(user.QuitPosted());
}

// The version resource: fixed information 1.0.4.99 for file and product, one string table
// 0407h/1252 with only FileVersion, and the translation entry naming it.
TEST(VarnelVersion, ResourceHoldsVersionAndOneGermanTable) {
  // A null module means the running executable, so the test reads its own resources and needs no
  // started program, hence TEST and not TEST_F.
  HANDLE found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), RT_VERSION);
  // For a build without the resource its absence is the expectation, and there is nothing further
  // to read.
  if (!kBuild.hasVersionResource) {
    EXPECT_EQ(found, nullptr) << "this build carries no version resource";
    return;
  }
  ASSERT_NE(found, nullptr);
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
  // Copied with its explicit size, because the resource is full of zero bytes that would end a C
  // string early.
  const std::string blob(reinterpret_cast<const char*>(data), SizeofResource(nullptr, found));
  // Spells ASCII text as UTF-16 in little-endian order, the form the resource stores: "04" becomes
  // 30 00 34 00.
  auto wide = [](const std::string& s) {
    std::string w;
    for (char c : s) w += std::string{c, '\0'};
    return w;
  };
  // Reads four bytes, lowest first; the casts to unsigned char keep bytes of 80h and above from
  // being sign-extended. There is no bounds check, so at + 3 must lie inside the blob.
  auto dword = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(blob[at]) | static_cast<unsigned char>(blob[at + 1]) << 8 |
                                 static_cast<unsigned char>(blob[at + 2]) << 16 |
                                 static_cast<unsigned char>(blob[at + 3]) << 24);
  };
  // The signature FEEF04BD as it lies in memory. The offsets below count from it, so the length of
  // the header in front does not matter.
  const auto fixed = blob.find("\xBD\x04\xEF\xFE", 0, 4);
  ASSERT_NE(fixed, std::string::npos);
  // The high and low halves of the file version: 0001.0000 is 1.0, and 0004.0063 is 4.99, as 63h
  // is 99. The next pair holds the product version in the same form.
  EXPECT_EQ(dword(fixed + 8), 0x00010000u);
  EXPECT_EQ(dword(fixed + 12), 0x00040063u);
  EXPECT_EQ(dword(fixed + 16), 0x00010000u);
  EXPECT_EQ(dword(fixed + 20), 0x00040063u);
  // The table's name is text, language first: 0407, then 04E4, which is 1252 in hexadecimal.
  EXPECT_NE(blob.find(wide("040704E4")), std::string::npos);
  const auto key = blob.find(wide("FileVersion"));
  ASSERT_NE(key, std::string::npos);
  // Searched from the key onwards, so that the text found stands behind its name.
  EXPECT_NE(blob.find(wide("1.0.4.99"), key), std::string::npos);
  EXPECT_EQ(blob.find(wide("ProductVersion")), std::string::npos);
  const auto translation = blob.find(wide("Translation"));
  ASSERT_NE(translation, std::string::npos);
  // The translation entry is expected to be the last four bytes, 07 04 E4 04. Read as one
  // little-endian number, the code page lands in the high half, the reverse of the order in the
  // table's name.
  EXPECT_EQ(dword(blob.size() - 4), 0x04E40407u);
}

}  // namespace
