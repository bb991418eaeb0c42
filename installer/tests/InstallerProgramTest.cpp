// The installer from the language dialog to its end, driven through the virtual user on a
// temporary prefix: the package on S:, the destination on D:, a fake Program Manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ProgramFixture.h"
#include "exlib/ExLabel.h"
#include "installer/InstUnit1.h"
#include "installer/InstallMain.h"
#include "installer/InstallPaths.h"
#include "installer/LangFUnit.h"
#include "installer/StatusUnit.h"
#include "installer/ZielUnit.h"
#include "rtl/CurrentDir.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/FileCtrl.h"
#include "vcl/StdCtrls.h"

namespace fs = std::filesystem;
using namespace w9x::installer::testing;
using w9x::unrar::testing::ReadBytes;

namespace {

using Texts = std::vector<std::string>;

class InstallerTest : public ProgramTest {
 protected:
  void Start() {
    InstallCreateForms();
    LangForm->Show();
    user->Pump();
  }
  void ChooseLanguage(bool english) {
    user->Click((english ? LangForm->EngCheck : LangForm->DeuCheck)->Handle());
    user->Click(LangForm->BitBtn1->Handle());
  }
  Texts ChangeableTexts() const {
    return {InstForm->GoOnBtn->Caption(),  InstForm->AbortBtn->Caption(),  InstForm->Label1->Caption(),
            InstForm->Label3->Caption(),   InstForm->Label4->Caption(),    InstForm->DurchsBtn->Caption(),
            ZielForm->AbortBtn->Caption(), ZielForm->Caption(),            StatusForm->Caption(),
            StatusForm->Label1->Caption(), StatusForm->Label3->Caption()};
  }
  Texts FixedTexts() const {
    return {LangForm->Caption(), InstForm->Caption(), ZielForm->OkBtn->Caption(), StatusForm->Label4->Caption()};
  }
  void GoOn(const std::string& source, const std::string& dest, int boxes) {
    InstForm->Edit1->SetText(source);
    InstForm->Edit2->SetText(dest);
    for (int i = 0; i < boxes; ++i) user->AnswerNextMessageBox(IDOK);
    user->Click(InstForm->GoOnBtn->Handle());
  }
};

const Texts kGermanTexts = {"&Weiter >>>",
                            "A&bbrechen",
                            "Willkommen im Installationsprogramm von",
                            "Quellverzeichnis:",
                            "Zielverzeichnis:",
                            "&Durchsuchen...",
                            "A&bbrechen",
                            "Zielverzeichnis w\xE4hlen",
                            "Programm wird installiert...",
                            "Das Programm wird kopiert...",
                            "Insgesamt:"};
const Texts kFixedTexts = {"Orbelin Install 2.1", "Orbelin Install 2.1", "&Ok", "Dateiname"};

TEST_F(InstallerTest, EnglishRunUnpacksTheEnglishEntriesAndMakesTheGroup) {
  WriteLog(InstallLogText("Orbelin Tools", "D:\\ORB\\TOOLS\\", "Orbelin",
                          {{"A.EXE", "Tool A", "e"},
                           {"DOC\\README.TXT", "NEIN!", "e"},
                           {"B.EXE", "Werkzeug B", "d"},
                           {"C.EXE", "nein!", "e"}}));
  WriteArchive({StoredFile("B.EXE", "b"), StoredFile("DOC\\README.TXT", "doc"), StoredFile("A.EXE", "a"),
                StoredFile("C.EXE", "c")});
  Start();
  EXPECT_EQ(ChangeableTexts(), kGermanTexts);
  ChooseLanguage(true);

  EXPECT_FALSE(LangForm->Visible());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_EQ(ChangeableTexts(),
            (Texts{"Go on >>>", "Cancel", "Welcome to the installation program of", "Source Directory:",
                   "Destination Dir.:", "Browse...", "Cancel", "Choose destination directory",
                   "Installing program...", "Copying the program files...", "Total"}));
  EXPECT_EQ(FixedTexts(), kFixedTexts);
  EXPECT_EQ(InstForm->Label2->Caption(), "Orbelin Tools");
  EXPECT_EQ(InstForm->Edit1->Text(), w9x::installer::OwnFolder());
  EXPECT_EQ(InstForm->Edit2->Text(), "D:\\ORB\\TOOLS\\");

  BarRecorder bar(StatusForm->ProgressBar2->Handle());
  GoOn("S:\\", InstForm->Edit2->Text(), 1);
  EXPECT_EQ(bar.positions, (std::vector<int>{33, 66, 100}));

  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "The installation was finished.");
  EXPECT_EQ(user->MessageBoxes()[0].caption, "Program installed");
  EXPECT_EQ(user->MessageBoxes()[0].flags, 0x40u);
  EXPECT_TRUE(user->QuitPosted());
  EXPECT_FALSE(InstForm->Visible());
  EXPECT_FALSE(StatusForm->Visible());
  EXPECT_EQ(InstForm->Edit1->Text(), "S:");
  EXPECT_EQ(InstForm->Edit2->Text(), "D:\\ORB\\TOOLS");
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 100);
  EXPECT_EQ(StatusForm->Label4->Caption(), "C.EXE");

  const fs::path tools = Dest() / "ORB" / "TOOLS";
  EXPECT_EQ(ReadBytes(tools / "A.EXE"), "a");
  EXPECT_EQ(ReadBytes(tools / "DOC" / "README.TXT"), "doc");
  EXPECT_EQ(ReadBytes(tools / "C.EXE"), "c");
  EXPECT_FALSE(fs::exists(tools / "B.EXE"));
  EXPECT_EQ(Commands(3), (Texts{"[CreateGroup(\"Orbelin\")]", "[AddItem(\"D:\\ORB\\TOOLS\\A.EXE\",Tool A)]",
                                "[AddItem(\"D:\\ORB\\TOOLS\\C.EXE\",nein!)]"}));
}

