// The installer from the language dialog to its end, driven through the virtual user on a
// temporary prefix: the package on S:, the destination on D:, a fake Program Manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "ProgramFixture.h"
#include "exlib/ExLabel.h"
#include "installer/InstUnit1.h"
#include "installer/InstallMain.h"
#include "installer/InstallPaths.h"
#include "installer/LangFUnit.h"
#include "installer/StatusUnit.h"
#include "installer/ZielUnit.h"
#include "rtl/CurrentDir.h"
#include "testing/LetterSpacing.h"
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
  // Makes the forms and shows the language dialog as the program does, then lets the waiting
  // messages run so that the windows are ready for clicks.
  void Start() {
    InstallCreateForms();
    LangForm->Show();
    user->Pump();
  }
  // The click on the button is what reads the log, so a test writes the log before it and also
  // prepares an answer if that log is defective.
  void ChooseLanguage(bool english) {
    user->Click((english ? LangForm->EngCheck : LangForm->DeuCheck)->Handle());
    user->Click(LangForm->BitBtn1->Handle());
  }
  // The texts that follow the language, in the order of kGermanTexts and of the English list in
  // the first test; a change of order here has to be made in both.
  Texts ChangeableTexts() const {
    return {InstForm->GoOnBtn->Caption(),  InstForm->AbortBtn->Caption(),  InstForm->Label1->Caption(),
            InstForm->Label3->Caption(),   InstForm->Label4->Caption(),    InstForm->DurchsBtn->Caption(),
            ZielForm->AbortBtn->Caption(), ZielForm->Caption(),            StatusForm->Caption(),
            StatusForm->Label1->Caption(), StatusForm->Label3->Caption()};
  }
  Texts FixedTexts() const {
    return {LangForm->Caption(), InstForm->Caption(), ZielForm->OkBtn->Caption(), StatusForm->Label4->Caption()};
  }
  // The last click runs the whole installation before it returns, so the answers must be queued
  // ahead. The closing message needs one of them: boxes is 1 for a run without errors, and one
  // more for each error message.
  void GoOn(const std::string& source, const std::string& dest, int boxes) {
    InstForm->Edit1->SetText(source);
    InstForm->Edit2->SetText(dest);
    for (int i = 0; i < boxes; ++i) user->AnswerNextMessageBox(IDOK);
    user->Click(InstForm->GoOnBtn->Handle());
  }
};

// These texts are expected twice: in the dialogs as created, before a language is chosen, and
// again after German is chosen.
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
// These stay the same in both languages. The last is only the starting text of the label, which
// shows the file names once the run is going.
const Texts kFixedTexts = {"Orbelin Install 2.1", "Orbelin Install 2.1", "&Ok", "Dateiname"};

