// The installer on a real X display, bare and under a window manager: what its windows show
// on the screen while it works, and where its message box comes up. The screen is read back
// from the X server, so a picture that was painted but never shown, or a window that lies
// below another, is seen as the user would see it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ProgramFixture.h"
#include "installer/InstUnit1.h"
#include "installer/InstallMain.h"
#include "installer/LangFUnit.h"
#include "installer/StatusUnit.h"
#include "testing/host/HostDisplay.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "win32/Platform.h"

namespace fs = std::filesystem;
using namespace w9x::installer::testing;
using w9x::testing::HostDisplay;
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

// What the box's own loop does while the test looks at the screen, on a thread timer: the
// box must be on the screen as it painted itself; a click on the dialog below it (which a
// window manager answers by raising the window clicked) must leave it there; Return pressed
// on the keyboard, which the host hands to the window with the focus, must answer it.
// Answered by a click when Return never arrives, so that the test ends either way.
struct BoxWatch {
  HWND box = nullptr;
  HWND below = nullptr;
  int phase = 0;
  pid_t input = 0;
  Clock::time_point since;
  bool shown = false;
  bool shownAfterClick = false;
  bool answeredByKey = true;

  static BoxWatch& Current() {
    static BoxWatch watch;
    return watch;
  }
  static bool OnScreen(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return HostDisplay::Screen(r).pixels == w9x::win32::CaptureWindow(hwnd).pixels;
  }
  void Next(pid_t started) {
    input = started;
    since = Clock::now();
    ++phase;
  }
  static void Tick(HWND, UINT, UINT_PTR id, DWORD) {
    BoxWatch& w = Current();
    if (!IsWindow(w.box)) {
      KillTimer(nullptr, id);
      return;
    }
    const auto waited = Clock::now() - w.since;
    switch (w.phase) {
      case 0: {
        ScreenOnceShown(w.box, w.shown);
        RECT dialog{}, box{};
        GetWindowRect(w.below, &dialog);
        GetWindowRect(w.box, &box);
        w.Next(HostDisplay::ClickAt({(dialog.left + box.left) / 2, (box.top + box.bottom) / 2}));
        break;
      }
      case 1:
        if (HostDisplay::Finished(w.input)) w.Next(0);
        break;
      case 2:
        // What the click set off on the host reaches the program as messages of the box's
        // loop; the box is looked at between them.
        w.shownAfterClick = OnScreen(w.box);
        if (w.shownAfterClick || waited > std::chrono::seconds(3)) w.Next(HostDisplay::PressKey("Return"));
        break;
      default:
        if (waited > std::chrono::seconds(5)) {
          w.answeredByKey = false;
          KillTimer(nullptr, id);
          PostMessageA(GetDlgItem(w.box, IDOK), BM_CLICK, 0, 0);
        }
        break;
    }
  }
};

TEST_F(InstallerOnX11, TheMissingFileBoxComesUpOverTheProgressDialogAndStaysThereWithTheFocus) {
  Run({"MISSING.TXT", "A.TXT"}, {"A.TXT"});
  BoxWatch& watch = BoxWatch::Current();
  watch = BoxWatch{};
  user->OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
    watch.box = box;
    watch.below = StatusForm->Handle();
    SetTimer(nullptr, 0, 20, &BoxWatch::Tick);
  });
  user->AnswerNextMessageBox(IDOK);
  user->Click(InstForm->GoOnBtn->Handle());
  ASSERT_GE(user->MessageBoxes().size(), 2u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "Can't find file in archive!");
  EXPECT_TRUE(watch.shown) << "the box is not on the screen as it was painted: it lies below another window";
  EXPECT_TRUE(watch.shownAfterClick) << "a click on the dialog below put the box out of sight";
  EXPECT_TRUE(watch.answeredByKey) << "Return did not reach the box: the host did not give it the focus";
  EXPECT_EQ(ReadBytes(Dest() / "ORB" / "A.TXT"), "A.TXT");
}

}  // namespace
