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
#include "rtl/DosPath.h"
#include "testing/LetterSpacing.h"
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
// The expected texts are spelt out again instead of being read from DeinstallTexts, so a changed
// text in the program shows up as a failure.
const char kMarker[] = "d";
const char kOtherMarker[] = "e";
const char kConfirmText[] = "Hiermit l\xF6schen Sie das Programm!";
const char kQuitText[] = "Hiermit brechen Sie die Deinstallation ab!";
const char kFinalCaption[] = "Programm deinstalliert";
const char kDefectiveCaption[] = "Installation abbgebrochen!";
// In this build the close box leads straight to FormClose, without the question of FormCloseQuery.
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
    fs::remove(Beside(), ec);
    ProgramTest::TearDown();
  }
  static fs::path OwnHostFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }
  // A listed name below the uninstaller's folder, and its file.
  std::string Listed(const std::string& name) const { return sub_ + "\\" + name; }
  fs::path HostFile(const std::string& name) const { return OwnHostFolder() / sub_ / name; }
  void Put(const std::string& name) const { ASSERT_TRUE(WriteBytes(HostFile(name), "x")); }
  // A file of this run in the folder that holds the uninstaller's own.
  fs::path Beside() const { return OwnHostFolder().parent_path() / (sub_ + "-beside"); }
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

// OTHER.EXE exists but carries the other build's marker, so it is neither deleted nor counted.
// MISSING.EXE is counted but has no file, which must not stop the entries after it.
TEST_F(DeinstallTest, DeletesTheKeptEntriesBelowItsOwnFolderAndRemovesTheGroup) {
  for (const char* name : {"A.EXE", "C.TXT", "OTHER.EXE"}) Put(name);
  Start({{Listed("A.EXE"), "A", kMarker},
         {Listed("MISSING.EXE"), "B", kMarker},
         {Listed("OTHER.EXE"), "O", kOtherMarker},
         {Listed("C.TXT"), "NEIN!", kMarker}});
  EXPECT_EQ(InstForm->Edit1->Text(), w9x::installer::OwnFolder());
  EXPECT_EQ(InstForm->Label2->Caption(), "Orbelin Tools");
  EXPECT_EQ(GetFocus(), InstForm->GoOnBtn->Handle());
  // Set up between Start and GoOn: the bar's window belongs to the forms that Start creates, and
  // the positions are sent during GoOn.
  BarRecorder bar(StatusForm->ProgressBar2->Handle());
  GoOn();
  // Three kept entries, the second missing.
  EXPECT_EQ(bar.positions, (std::vector<int>{33, 33, 66}));

  ASSERT_EQ(user->MessageBoxes().size(), 2u);
  EXPECT_EQ(user->MessageBoxes()[0].text, kConfirmText);
  // 0x41 is MB_OKCANCEL with MB_ICONINFORMATION; the closing message has 0x40, the same icon with
  // an OK button alone.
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
  // The log isn't one of its own entries, so the run leaves it in place.
  EXPECT_TRUE(fs::exists(Package() / "Install.log"));
  EXPECT_EQ(FilesDone, 2);
  // The missing file still counts in the divisor, so the bar ends at 200 / 3, cut to 66, and not
  // at 100.
  EXPECT_EQ(DonePercent, 66);
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 66);
  // The label is set before each deletion and not cleared afterwards, so it keeps the last kept
  // entry.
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
  // Each step is cut to a whole number: the fourth is 400 / 7 = 57. The share is computed afresh
  // from FilesDone each time, so the cuts don't add up and the seventh gives exactly 100.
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
  // Differs from the build's marker in case alone; the third entry below differs only by a
  // trailing blank.
  const std::string upper(1, static_cast<char>(std::toupper(kMarker[0])));
  Start({{Listed("OTHER"), "x", kOtherMarker}, {Listed("UPPER"), "x", upper}, {Listed("BLANK"), "x", std::string(kMarker) + " "}});
  // With nothing kept the deletion loop doesn't run and the bar stays at 0, yet the group is still
  // removed and the program ends.
  EXPECT_EQ(LogEntryCount, 0);
  GoOn();
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 0);
  for (const char* name : {"OTHER", "UPPER", "BLANK"}) EXPECT_TRUE(fs::exists(HostFile(name))) << name;
  EXPECT_EQ(Commands(1), (Texts{"[DeleteGroup(\"Orbelin Gruppe\")]"}));
  EXPECT_TRUE(user->QuitPosted());
}