// Three of the four entries carry the English marker. README gets no item because its caption is
// NEIN!, whereas nein! in small letters is an ordinary caption and does get one.
TEST_F(InstallerTest, EnglishRunUnpacksTheEnglishEntriesAndMakesTheGroup) {
  WriteLog(InstallLogText("Orbelin Tools", "D:\\ORB\\TOOLS\\", "Orbelin",
                          {{"A.EXE", "Tool A", "e"},
                           {"DOC\\README.TXT", "NEIN!", "e"},
                           {"B.EXE", "Werkzeug B", "d"},
                           {"C.EXE", "nein!", "e"}}));
  // The archive has another order than the log and also holds B.EXE, which this language leaves
  // out.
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

  // The recorder needs the bar's window, so it is made after the forms and before the run that
  // moves the bar.
  BarRecorder bar(StatusForm->ProgressBar2->Handle());
  GoOn("S:\\", InstForm->Edit2->Text(), 1);
  // B.EXE does not count towards the whole: three kept files give 33, 66 and 100.
  EXPECT_EQ(bar.positions, (std::vector<int>{33, 66, 100}));

  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "The installation was finished.");
  EXPECT_EQ(user->MessageBoxes()[0].caption, "Program installed");
  // 40h is the information icon with a single OK button.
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
  // The lengths differ clearly, so the width of the drawn name tells which file the dialog is
  // showing.
  const std::vector<std::string> names = {"A", "BBBBBBBB", "CCCCCCCCCCCCCCCC", "DDD"};
  std::vector<LogLine> entries;
  std::vector<w9x::unrar::testing::RarItem> items;
  for (const std::string& name : names) {
    // NEIN! keeps the Program Manager items out of this run.
    entries.push_back({name, "NEIN!", "e"});
    items.push_back(StoredFile(name, name));
  }
  WriteLog(InstallLogText("Orbelin Tools", "D:\\ORB\\", "Orbelin", entries));
  WriteArchive(items);
  Start();
  ChooseLanguage(true);
  BarRecorder bar(StatusForm->ProgressBar2->Handle());
  std::vector<ProgressSeen> seen;
  // This runs just before the bar moves, when the screen still shows the file before. The first
  // call has no earlier file and is skipped, so four files give three looks, and look i belongs to
  // file i.
  bar.beforeEachPosition = [&] {
    if (!bar.positions.empty()) seen.push_back(SeeProgressDialog());
  };
  GoOn("S:\\", "D:\\ORB", 1);
  ASSERT_EQ(seen.size(), names.size() - 1);
  // With four files the bar should stand at 25, 50 and 75 at the three looks. The tolerances leave
  // room for the drawing, since ink and bar are measured on the picture.
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(seen[i].presentedAll);
    EXPECT_NEAR(seen[i].progress.nameInk, NameWidth(names[i]), 3);
    EXPECT_NEAR(seen[i].progress.barPercent, bar.positions[i], 6);
  }
  EXPECT_EQ(ReadBytes(Dest() / "ORB" / "CCCCCCCCCCCCCCCC"), "CCCCCCCCCCCCCCCC");
}

// German takes every entry whose marker is not exactly e, so the empty marker and the capital E
// are kept with d. That makes three files, of which D.EXE is absent from the archive.
TEST_F(InstallerTest, GermanKeepsEveryOtherMarkerAndReportsAMissingFileInEnglish) {
  WriteLog(InstallLogText("Prog", "D:\\", "Gruppe",
                          {{"A.EXE", "A", "e"}, {"B.EXE", "B", "d"}, {"C.EXE", "C", ""}, {"D.EXE", "D", "E"}}));
  WriteArchive({StoredFile("B.EXE", "b"), StoredFile("C.EXE", "c")});
  Start();
  ChooseLanguage(false);
  EXPECT_EQ(ChangeableTexts(), kGermanTexts);
  EXPECT_EQ(FixedTexts(), kFixedTexts);

  // One answer is for the missing file, one for the closing message.
  GoOn("S:", "D:\\", 2);

  ASSERT_EQ(user->MessageBoxes().size(), 2u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "Can't find file in archive!");
  EXPECT_FALSE(user->MessageBoxes()[0].hasCaption);
  // The error box differs from the closing one: it is given no caption and adds the task-modal
  // flag, 2000h, to the information icon.
  EXPECT_EQ(user->MessageBoxes()[0].flags, 0x2040u);
  // The literal is split because e is a hexadecimal digit: written in one piece, it would be read
  // as part of the escape before it.
  EXPECT_EQ(user->MessageBoxes()[1].text, "Die Installation wurde abgeschlo\xDF" "en.");
  EXPECT_EQ(user->MessageBoxes()[1].caption, "Programm installiert");
  EXPECT_EQ(InstForm->Edit2->Text(), "D:");
  EXPECT_EQ(ReadBytes(Dest() / "B.EXE"), "b");
  EXPECT_EQ(ReadBytes(Dest() / "C.EXE"), "c");
  EXPECT_FALSE(fs::exists(Dest() / "A.EXE"));
  // A missing file still counts as done, so the bar reaches the end.
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 100);
  // D.EXE did not come out of the archive: no item starts a missing program.
  EXPECT_EQ(CommandsOnceClosed(),
            (Texts{"[CreateGroup(\"Gruppe\")]", "[AddItem(\"D:\\B.EXE\",B)]", "[AddItem(\"D:\\C.EXE\",C)]"}));
}