// The loop holds the thread and lets the dialog take one message after each file: that one
// must show the name and the bar of the file just unpacked, on the screen then, not when the
// program is idle again.
TEST_F(InstallerTest, TheProgressDialogShowsEachFileAndItsBarWhileItUnpacks) {
  const std::vector<std::string> names = {"A", "BBBBBBBB", "CCCCCCCCCCCCCCCC", "DDD"};
  std::vector<LogLine> entries;
  std::vector<w9x::unrar::testing::RarItem> items;
  for (const std::string& name : names) {
    entries.push_back({name, "NEIN!", "e"});
    items.push_back(StoredFile(name, name));
  }
  WriteLog(InstallLogText("Orbelin Tools", "D:\\ORB\\", "Orbelin", entries));
  WriteArchive(items);
  Start();
  ChooseLanguage(true);
  BarRecorder bar(StatusForm->ProgressBar2->Handle());
  std::vector<ProgressSeen> seen;
  bar.beforeEachPosition = [&] {
    if (!bar.positions.empty()) seen.push_back(SeeProgressDialog());
  };
  GoOn("S:\\", "D:\\ORB", 1);
  ASSERT_EQ(seen.size(), names.size() - 1);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(seen[i].presentedAll);
    EXPECT_NEAR(seen[i].progress.nameInk, NameWidth(names[i]), 3);
    EXPECT_NEAR(seen[i].progress.barPercent, bar.positions[i], 6);
  }
  EXPECT_EQ(ReadBytes(Dest() / "ORB" / "CCCCCCCCCCCCCCCC"), "CCCCCCCCCCCCCCCC");
}