TEST_F(DeinstallTest, APathTooLongForTheDeletionDeletesNothing) {
  // The name alone has 300 characters, and DeleteListedFile turns away a path above kMaxPath
  // before it touches the disk. No file is put there, since common Linux file systems allow only
  // 255 bytes in a name.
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
  // The same subfolder and file name exist in both places, so the listed entry would fit either
  // one and only the folder in front decides.
  fs::create_directories(Dest() / sub_);
  ASSERT_TRUE(WriteBytes(Dest() / sub_ / "A.EXE", "other"));
  Start({{Listed("A.EXE"), "A", kMarker}});
  // Changed after Start, when FormCreate has already stored programFolder_; a path built from the
  // field would now miss the uninstaller's folder.
  InstForm->Edit1->SetText("D:");
  GoOn();
  EXPECT_FALSE(fs::exists(HostFile("A.EXE")));
  EXPECT_TRUE(fs::exists(Dest() / sub_ / "A.EXE"));
  EXPECT_EQ(FilesDone, 1);
}

TEST_F(DeinstallTest, EntriesThatLeaveTheOwnFolderArePassedOver) {
  // Victims outside the folder, each named by an entry in its own way.
  const fs::path outside = prefix->Work();
  for (const char* name : {"deep.txt", "drive.txt", "root.txt", "linked.txt", "target.txt"})
    ASSERT_TRUE(WriteBytes(outside / name, "keep"));
  ASSERT_TRUE(WriteBytes(Beside(), "keep"));
  const std::string work = w9x::rtl::HostToDos(outside).value();  // Z:\tmp\...\work
  const std::string workBelowRoot = work.substr(3);
  fs::create_directory_symlink(outside, HostFile("linkdir"));
  fs::create_symlink(outside / "target.txt", HostFile("filelink"));
  Put("SOUND.TXT");
  std::string upAndAway;
  for (int i = 0; i < 40; ++i) upAndAway += "..\\";
  const std::string beside = Beside().filename().string();
  Start({{"..\\" + beside, "x", kMarker},
         {Listed("..\\..\\" + beside), "x", kMarker},
         {upAndAway + workBelowRoot + "\\deep.txt", "x", kMarker},
         {work + "\\drive.txt", "x", kMarker},
         {"\\" + workBelowRoot + "\\root.txt", "x", kMarker},
         {"/" + workBelowRoot + "/root.txt", "x", kMarker},
         {"\\\\server\\share\\x.txt", "x", kMarker},
         {Listed("linkdir\\linked.txt"), "x", kMarker},
         {Listed("filelink"), "x", kMarker},  // the link itself is listed: it goes, its target stays
         {Listed("SOUND.TXT"), "x", kMarker}});
  GoOn();
  EXPECT_EQ(FilesDone, 2);
  ASSERT_EQ(user->MessageBoxes().size(), 2u);  // the confirmation and the final message only
  EXPECT_EQ(user->MessageBoxes()[1].caption, kFinalCaption);
  for (const char* name : {"deep.txt", "drive.txt", "root.txt", "linked.txt", "target.txt"})
    EXPECT_TRUE(fs::exists(outside / name)) << name;
  EXPECT_TRUE(fs::exists(Beside()));
  EXPECT_FALSE(fs::exists(HostFile("SOUND.TXT")));
  EXPECT_FALSE(fs::is_symlink(HostFile("filelink")));
  EXPECT_TRUE(fs::is_symlink(HostFile("linkdir")));
}

TEST_F(DeinstallTest, WithoutANameForItsOwnFolderItDeletesNothingAndSendsNothing) {
  // No drive covers the uninstaller's folder: its DOS form is empty. A listed name taken
  // from there would name a file at the current drive's root (S:\).
  prefix->MapDrive('Z', {});
  ASSERT_TRUE(WriteBytes(Package() / "A.EXE", "keep"));
  Put("A.EXE");
  user->AnswerNextMessageBox(IDOK);
  WriteLog(InstallLogText("Orbelin Tools", "D:\\UNUSED", "Orbelin Gruppe", {{"A.EXE", "A", kMarker}}));
  DeinstallCreateForms();
  user->Pump();
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].caption, kDefectiveCaption);
  EXPECT_TRUE(user->QuitPosted());
  EXPECT_EQ(InstForm->Edit1->Text(), "");
  // Even if Go on were reached, it would neither ask nor delete.
  InstForm->Show();
  user->Click(InstForm->GoOnBtn->Handle());
  EXPECT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_TRUE(fs::exists(Package() / "A.EXE"));
  EXPECT_TRUE(fs::exists(HostFile("A.EXE")));
  EXPECT_TRUE(w9x::dde::testing::Commands(progman->Events()).empty());
}

TEST_F(DeinstallTest, AGroupNameThatWouldChangeTheCommandIsNotSent) {
  Put("A.EXE");
  WriteLog(InstallLogText("Audit", "D:\\UNUSED", "Audit\")][DeleteGroup(\"Victim Group", {{Listed("A.EXE"), "A", kMarker}}));
  DeinstallCreateForms();
  InstForm->Show();
  user->Pump();
  ::testing::internal::CaptureStderr();
  GoOn();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fs::exists(HostFile("A.EXE")));
  EXPECT_EQ(CommandsOnceClosed(), Texts{});
  EXPECT_NE(errors.find("not sent to the Program Manager"), std::string::npos) << errors;
}