// Without an archive each kept file brings its own message, so two files and the closing message
// make three boxes.
TEST_F(InstallerTest, MissingArchiveIsReportedForEachFileAndTheGroupIsMadeAllTheSame) {
  WriteLog(InstallLogText("Prog", "D:\\P", "G", {{"A.EXE", "A", "e"}, {"B.EXE", "NEIN!", "e"}}));
  Start();
  ChooseLanguage(true);
  GoOn("S:\\", "D:\\P", 3);

  ASSERT_EQ(user->MessageBoxes().size(), 3u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "Can't open archive!");
  EXPECT_EQ(user->MessageBoxes()[1].text, "Can't open archive!");
  EXPECT_EQ(user->MessageBoxes()[2].text, "The installation was finished.");
  // A file whose archive cannot be opened is not counted, so the bar never leaves 0. The
  // destination folder and the group are made even so.
  EXPECT_EQ(StatusForm->ProgressBar2->Position(), 0);
  EXPECT_TRUE(fs::is_directory(Dest() / "P"));
  EXPECT_EQ(CommandsOnceClosed(), (Texts{"[CreateGroup(\"G\")]"}));
}

// The only entry is for German, so an English run has no file to unpack: the bar stays at 0 and
// the closing message is the only box.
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

TEST_F(InstallerTest, ADestinationAtADriveRootMeansThatRoot) {
  // The package lies in S:\PKG, the current folder; "S:" alone would name that folder.
  fs::create_directories(Package() / "PKG");
  ASSERT_TRUE(w9x::unrar::testing::WriteBytes(
      Package() / "PKG" / "Install.log", InstallLogText("Prog", "S:\\", "G", {{"A.EXE", "A", "e"}})));
  ASSERT_TRUE(w9x::unrar::testing::WriteBytes(
      Package() / "PKG" / "data1.rar", w9x::unrar::testing::WriteRar(w9x::unrar::testing::RarFormat::Rar4, {StoredFile("A.EXE", "a")})));
  // The log is read from the current folder, so this has to come before the language is chosen.
  ASSERT_EQ(w9x::rtl::ChangeCurrentDir("S:\\PKG"), 0);
  Start();
  ChooseLanguage(true);
  // The destination is left as the log gave it, S:\. The run takes the backslash off the field,
  // and the file must still land in the root and not in PKG.
  GoOn("S:\\PKG", InstForm->Edit2->Text(), 1);
  EXPECT_EQ(ReadBytes(Package() / "A.EXE"), "a");
  EXPECT_FALSE(fs::exists(Package() / "PKG" / "A.EXE"));
  EXPECT_EQ(CommandsOnceClosed(), (Texts{"[CreateGroup(\"G\")]", "[AddItem(\"S:\\A.EXE\",A)]"}));
}

TEST_F(InstallerTest, AFolderNameFromTheLogIsTakenAsItIsSpelt) {
  // 8Ah is not in code page 850: typed, it would become an S; read from the log, it names
  // the folder it names.
  WriteLog(InstallLogText("Prog", "D:\\\x8AX", "G", {{"A.EXE", "A", "e"}}));
  WriteArchive({StoredFile("A.EXE", "a")});
  Start();
  ChooseLanguage(true);
  EXPECT_EQ(InstForm->Edit2->Text(), "D:\\\x8AX");
  GoOn("S:", InstForm->Edit2->Text(), 1);
  // 8Ah is an S with caron in code page 1252; on the host's disk the same letter is the two UTF-8
  // bytes C5h A0h.
  EXPECT_EQ(ReadBytes(Dest() / "\xC5\xA0X" / "A.EXE"), "a");
  EXPECT_FALSE(fs::exists(Dest() / "SX"));
  EXPECT_EQ(CommandsOnceClosed(), (Texts{"[CreateGroup(\"G\")]", "[AddItem(\"D:\\\x8AX\\A.EXE\",A)]"}));
}

