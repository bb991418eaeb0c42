// The uninstaller of either build from start to end, driven through the virtual user. The
// log lies in the current folder (S:\); the files it lists lie in a folder of their own below
// the uninstaller's own folder (the test program's), so that both roads are seen apart.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ProgramFixture.h"
#include "installer/InstallLog.h"
#include "installer/InstallPaths.h"
#include "installer/StatusUnit.h"
#include "uninstaller/DeinstallMain.h"
#include "uninstaller/InstUnit1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

namespace fs = std::filesystem;
using namespace w9x::installer::testing;
using w9x::unrar::testing::WriteBytes;

namespace {

using Texts = std::vector<std::string>;

#ifdef DEINSTALL_DE
const char kMarker[] = "d";
const char kOtherMarker[] = "e";
const char kConfirmText[] = "Hiermit l\xF6schen Sie das Programm!";
const char kQuitText[] = "Hiermit brechen Sie die Deinstallation ab!";
const char kFinalCaption[] = "Programm deinstalliert";
const char kDefectiveCaption[] = "Installation abbgebrochen!";
const bool kCloseBoxAsks = false;
#else
const char kMarker[] = "e";
const char kOtherMarker[] = "d";
const char kConfirmText[] = "You delete all program files!";
const char kQuitText[] = "You quit the deinstallation!";
const char kFinalCaption[] = "Program deinstalled";
const char kDefectiveCaption[] = "Deinstallation can't be continued";
const bool kCloseBoxAsks = true;
#endif

class DeinstallTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    static int serial = 0;
    sub_ = "w9x-deinst-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    fs::create_directories(OwnHostFolder() / sub_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(OwnHostFolder() / sub_, ec);
    ProgramTest::TearDown();
  }
  static fs::path OwnHostFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }
  // A listed name below the uninstaller's folder, and its file.
  std::string Listed(const std::string& name) const { return sub_ + "\\" + name; }
  fs::path HostFile(const std::string& name) const { return OwnHostFolder() / sub_ / name; }
  void Put(const std::string& name) const { ASSERT_TRUE(WriteBytes(HostFile(name), "x")); }
  void Start(const std::vector<LogLine>& entries) {
    WriteLog(InstallLogText("Orbelin Tools", "D:\\UNUSED", "Orbelin Gruppe", entries));
    DeinstallCreateForms();
    InstForm->Show();
    user->Pump();
  }
  void GoOn() {
    user->AnswerNextMessageBox(IDOK);
    user->AnswerNextMessageBox(IDOK);
    user->Click(InstForm->GoOnBtn->Handle());
  }
  std::string sub_;
};

TEST_F(DeinstallTest, DeletesTheKeptEntriesBelowItsOwnFolderAndRemovesTheGroup) {
  for (const char* name : {"A.EXE", "C.TXT", "OTHER.EXE"}) Put(name);
  Start({{Listed("A.EXE"), "A", kMarker},
         {Listed("MISSING.EXE"), "B", kMarker},
         {Listed("OTHER.EXE"), "O", kOtherMarker},
         {Listed("C.TXT"), "NEIN!", kMarker}});
  EXPECT_EQ(InstForm->Edit1->Text(), w9x::installer::OwnFolder());
  EXPECT_EQ(InstForm->Label2->Caption(), "Orbelin Tools");
  EXPECT_EQ(GetFocus(), InstForm->GoOnBtn->Handle());
  BarRecorder bar(StatusForm->ProgressBar2->Handle());
  GoOn();
  // Three kept entries, the second missing.
  EXPECT_EQ(bar.positions, (std::vector<int>{33, 33, 66}));

  ASSERT_EQ(user->MessageBoxes().size(), 2u);
  EXPECT_EQ(user->MessageBoxes()[0].text, kConfirmText);
  EXPECT_EQ(user->MessageBoxes()[0].flags, 0x41u);
  EXPECT_EQ(user->MessageBoxes()[1].caption, kFinalCaption);
  EXPECT_EQ(user->MessageBoxes()[1].flags, 0x40u);
  EXPECT_TRUE(user->QuitPosted());
  EXPECT_FALSE(InstForm->Visible());
  EXPECT_FALSE(StatusForm->Visible());

  EXPECT_FALSE(fs::exists(HostFile("A.EXE")));
  EXPECT_FALSE(fs::exists(HostFile("C.TXT")));
  EXPECT_TRUE(fs::exists(HostFile("OTHER.EXE")));
  EXPECT_TRUE(fs::is_directory(OwnHostFolder() / sub_));  // folders stay
  EXPECT_TRUE(fs::exists(Package() / "Install.log"));
  EXPECT_EQ(FilesDone, 2);
  EXPECT_EQ(DonePercent, 66);
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 66);
  EXPECT_EQ(StatusForm->Label4->Caption(), Listed("C.TXT"));
  EXPECT_EQ(Commands(1), (Texts{"[DeleteGroup(\"Orbelin Gruppe\")]"}));
}

TEST_F(DeinstallTest, SevenDeletedFilesFillTheBar) {
  std::vector<LogLine> entries;
  for (int i = 0; i < 7; ++i) {
    Put("F" + std::to_string(i));
    entries.push_back({Listed("F" + std::to_string(i)), "NEIN!", kMarker});
  }
  Start(entries);
  BarRecorder bar(StatusForm->ProgressBar2->Handle());
  GoOn();
  EXPECT_EQ(bar.positions, (std::vector<int>{14, 28, 42, 57, 71, 85, 100}));
  EXPECT_EQ(FilesDone, 7);
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 100);
}