TEST_F(InstallerTest, GermanKeepsEveryOtherMarkerAndReportsAMissingFileInEnglish) {
  WriteLog(InstallLogText("Prog", "D:\\", "Gruppe",
                          {{"A.EXE", "A", "e"}, {"B.EXE", "B", "d"}, {"C.EXE", "C", ""}, {"D.EXE", "D", "E"}}));
  WriteArchive({StoredFile("B.EXE", "b"), StoredFile("C.EXE", "c")});
  Start();
  ChooseLanguage(false);
  EXPECT_EQ(ChangeableTexts(), kGermanTexts);
  EXPECT_EQ(FixedTexts(), kFixedTexts);

  GoOn("S:", "D:\\", 2);

  ASSERT_EQ(user->MessageBoxes().size(), 2u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "Can't find file in archive!");
  EXPECT_FALSE(user->MessageBoxes()[0].hasCaption);
  EXPECT_EQ(user->MessageBoxes()[0].flags, 0x2040u);
  EXPECT_EQ(user->MessageBoxes()[1].text, "Die Installation wurde abgeschlo\xDF" "en.");
  EXPECT_EQ(user->MessageBoxes()[1].caption, "Programm installiert");
  EXPECT_EQ(InstForm->Edit2->Text(), "D:");
  EXPECT_EQ(ReadBytes(Dest() / "B.EXE"), "b");
  EXPECT_EQ(ReadBytes(Dest() / "C.EXE"), "c");
  EXPECT_FALSE(fs::exists(Dest() / "A.EXE"));
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 100);
  EXPECT_EQ(Commands(4), (Texts{"[CreateGroup(\"Gruppe\")]", "[AddItem(\"D:\\B.EXE\",B)]", "[AddItem(\"D:\\C.EXE\",C)]",
                                "[AddItem(\"D:\\D.EXE\",D)]"}));
}

TEST_F(InstallerTest, MissingArchiveIsReportedForEachFileAndTheGroupIsMadeAllTheSame) {
  WriteLog(InstallLogText("Prog", "D:\\P", "G", {{"A.EXE", "A", "e"}, {"B.EXE", "NEIN!", "e"}}));
  Start();
  ChooseLanguage(true);
  GoOn("S:\\", "D:\\P", 3);

  ASSERT_EQ(user->MessageBoxes().size(), 3u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "Can't open archive!");
  EXPECT_EQ(user->MessageBoxes()[1].text, "Can't open archive!");
  EXPECT_EQ(user->MessageBoxes()[2].text, "The installation was finished.");
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 0);
  EXPECT_TRUE(fs::is_directory(Dest() / "P"));
  EXPECT_EQ(Commands(2), (Texts{"[CreateGroup(\"G\")]", "[AddItem(\"D:\\P\\A.EXE\",A)]"}));
}

TEST_F(InstallerTest, ALogWithNoKeptEntrySendsTheGroupAlone) {
  WriteLog(InstallLogText("Prog", "D:\\P", "G", {{"A.EXE", "A", "d"}}));
  WriteArchive({StoredFile("A.EXE", "a")});
  Start();
  ChooseLanguage(true);
  GoOn("S:", "D:\\P", 1);
  EXPECT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 0);
  EXPECT_EQ(Commands(1), (Texts{"[CreateGroup(\"G\")]"}));
}

TEST_F(InstallerTest, AnUnreachableProgramManagerChangesNothingElse) {
  progman.reset();
  WriteLog(InstallLogText("Prog", "D:\\P", "G", {{"A.EXE", "A", "e"}}));
  WriteArchive({StoredFile("A.EXE", "a")});
  Start();
  ChooseLanguage(true);
  GoOn("S:", "D:\\P", 1);
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "The installation was finished.");
  EXPECT_EQ(ReadBytes(Dest() / "P" / "A.EXE"), "a");
  EXPECT_TRUE(user->QuitPosted());
}

TEST_F(InstallerTest, EmptyFieldsNeitherCrashNorWriteElsewhere) {
  WriteLog(InstallLogText("Prog", "", "G", {{"A.EXE", "A", "e"}}));
  WriteArchive({StoredFile("A.EXE", "a")});
  Start();
  ChooseLanguage(true);
  GoOn("", "", 3);
  ASSERT_EQ(user->MessageBoxes().size(), 3u);
  // The empty source names the current drive's root, S:\, where the archive is.
  EXPECT_EQ(user->MessageBoxes()[0].text, "Can't extract file!");
  EXPECT_EQ(user->MessageBoxes()[1].text, "Can't find file in archive!");
  EXPECT_EQ(user->MessageBoxes()[2].text, "The installation was finished.");
  EXPECT_FALSE(fs::exists(Package() / "A.EXE"));
  EXPECT_TRUE(user->QuitPosted());
}