// Quotes, square brackets and parentheses could end a command early or begin another, so a group
// or caption that holds one is refused whole. Without the group its items are not sent either. The
// files are unpacked in every row.
TEST_F(InstallerTest, NamesAndCaptionsThatWouldChangeACommandAreNotSent) {
  struct Row {
    std::string group, caption;
    Texts commands;  // what the Program Manager gets
  } rows[] = {
      {"Audit\")][DeleteGroup(\"Victim Group", "A", {}},  // the group, and so its items
      {"G[1]", "A", {}},
      {"G", "X)][DeleteGroup(\"Victim Group\")][AddItem(\"D:\\P\\A.EXE\",A", {"[CreateGroup(\"G\")]"}},
      {"G", "A (Setup)", {"[CreateGroup(\"G\")]"}},
      {"G", "A \"x\"", {"[CreateGroup(\"G\")]"}},
      {"G", "A]", {"[CreateGroup(\"G\")]"}},
      {"G", "A", {"[CreateGroup(\"G\")]", "[AddItem(\"D:\\P\\A.EXE\",A)]"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.group + " / " + r.caption);
    // Each row needs a prefix, a user and a Program Manager of its own. The framework has already
    // called SetUp once and calls TearDown at the end, so inside the loop TearDown comes first.
    TearDown();
    SetUp();
    WriteLog(InstallLogText("Prog", "D:\\P", r.group, {{"A.EXE", r.caption, "e"}}));
    WriteArchive({StoredFile("A.EXE", "a")});
    Start();
    ChooseLanguage(true);
    ::testing::internal::CaptureStderr();
    GoOn("S:", "D:\\P", 1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadBytes(Dest() / "P" / "A.EXE"), "a");
    EXPECT_EQ(CommandsOnceClosed(), r.commands);
    // Only the last row sends both commands. The others send fewer than two and must say so on
    // stderr, and the last must not.
    EXPECT_EQ(errors.find("not sent") != std::string::npos, r.commands.size() < 2) << errors;
  }
}

// A pipe without a writer would block a plain open, a directory has no bytes to read, and the
// device behind the link never ends. Each must be turned down as an archive that cannot be opened.
TEST_F(InstallerTest, AnArchiveThatIsNoFileCannotBeOpenedAndGetsNoItems) {
  const std::function<void(const fs::path&)> makers[] = {
      [](const fs::path& a) { ASSERT_EQ(::mkfifo(a.c_str(), 0600), 0); },  // nobody writes: an open would wait
      [](const fs::path& a) { fs::create_directory(a); },
      [](const fs::path& a) { fs::create_symlink("/dev/zero", a); },
  };
  for (const auto& make : makers) {
    TearDown();
    SetUp();
    make(Package() / "data1.rar");
    WriteLog(InstallLogText("Prog", "D:\\P", "G", {{"A.EXE", "A", "e"}, {"B.EXE", "B", "e"}}));
    Start();
    ChooseLanguage(true);
    // Two files with one error each, and the closing message.
    GoOn("S:", "D:\\P", 3);
    ASSERT_EQ(user->MessageBoxes().size(), 3u);
    EXPECT_EQ(user->MessageBoxes()[0].text, "Can't open archive!");
    EXPECT_EQ(user->MessageBoxes()[1].text, "Can't open archive!");
    EXPECT_EQ(user->MessageBoxes()[2].text, "The installation was finished.");
    EXPECT_EQ(CommandsOnceClosed(), (Texts{"[CreateGroup(\"G\")]"}));
  }
}

// The damaged file brings two messages and C.EXE, which is not in the archive, brings one; with
// the closing message that makes four.
TEST_F(InstallerTest, AFileThatFailsLeavesNoFolderForItAndGetsNoItem) {
  w9x::unrar::testing::RarItem bad = StoredFile("SUB\\DEEP\\A.EXE", "a");
  bad.badDataCrc = true;
  // OLD is there before the run and has to survive it, whereas SUB and DEEP would be new and must
  // not stay behind for a file that failed.
  fs::create_directories(Dest() / "P" / "OLD");
  WriteLog(InstallLogText("Prog", "D:\\P", "G",
                          {{"SUB\\DEEP\\A.EXE", "A", "e"}, {"OLD\\B.EXE", "B", "e"}, {"C.EXE", "C", "e"}}));
  WriteArchive({bad, StoredFile("OLD\\B.EXE", "b")});
  Start();
  ChooseLanguage(true);
  GoOn("S:", "D:\\P", 4);
  ASSERT_EQ(user->MessageBoxes().size(), 4u);
  EXPECT_EQ(user->MessageBoxes()[0].text, "Can't extract file!");
  EXPECT_EQ(user->MessageBoxes()[1].text, "Can't find file in archive!");
  EXPECT_EQ(user->MessageBoxes()[2].text, "Can't find file in archive!");
  EXPECT_FALSE(fs::exists(Dest() / "P" / "SUB"));
  EXPECT_EQ(ReadBytes(Dest() / "P" / "OLD" / "B.EXE"), "b");
  EXPECT_FALSE(fs::exists(Dest() / "P" / "C.EXE"));
  EXPECT_EQ(CommandsOnceClosed(), (Texts{"[CreateGroup(\"G\")]", "[AddItem(\"D:\\P\\OLD\\B.EXE\",B)]"}));
}

TEST_F(InstallerTest, AnUnreachableProgramManagerChangesNothingElse) {
  // The fake goes before the forms are made, because the dialog connects as it is created; the
  // conversation then finds nobody to answer.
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

// With both fields empty the archive is still found, but there is no destination to write to. That
// costs two messages for the one file, and the closing message is the third.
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
  // A path built from an empty folder could end up in the current drive's root, which is also
  // where the package lies.
  EXPECT_FALSE(fs::exists(Package() / "A.EXE"));
  EXPECT_TRUE(user->QuitPosted());
}

// Every dialog in both languages, the quit question, an archive error and the closing
// message as the user sees them: the 8-point texts keep a blank column between letters that
// the face sets apart.
TEST_F(InstallerTest, EightPointLettersStayApartInEveryWindowAndMessage) {
  w9x::testing::DrawnTexts drawn;
  for (bool english : {true, false}) {
    // The old user goes before the application is reset and the new one is made, so that two never
    // exist together.
    user.reset();
    w9x::vcl::ResetApplication();
    user = std::make_unique<w9x::testing::VirtualUser>();
    WriteLog(InstallLogText("Orbelin Tools", "D:\\ORB", "Orbelin", {{"A.EXE", "A", "e"}, {"B.EXE", "B", "d"}}));
    WriteArchive({StoredFile("B.EXE", "b")});
    Start();
    ChooseLanguage(english);
    user->Click(InstForm->DurchsBtn->Handle());
    EXPECT_TRUE(ZielForm->Visible());
    user->Click(ZielForm->AbortBtn->Handle());
    // Cancel answers the quit question, so the install dialog stays and the run below can follow.
    user->AnswerNextMessageBox(IDCANCEL);
    user->Click(InstForm->AbortBtn->Handle());
    // The archive holds only B.EXE. English wants A.EXE and so gets an error box before the
    // closing one, while German finds its file and gets the closing one alone.
    GoOn("S:\\", "D:\\ORB", english ? 2 : 1);
    // The quit question comes on top: 3 boxes in English, 2 in German.
    EXPECT_EQ(user->MessageBoxes().size(), english ? 3u : 2u);
  }
  // Eight points at 96 dots to the inch are 8 * 96 / 72, rounded to 11; the minus sign is how
  // Windows marks a character height without internal leading.
  drawn.ExpectLettersApart(-11, {w9x::installer::OwnFolder()});
}

TEST_F(InstallerTest, DefectiveLogShowsTheBilingualMessageAndEnds) {
  for (bool english : {true, false}) {
    // Only the first header line is there, so reading stops before any name, folder or count.
    WriteLog("Orbelin (De)Install 2.0 - Install.log\r\n");
    // One virtual user at a time: each hooks the message boxes in turn.
    user.reset();
    w9x::vcl::ResetApplication();
    user = std::make_unique<w9x::testing::VirtualUser>();
    Start();
    // The answer is queued first because the box comes up inside the click that chooses the
    // language.
    user->AnswerNextMessageBox(IDOK);
    ChooseLanguage(english);
    ASSERT_EQ(user->MessageBoxes().size(), 1u);
    EXPECT_EQ(user->MessageBoxes()[0].text,
              "The file Install.log is defective! The installation can't be continued!\r"
              "Die Datei Install.log ist defekt! Die Installation mu\xDF abgebrochen werden!");
    EXPECT_EQ(user->MessageBoxes()[0].caption, "Installation can't be continued");
    EXPECT_EQ(user->MessageBoxes()[0].flags, 0x40u);
    EXPECT_TRUE(user->QuitPosted());
    // Nothing from a defective log may reach the install dialog: both fields stay empty and the
    // label keeps its starting text.
    EXPECT_EQ(InstForm->Edit1->Text(), "");
    EXPECT_EQ(InstForm->Edit2->Text(), "");
    EXPECT_EQ(InstForm->Label2->Caption(), "Name");
  }
}

// The Cancel button asks in the chosen language, the close box in English even after German was
// chosen. Answering Cancel keeps the dialog and its fields; only the third question, answered with
// OK, ends the program.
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
  // 41h is the information icon, 40h, with the buttons OK and Cancel, 1.
  EXPECT_EQ(user->MessageBoxes()[0].flags, 0x41u);
  // Boxes 1 and 2 both come from the close box.
  for (int i : {1, 2}) {
    EXPECT_EQ(user->MessageBoxes()[i].text, "You quit the Installation!");
    EXPECT_EQ(user->MessageBoxes()[i].caption, "Quit Installation");
  }
  EXPECT_TRUE(user->QuitPosted());
}