// The whole road by keyboard in the program's own loop and its message boxes' loops: Tab
// between the buttons, the Cancel button's accelerator, Esc on the question, Return for the
// default button and on each box.
TEST_F(DeinstallTest, TheKeyboardAloneDeinstalls) {
  Put("A.EXE");
  Start({{Listed("A.EXE"), "A", kMarker}});
  ASSERT_EQ(GetFocus(), InstForm->GoOnBtn->Handle());
  user->PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), InstForm->AbortBtn->Handle());
  user->PressKey(VK_TAB, w9x::testing::kShift);
  EXPECT_EQ(GetFocus(), InstForm->GoOnBtn->Handle());

  const std::string abort = InstForm->AbortBtn->Caption();
  const char accelerator = abort.at(abort.find('&') + 1);
  user->OnNextMessageBox([&](HWND, const w9x::testing::MessageBoxRecord&) { user->PressKey(VK_ESCAPE); });
  user->PressKey(std::toupper(static_cast<unsigned char>(accelerator)), w9x::testing::kAlt);
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].text, kQuitText);
  EXPECT_FALSE(user->QuitPosted());

  for (int box = 0; box < 2; ++box)
    user->OnNextMessageBox([&](HWND, const w9x::testing::MessageBoxRecord&) { user->PressKey(VK_RETURN); });
  user->PressKey(VK_RETURN);
  ASSERT_EQ(user->MessageBoxes().size(), 3u);
  EXPECT_EQ(user->MessageBoxes()[1].text, kConfirmText);
  EXPECT_EQ(user->MessageBoxes()[2].caption, kFinalCaption);
  EXPECT_FALSE(fs::exists(HostFile("A.EXE")));
  EXPECT_TRUE(user->QuitPosted());
}

TEST_F(DeinstallTest, CancelledConfirmationChangesNothing) {
  Put("A.EXE");
  Start({{Listed("A.EXE"), "A", kMarker}});
  // One answer is enough, because GoOnBtnClick returns at the confirmation, before it hides the
  // dialog or shows StatusForm.
  user->AnswerNextMessageBox(IDCANCEL);
  user->Click(InstForm->GoOnBtn->Handle());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_FALSE(StatusForm->Visible());
  EXPECT_TRUE(fs::exists(HostFile("A.EXE")));
  EXPECT_FALSE(user->QuitPosted());
  // The second attempt shows that cancelling leaves the entries and the folder ready for use.
  GoOn();
  EXPECT_FALSE(fs::exists(HostFile("A.EXE")));
}

TEST_F(DeinstallTest, CancelAsksAndTheCloseBoxAsksOnlyInTheEnglishBuild) {
  // An empty log is still a valid one, so the dialog opens as usual; nothing is deleted in this
  // test.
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
    // Meant for the close below, which this time is confirmed.
    user->AnswerNextMessageBox(IDOK);
  }
  CloseBox(InstForm->Handle());
  // With the question bound there are three boxes: the Cancel button, the refused close and the
  // confirmed close. Otherwise only the Cancel button has asked.
  EXPECT_EQ(user->MessageBoxes().size(), kCloseBoxAsks ? 3u : 1u);
  if (kCloseBoxAsks) {
    EXPECT_EQ(user->MessageBoxes()[2].text, kQuitText);
  }
  EXPECT_TRUE(user->QuitPosted());
}

// The dialog, the quit question, the confirmation, the progress dialog and the closing
// message as the user sees them: the 8-point texts keep a blank column between letters that
// the face sets apart.
TEST_F(DeinstallTest, EightPointLettersStayApartInEveryWindowAndMessage) {
  w9x::testing::DrawnTexts drawn;
  Put("A.EXE");
  Start({{Listed("A.EXE"), "A", kMarker}});
  user->AnswerNextMessageBox(IDCANCEL);
  user->Click(InstForm->AbortBtn->Handle());
  GoOn();
  ASSERT_EQ(user->MessageBoxes().size(), 3u);
  drawn.ExpectLettersApart(-11, {w9x::installer::OwnFolder(), Listed("A.EXE")});
}

TEST_F(DeinstallTest, DefectiveLogShowsTheMessageAndEnds) {
  WriteLog("Orbelin (De)Install 2.0 - Install.log\r\nwrong\r\n");
  // The answer must be ready before the forms are created, because the message appears inside
  // FormCreate. Start can't be used here, as it would write a valid log.
  user->AnswerNextMessageBox(IDOK);
  DeinstallCreateForms();
  user->Pump();
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].caption, kDefectiveCaption);
  EXPECT_EQ(user->MessageBoxes()[0].flags, 0x40u);
  EXPECT_TRUE(user->QuitPosted());
  // FormCreate returns before it fills in the folder and the program name, so both controls keep
  // what they were created with.
  EXPECT_EQ(InstForm->Edit1->Text(), "");
  EXPECT_EQ(InstForm->Label2->Caption(), "Name");
}

}  // namespace