TEST_F(InstallerTest, DefectiveLogShowsTheBilingualMessageAndEnds) {
  for (bool english : {true, false}) {
    WriteLog("Orbelin (De)Install 2.0 - Install.log\r\n");
    // One virtual user at a time: each hooks the message boxes in turn.
    user.reset();
    w9x::vcl::ResetApplication();
    user = std::make_unique<w9x::testing::VirtualUser>();
    Start();
    user->AnswerNextMessageBox(IDOK);
    ChooseLanguage(english);
    ASSERT_EQ(user->MessageBoxes().size(), 1u);
    EXPECT_EQ(user->MessageBoxes()[0].text,
              "The file Install.log is defective! The installation can't be continued!\r"
              "Die Datei Install.log ist defekt! Die Installation mu\xDF abgebrochen werden!");
    EXPECT_EQ(user->MessageBoxes()[0].caption, "Installation can't be continued");
    EXPECT_EQ(user->MessageBoxes()[0].flags, 0x40u);
    EXPECT_TRUE(user->QuitPosted());
    EXPECT_EQ(InstForm->Edit1->Text(), "");
    EXPECT_EQ(InstForm->Edit2->Text(), "");
    EXPECT_EQ(InstForm->Label2->Caption(), "Name");
  }
}

TEST_F(InstallerTest, QuitQuestionsFollowTheLanguageExceptTheCloseBox) {
  WriteLog(InstallLogText("Prog", "D:\\P", "G", {}));
  Start();
  ChooseLanguage(false);
  user->AnswerNextMessageBox(IDCANCEL);
  user->Click(InstForm->AbortBtn->Handle());
  user->AnswerNextMessageBox(IDCANCEL);
  CloseBox(InstForm->Handle());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_FALSE(user->QuitPosted());
  EXPECT_EQ(InstForm->Edit2->Text(), "D:\\P");
  user->AnswerNextMessageBox(IDOK);
  CloseBox(InstForm->Handle());

  ASSERT_EQ(user->MessageBoxes().size(), 3u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "Hiermit brechen Sie die Installation ab!");
  EXPECT_EQ(user->MessageBoxes()[0].caption, "Installation abbrechen");
  EXPECT_EQ(user->MessageBoxes()[0].flags, 0x41u);
  for (int i : {1, 2}) {
    EXPECT_EQ(user->MessageBoxes()[i].text, "You quit the Installation!");
    EXPECT_EQ(user->MessageBoxes()[i].caption, "Quit Installation");
  }
  EXPECT_TRUE(user->QuitPosted());
}

TEST_F(InstallerTest, EnglishCancelAsksInEnglishAndOkEnds) {
  WriteLog(InstallLogText("Prog", "D:\\P", "G", {}));
  Start();
  ChooseLanguage(true);
  user->AnswerNextMessageBox(IDOK);
  user->Click(InstForm->AbortBtn->Handle());
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "You quit the Installation!");
  EXPECT_TRUE(user->QuitPosted());
}

TEST_F(InstallerTest, TheLanguageButtonsShowOverTheFrameBelowThemAtTheFirstShowing) {
  Start();
  EXPECT_EQ(GetFocus(), LangForm->EngCheck->Handle());
  // They lie on the window over the radio group's frame; painted first, the frame would
  // cover them until something repainted them.
  for (TRadioButton* button : {LangForm->EngCheck, LangForm->DeuCheck}) {
    const w9x::display::Surface picture = user->Capture(button->Handle());
    const auto black = std::count(picture.pixels.begin(), picture.pixels.end(), 0x000000u);
    const auto white = std::count(picture.pixels.begin(), picture.pixels.end(), 0xFFFFFFu);
    EXPECT_GT(black, 20) << button->Caption();
    EXPECT_GT(white, 10) << button->Caption();
  }
}

TEST_F(InstallerTest, LanguageDialogCloseBoxEndsWithoutReadingTheLog) {
  Start();  // no log at all: reading it would show the defective-log message
  CloseBox(LangForm->Handle());
  EXPECT_TRUE(user->MessageBoxes().empty());
  EXPECT_TRUE(user->QuitPosted());
}