// The other half of the pair: after English is chosen the button's question is the English one,
// and OK ends the program at the first asking.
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
    // The picture is taken right after the first showing, with nothing in between that would make
    // the buttons paint again. Counting pixels leaves open where exactly the letters fall.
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

// The package folder on S: is the current folder here and gets three subfolders to browse, while
// the log names a folder on D:. The two can thus be told apart in the destination field.
class BrowseTest : public InstallerTest {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    // The folders are made before the forms, so they are already there when the folder list is
    // filled.
    fs::create_directories(Package() / "ALPHA");
    fs::create_directories(Package() / "BETA");
    fs::create_directories(Package() / "\xC5\xA0X");  // 8Ah, which code page 850 lacks
    WriteLog(InstallLogText("Prog", "D:\\FROMLOG", "G", {}));
    Start();
    ChooseLanguage(true);
  }
  // Only one of the two dialogs is visible at a time: the install dialog hides while the folder is
  // being chosen.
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
    // A function that returns a value cannot use ASSERT_GE, so a path that is not listed is
    // reported here and the code goes on with index -1.
    EXPECT_GE(index, 0) << path;
    const TRect r = list->ItemRect(index);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

// A single click only highlights ALPHA without opening it, so OK still delivers S:\.
TEST_F(BrowseTest, OkTakesTheOpenFolderNotTheHighlightedOne) {
  Browse();
  user->Click(ZielForm->DirectoryListBox1->Handle(), EntryPoint("S:\\ALPHA"));
  user->Click(ZielForm->OkBtn->Handle());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_FALSE(ZielForm->Visible());
  // The process's current folder at start-up, not the log's destination.
  EXPECT_EQ(InstForm->Edit2->Text(), "S:\\");
}