// The loop holds the thread and lets the dialog take one message after each file: that one
// must show the name and the bar of the file just deleted, on the screen then, not when the
// program is idle again.
TEST_F(DeinstallTest, TheProgressDialogShowsEachFileAndItsBarWhileItDeletes) {
  const std::vector<std::string> names = {"A", "BBBBBBBB", "CCCCCCCCCCCCCCCC", "DDD"};
  std::vector<LogLine> entries;
  for (const std::string& name : names) {
    Put(name);
    entries.push_back({Listed(name), "NEIN!", kMarker});
  }
  Start(entries);
  BarRecorder bar(StatusForm->ProgressBar2->Handle());
  std::vector<ProgressSeen> seen;
  bar.beforeEachPosition = [&] {
    if (!bar.positions.empty()) seen.push_back(SeeProgressDialog());
  };
  GoOn();
  ASSERT_EQ(seen.size(), names.size() - 1);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(seen[i].presentedAll);
    EXPECT_NEAR(seen[i].progress.nameInk, NameWidth(Listed(names[i])), 3);
    EXPECT_NEAR(seen[i].progress.barPercent, bar.positions[i], 6);
  }
}

TEST_F(DeinstallTest, OnlyTheBuildsMarkerExactlyIsKept) {
  for (const char* name : {"OTHER", "UPPER", "BLANK"}) Put(name);
  const std::string upper(1, static_cast<char>(std::toupper(kMarker[0])));
  Start({{Listed("OTHER"), "x", kOtherMarker}, {Listed("UPPER"), "x", upper}, {Listed("BLANK"), "x", std::string(kMarker) + " "}});
  EXPECT_EQ(LogEntryCount, 0);
  GoOn();
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 0);
  for (const char* name : {"OTHER", "UPPER", "BLANK"}) EXPECT_TRUE(fs::exists(HostFile(name))) << name;
  EXPECT_EQ(Commands(1), (Texts{"[DeleteGroup(\"Orbelin Gruppe\")]"}));
  EXPECT_TRUE(user->QuitPosted());
}

TEST_F(DeinstallTest, APathTooLongForTheDeletionDeletesNothing) {
  const std::string longName(300, 'L');
  Start({{Listed(longName), "x", kMarker}});
  GoOn();
  EXPECT_EQ(FilesDone, 0);
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 0);
  EXPECT_TRUE(fs::is_directory(OwnHostFolder() / sub_));
}

TEST_F(DeinstallTest, FilesAreDeletedBelowTheOwnFolderWhateverTheFieldSpells) {
  // The field may show the folder's name otherwise than it is spelt (a character that its
  // OEM conversion lacks); what it then names is another folder, which must keep its files.
  Put("A.EXE");
  fs::create_directories(Dest() / sub_);
  ASSERT_TRUE(WriteBytes(Dest() / sub_ / "A.EXE", "other"));
  Start({{Listed("A.EXE"), "A", kMarker}});
  InstForm->Edit1->SetText("D:");
  GoOn();
  EXPECT_FALSE(fs::exists(HostFile("A.EXE")));
  EXPECT_TRUE(fs::exists(Dest() / sub_ / "A.EXE"));
  EXPECT_EQ(FilesDone, 1);
}

TEST_F(DeinstallTest, CancelledConfirmationChangesNothing) {
  Put("A.EXE");
  Start({{Listed("A.EXE"), "A", kMarker}});
  user->AnswerNextMessageBox(IDCANCEL);
  user->Click(InstForm->GoOnBtn->Handle());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_FALSE(StatusForm->Visible());
  EXPECT_TRUE(fs::exists(HostFile("A.EXE")));
  EXPECT_FALSE(user->QuitPosted());
  GoOn();
  EXPECT_FALSE(fs::exists(HostFile("A.EXE")));
}

TEST_F(DeinstallTest, CancelAsksAndTheCloseBoxAsksOnlyInTheEnglishBuild) {
  Start({});
  user->AnswerNextMessageBox(IDCANCEL);
  user->Click(InstForm->AbortBtn->Handle());
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].text, kQuitText);
  EXPECT_EQ(user->MessageBoxes()[0].flags, 0x41u);
  EXPECT_TRUE(InstForm->Visible());

  if (kCloseBoxAsks) {
    user->AnswerNextMessageBox(IDCANCEL);
    CloseBox(InstForm->Handle());
    EXPECT_TRUE(InstForm->Visible());
    EXPECT_FALSE(user->QuitPosted());
    user->AnswerNextMessageBox(IDOK);
  }
  CloseBox(InstForm->Handle());
  EXPECT_EQ(user->MessageBoxes().size(), kCloseBoxAsks ? 3u : 1u);
  if (kCloseBoxAsks) {
    EXPECT_EQ(user->MessageBoxes()[2].text, kQuitText);
  }
  EXPECT_TRUE(user->QuitPosted());
}

TEST_F(DeinstallTest, DefectiveLogShowsTheMessageAndEnds) {
  WriteLog("Orbelin (De)Install 2.0 - Install.log\r\nwrong\r\n");
  user->AnswerNextMessageBox(IDOK);
  DeinstallCreateForms();
  user->Pump();
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].caption, kDefectiveCaption);
  EXPECT_EQ(user->MessageBoxes()[0].flags, 0x40u);
  EXPECT_TRUE(user->QuitPosted());
  EXPECT_EQ(InstForm->Edit1->Text(), "");
  EXPECT_EQ(InstForm->Label2->Caption(), "Name");
}

}  // namespace