class BrowseTest : public InstallerTest {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    fs::create_directories(Package() / "ALPHA");
    fs::create_directories(Package() / "BETA");
    WriteLog(InstallLogText("Prog", "D:\\FROMLOG", "G", {}));
    Start();
    ChooseLanguage(true);
  }
  void Browse() {
    user->Click(InstForm->DurchsBtn->Handle());
    EXPECT_FALSE(InstForm->Visible());
    EXPECT_TRUE(ZielForm->Visible());
  }
  // The middle of the entry that stands for `path`.
  POINT EntryPoint(const std::string& path) {
    TDirectoryListBox* list = ZielForm->DirectoryListBox1;
    int index = -1;
    for (int i = 0; i < list->Items()->Count(); ++i)
      if (list->GetItemPath(i) == path) index = i;
    EXPECT_GE(index, 0) << path;
    const TRect r = list->ItemRect(index);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

TEST_F(BrowseTest, OkTakesTheOpenFolderNotTheHighlightedOne) {
  Browse();
  user->Click(ZielForm->DirectoryListBox1->Handle(), EntryPoint("S:\\ALPHA"));
  user->Click(ZielForm->OkBtn->Handle());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_FALSE(ZielForm->Visible());
  // The process's current folder at start-up, not the log's destination.
  EXPECT_EQ(InstForm->Edit2->Text(), "S:\\");
}

TEST_F(BrowseTest, DoubleClickOpensCancelKeepsTheFieldAndTheListStaysThere) {
  Browse();
  user->DoubleClick(ZielForm->DirectoryListBox1->Handle(), EntryPoint("S:\\BETA"));
  EXPECT_EQ(ZielForm->DirectoryListBox1->Directory(), "S:\\BETA");
  EXPECT_EQ(GetCurrentDir(), "S:\\BETA");
  user->Click(ZielForm->AbortBtn->Handle());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_EQ(InstForm->Edit2->Text(), "D:\\FROMLOG");

  Browse();
  user->Click(ZielForm->OkBtn->Handle());
  EXPECT_EQ(InstForm->Edit2->Text(), "S:\\BETA");
}

TEST_F(BrowseTest, EachDialogOpensWithTheFocusOnItsFirstControlAndReturnInTheListIsOk) {
  EXPECT_EQ(GetFocus(), InstForm->GoOnBtn->Handle());
  Browse();
  EXPECT_EQ(GetFocus(), ZielForm->OkBtn->Handle());
  user->DoubleClick(ZielForm->DirectoryListBox1->Handle(), EntryPoint("S:\\ALPHA"));
  user->Click(ZielForm->DirectoryListBox1->Handle(), EntryPoint("S:\\"));
  ASSERT_EQ(GetFocus(), ZielForm->DirectoryListBox1->Handle());
  user->PressKey(VK_RETURN);
  EXPECT_FALSE(ZielForm->Visible());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_EQ(InstForm->Edit2->Text(), "S:\\ALPHA");
}

TEST_F(BrowseTest, CloseBoxGoesBackToTheInstallDialog) {
  Browse();
  CloseBox(ZielForm->Handle());
  EXPECT_FALSE(ZielForm->Visible());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_EQ(InstForm->Edit2->Text(), "D:\\FROMLOG");
  EXPECT_FALSE(user->QuitPosted());
}

TEST_F(BrowseTest, AnEmptyDisketteDriveShowsTheErrorBoxAndTheListStays) {
  Browse();
  // A: comes first in the drive list, and the prefix holds no diskette for it.
  ZielForm->DriveComboBox1->SetFocus();
  user->AnswerNextMessageBox(IDOK);
  user->PressKey(VK_HOME);
  EXPECT_EQ(ZielForm->DriveComboBox1->Drive(), 'A');
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].caption, Application->Title());
  EXPECT_EQ(ZielForm->DirectoryListBox1->Directory(), "S:\\");
  EXPECT_TRUE(ZielForm->Visible());
}

}  // namespace