// Opening a folder also changes the current folder of the process. Cancel leaves the destination
// field alone but does not undo that change.
TEST_F(BrowseTest, DoubleClickOpensCancelKeepsTheFieldAndTheListStaysThere) {
  Browse();
  user->DoubleClick(ZielForm->DirectoryListBox1->Handle(), EntryPoint("S:\\BETA"));
  EXPECT_EQ(ZielForm->DirectoryListBox1->Directory(), "S:\\BETA");
  EXPECT_EQ(GetCurrentDir(), "S:\\BETA");
  user->Click(ZielForm->AbortBtn->Handle());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_EQ(InstForm->Edit2->Text(), "D:\\FROMLOG");

  // The second visit starts in BETA, where the first one left the list, so OK takes it without
  // another click.
  Browse();
  user->Click(ZielForm->OkBtn->Handle());
  EXPECT_EQ(InstForm->Edit2->Text(), "S:\\BETA");
}

TEST_F(BrowseTest, EachDialogOpensWithTheFocusOnItsFirstControlAndReturnInTheListIsOk) {
  EXPECT_EQ(GetFocus(), InstForm->GoOnBtn->Handle());
  Browse();
  EXPECT_EQ(GetFocus(), ZielForm->OkBtn->Handle());
  // ALPHA is opened first and the root then only highlighted, which gives the list the focus.
  // Return must deliver the open folder, S:\ALPHA, and not the highlighted one.
  user->DoubleClick(ZielForm->DirectoryListBox1->Handle(), EntryPoint("S:\\ALPHA"));
  user->Click(ZielForm->DirectoryListBox1->Handle(), EntryPoint("S:\\"));
  ASSERT_EQ(GetFocus(), ZielForm->DirectoryListBox1->Handle());
  user->PressKey(VK_RETURN);
  EXPECT_FALSE(ZielForm->Visible());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_EQ(InstForm->Edit2->Text(), "S:\\ALPHA");
}

