// The installer on a real X display, bare and under a window manager: what its windows show
// on the screen while it works, and where its message box comes up. The screen is read back
// from the X server, so a picture that was painted but never shown, or a window that lies
// below another, is seen as the user would see it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "ProgramFixture.h"
#include "installer/InstUnit1.h"
#include "installer/InstallMain.h"
#include "installer/LangFUnit.h"
#include "installer/StatusUnit.h"
#include "testing/host/HostDisplay.h"
#include "testing/host/HostScript.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "win32/Platform.h"

namespace fs = std::filesystem;
using namespace w9x::installer::testing;
using w9x::testing::HostDisplay;
using w9x::testing::HostProgram;
using w9x::testing::HostScript;
using w9x::testing::ShowsOnScreen;
using w9x::unrar::testing::ReadBytes;

namespace {

using Clock = std::chrono::steady_clock;

// The screen's picture of a window, once it has become the window's own picture; the
// screen's picture as it is after two seconds otherwise.
w9x::display::Surface ScreenOnceShown(HWND hwnd, bool& shown) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  const w9x::display::Surface own = w9x::win32::CaptureWindow(hwnd);
  const auto until = Clock::now() + std::chrono::seconds(2);
  w9x::display::Surface screen;
  do {
    screen = HostDisplay::Screen(r);
    shown = screen.pixels == own.pixels;
  } while (!shown && Clock::now() < until);
  return screen;
}

class InstallerOnX11 : public ProgramTest {
 protected:
  void SetUp() override {
    std::string why;
    if (!HostDisplay::Start(why)) GTEST_SKIP() << why;
    ProgramTest::SetUp();
  }
  void Run(const std::vector<std::string>& listed, const std::vector<std::string>& archived) {
    std::vector<LogLine> entries;
    for (const std::string& name : listed) entries.push_back({name, "NEIN!", "e"});
    std::vector<w9x::unrar::testing::RarItem> items;
    for (const std::string& name : archived) items.push_back(StoredFile(name, name));
    WriteLog(InstallLogText("Orbelin Tools", "D:\\ORB\\", "Orbelin", entries));
    WriteArchive(items);
    InstallCreateForms();
    LangForm->Show();
    user->Pump();
    user->Click(LangForm->EngCheck->Handle());
    user->Click(LangForm->BitBtn1->Handle());
    InstForm->Edit1->SetText("S:\\");
    InstForm->Edit2->SetText("D:\\ORB");
    // The pointer rests away from the dialogs: moving over a window is input, which the one
    // message between two files would be instead of the paint.
    pid_t away = HostDisplay::Spawn({"xdotool", "mousemove", "0", "0"});
    ASSERT_TRUE(w9x::testing::PumpUntil([&] { return HostDisplay::Finished(away); }));
  }
};

TEST_F(InstallerOnX11, TheProgressDialogIsOnTheScreenWithEachFileAndItsBarWhileItUnpacks) {
  const std::vector<std::string> names = {"A", "BBBBBBBB", "CCCCCCCCCCCCCCCC", "DDD"};
  Run(names, names);
  BarRecorder bar(StatusForm->ProgressBar2->Handle());
  struct Seen {
    bool shown = false;
    ProgressPicture progress;
  };
  // Before the first file is done, the dialog shows its frame and background (not the
  // host's black); after each, its name and the bar.
  std::vector<Seen> seen;
  bar.beforeEachPosition = [&] {
    Seen s;
    s.progress = ReadProgress(ScreenOnceShown(StatusForm->Handle(), s.shown));
    seen.push_back(s);
  };
  user->AnswerNextMessageBox(IDOK);
  user->Click(InstForm->GoOnBtn->Handle());
  ASSERT_EQ(seen.size(), names.size());
  EXPECT_TRUE(seen[0].shown) << "the screen does not show the dialog as it appeared";
  EXPECT_EQ(seen[0].progress.nameInk, 0);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    SCOPED_TRACE(names[i - 1]);
    EXPECT_TRUE(seen[i].shown) << "the screen does not show the dialog as it was painted";
    EXPECT_NEAR(seen[i].progress.nameInk, NameWidth(names[i - 1]), 3);
    EXPECT_NEAR(seen[i].progress.barPercent, bar.positions[i - 1], 6);
  }
  EXPECT_EQ(ReadBytes(Dest() / "ORB" / "DDD"), "DDD");
}

TEST_F(InstallerOnX11, TheMissingFileBoxComesUpOverTheProgressDialogAndStaysThereWithTheFocus) {
  Run({"MISSING.TXT", "A.TXT"}, {"A.TXT"});
  std::unique_ptr<HostScript> script;
  bool answeredByKey = true;
  // Inside the box's own loop: a click on the dialog below it, which a window manager
  // answers by raising the window clicked; then Return on the keyboard, which the host hands
  // to the window with the focus.
  user->OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
    RECT dialog{}, over{};
    GetWindowRect(StatusForm->Handle(), &dialog);
    GetWindowRect(box, &over);
    const POINT beside{(dialog.left + over.left) / 2, (over.top + over.bottom) / 2};
    script = std::make_unique<HostScript>(
        std::vector<HostScript::Step>{
            {"the box shows over the progress dialog", [box] { return ShowsOnScreen(box); }},
            HostProgram("clicked on the progress dialog", {"xdotool", "mousemove", std::to_string(beside.x),
                                                            std::to_string(beside.y), "click", "1"}),
            {"the box shows after the click", [box] { return ShowsOnScreen(box); }},
            HostProgram("Return pressed, to answer the box", {"xdotool", "key", "Return"},
                        [box] { return !IsWindow(box); })},
        [box, &answeredByKey] {
          answeredByKey = false;
          PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        });
  });
  user->AnswerNextMessageBox(IDOK);
  user->Click(InstForm->GoOnBtn->Handle());
  ASSERT_GE(user->MessageBoxes().size(), 2u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "Can't find file in archive!");
  ASSERT_TRUE(script);
  // The key's step sees its effect on the script's next tick, which may come only after the
  // installer has gone on and ended.
  w9x::testing::PumpUntil([&] { return script->Done() || script->Failed(); });
  EXPECT_TRUE(script->Done()) << "timed out waiting for: " << script->Waiting();
  EXPECT_TRUE(answeredByKey);
  EXPECT_EQ(ReadBytes(Dest() / "ORB" / "A.TXT"), "A.TXT");
}

}  // namespace