// The name comes from the list and not from the keyboard, so its 8Ah must reach the field
// unchanged although code page 850 has no such letter.
TEST_F(BrowseTest, AChosenFolderIsTakenAsItIsSpelt) {
  Browse();
  user->DoubleClick(ZielForm->DirectoryListBox1->Handle(), EntryPoint("S:\\\x8AX"));
  user->Click(ZielForm->OkBtn->Handle());
  EXPECT_EQ(InstForm->Edit2->Text(), "S:\\\x8AX");
}

// Unlike the close box of the language dialog, this one must not end the program, and the field
// keeps the folder from the log.
TEST_F(BrowseTest, CloseBoxGoesBackToTheInstallDialog) {
  Browse();
  CloseBox(ZielForm->Handle());
  EXPECT_FALSE(ZielForm->Visible());
  EXPECT_TRUE(InstForm->Visible());
  EXPECT_EQ(InstForm->Edit2->Text(), "D:\\FROMLOG");
  EXPECT_FALSE(user->QuitPosted());
}

TEST_F(BrowseTest, TheDriveListOpensWithEveryDriveInSightAndNoScrollBar) {
  Browse();
  TDriveComboBox* drives = ZielForm->DriveComboBox1;
  user->Click(drives->Handle());
  ASSERT_TRUE(drives->DroppedDown());
  RECT field{};
  GetWindowRect(drives->Handle(), &field);
  // The list drops down directly below the field, so a point five pixels in and five below its
  // edge should lie on it. The next line makes sure it is not the drive box itself that was hit.
  HWND list = WindowFromPoint(POINT{field.left + 5, field.bottom + 5});
  ASSERT_NE(list, drives->Handle());
  RECT window{};
  RECT client{};
  GetWindowRect(list, &window);
  GetClientRect(list, &client);
  const int count = drives->Items()->Count();
  // The height check below holds only while the list has room for all drives, so the number is
  // pinned down first.
  ASSERT_GE(count, 2);
  ASSERT_LE(count, 8);
  // The inside is exactly as high as its entries together: lower would hide a drive, higher would
  // leave an empty strip.
  EXPECT_EQ(client.bottom, count * static_cast<int>(SendMessageA(drives->Handle(), CB_GETITEMHEIGHT, 0, 0)));
  // The 2 is one pixel of border on either side; a vertical scroll bar would take more from the
  // width.
  EXPECT_EQ(client.right, window.right - window.left - 2) << "no scroll bar beside the drives";
  drives->SetDroppedDown(false);
}

TEST_F(BrowseTest, AnEmptyDisketteDriveShowsTheErrorBoxAndTheListStays) {
  Browse();
  // A: comes first in the drive list, and the prefix holds no diskette for it.
  ZielForm->DriveComboBox1->SetFocus();
  // The box appears while the key is being handled, so the answer has to be ready beforehand.
  user->AnswerNextMessageBox(IDOK);
  user->PressKey(VK_HOME);
  EXPECT_EQ(ZielForm->DriveComboBox1->Drive(), 'A');
  ASSERT_EQ(user->MessageBoxes().size(), 1u);
  EXPECT_EQ(user->MessageBoxes()[0].caption, Application->Title());
  EXPECT_EQ(ZielForm->DirectoryListBox1->Directory(), "S:\\");
  EXPECT_TRUE(ZielForm->Visible());
}

}  // namespace
