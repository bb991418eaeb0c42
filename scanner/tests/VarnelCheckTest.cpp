// One check from the click on "Disk A" to the closing message, through the virtual user, on
// image files whose fault files make every road of the check happen. Each row names what the
// user answers and what the check must show: its messages, the ticks and highlight of the
// step list, the counter, the bar, and what the diskette holds afterwards (checked by
// fsck.fat and mdir where both FATs were written).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scanner/ScannerMessages.h"
#include "scanner/tests/DisketteImage.h"
#include "scanner/tests/VarnelApp.h"
#include "testing/LetterSpacing.h"
#include "testing/ScopedLocale.h"
#include "vwin32/Vwin32.h"

namespace {

using scanner_test::DisketteImage;
using w9x::testing::VirtualUser;

// An answer to a message box: a button; Esc pressed on it; or OK and then a click on Cancel
// of the status window, which the scan then lets through. Keys pressed on a box go to it
// first and what is left goes on to the status window, whose check then runs: Return
// pressed twice; OK and then Space on the status window's Cancel button. With
// kReturnTwiceOnCancel and kOkThenSpaceOnCancel the Cancel button has the focus from the
// start (as after Tab), otherwise the form's first control has it.
inline constexpr int kOkThenCancelTheScan = -1;
inline constexpr int kEscape = -2;
inline constexpr int kReturnTwice = -3;
inline constexpr int kReturnTwiceOnCancel = -4;
inline constexpr int kOkThenSpaceOnCancel = -5;

// kDriveB: the diskette is in drive B: and "Disk B" is clicked; every other setup uses A:.
// kLockHeld: another handle of this process holds the volume lock; kRecordLockHeld: another
// process holds an fcntl record lock on the image, as disk tools take one.
enum class Setup { kPlain, kDriveB, kLockHeld, kRecordLockHeld, kNoDevice };
enum class Disk { kUnchanged, kFormatted };

struct CheckRow {
  const char* name;
  int kilobytes;
  bool withFiles;
  std::string faults;
  Setup setup;
  std::vector<int> answers;
  std::vector<int> messages;
  int lastStep;
  const char* counter;
  int barMax;
  int barPosition;  // -1: some track before the last
  Disk disk;
  // (cylinder, head): every data cluster of these tracks is marked bad in both FATs, and no
  // other cluster is.
  std::vector<std::pair<int, int>> badTracks;
  // Bytes patched into the boot sector before the check, at their offsets.
  std::vector<std::pair<int, std::vector<std::uint8_t>>> bootPatches = {};
};
// A row by its name, as the cases are named and their failures print the parameter.
void PrintTo(const CheckRow& row, std::ostream* out) { *out << row.name; }

// The layout after the logical format, for the sizes the rows use.
struct Layout {
  int sectorsPerTrack, heads, sectorsPerFat, totalSectors;
  int Cluster(int cylinder, int head, int sector) const {
    return (cylinder * heads + head) * sectorsPerTrack + sector - 1 - 2 * sectorsPerFat - 13;
  }
  long DataSectors() const { return totalSectors - 1 - 2 * sectorsPerFat - 14; }
};
Layout LayoutOf(int kilobytes) { return kilobytes == 180 ? Layout{9, 1, 2, 360} : Layout{18, 2, 9, 2880}; }

std::string TrackZeroWithoutBootSector() {
  std::string rules;
  for (int lba = 1; lba < 18; ++lba) rules += "sector " + std::to_string(lba) + "\n";
  return rules;
}

const CheckRow kRows[] = {
    {"EmptyDiskette", 1440, false, "", Setup::kPlain, {IDOK}, {11}, 6, "0", 160, 159, Disk::kFormatted, {}},
    {"FilesKeptWhenTheQuestionIsCancelled", 1440, true, "", Setup::kPlain, {IDCANCEL}, {4}, 2, "0", 100, 0,
     Disk::kUnchanged, {}},
    {"FilesKeptWhenTheQuestionIsClosedWithEsc", 1440, true, "", Setup::kPlain, {kEscape}, {4}, 2, "0", 100, 0,
     Disk::kUnchanged, {}},
    {"FilesWipedWhenTheQuestionIsAnsweredOk", 1440, true, "", Setup::kPlain, {IDOK, IDOK}, {4, 11}, 6, "0", 160,
     159, Disk::kFormatted, {}},
    {"DriveB", 1440, true, "", Setup::kDriveB, {IDOK, IDOK}, {4, 11}, 6, "0", 160, 159, Disk::kFormatted, {}},
    {"UnreadableDataTrack", 1440, false, "track 40 1\n", Setup::kPlain, {IDOK}, {10}, 6, "9", 160, 159,
     Disk::kFormatted, {{40, 1}}},
    {"SingleSidedDisketteWithAnUnreadableTrack", 180, false, "track 20 0\n", Setup::kPlain, {IDOK}, {10}, 6, "4",
     40, 39, Disk::kFormatted, {{20, 0}}},
    {"UnreadableTrackZeroInTheSystemArea", 1440, false, TrackZeroWithoutBootSector(), Setup::kPlain, {IDOK}, {8},
     6, "9", 160, 159, Disk::kFormatted, {{0, 0}}},
    // The root directory lies on that track: what it holds is unknown, so the question comes.
    {"UnreadableTrackOverlappingTheSystemArea", 1440, false, "track 0 1\n", Setup::kPlain, {IDOK, IDOK}, {4, 8}, 6,
     "9", 160, 159, Disk::kFormatted, {{0, 1}}},
    {"CancelDuringTheScanAnsweredCancelGoesOn", 1440, true, "track 79 1\n", Setup::kPlain,
     {kOkThenCancelTheScan, IDCANCEL, IDOK}, {4, 7, 10}, 6, "9", 160, 159, Disk::kFormatted, {{79, 1}}},
    {"CancelDuringTheScanAnsweredWithEscGoesOn", 1440, true, "", Setup::kPlain,
     {kOkThenCancelTheScan, kEscape, IDOK}, {4, 7, 11}, 6, "0", 160, 159, Disk::kFormatted, {}},
    {"CancelDuringTheScanAnsweredOkEnds", 1440, true, "track 79 1\n", Setup::kPlain, {kOkThenCancelTheScan, IDOK},
     {4, 7}, 4, "0", 160, -1, Disk::kFormatted, {}},
    // Keys that reach the status window during the scan do nothing: the scan lets messages
    // through without the application's dialog keys. The Cancel button's own Space works.
    {"ReturnPressedTwiceOnTheQuestionLeavesTheScanAlone", 1440, true, "track 40 1\n", Setup::kPlain,
     {kReturnTwice, IDOK}, {4, 10}, 6, "9", 160, 159, Disk::kFormatted, {{40, 1}}},
    {"ReturnOnTheFocusedCancelButtonLeavesTheScanAlone", 1440, true, "track 40 1\n", Setup::kPlain,
     {kReturnTwiceOnCancel, IDOK}, {4, 10}, 6, "9", 160, 159, Disk::kFormatted, {{40, 1}}},
    {"SpaceOnTheCancelButtonDuringTheScan", 1440, true, "track 79 1\n", Setup::kPlain, {kOkThenSpaceOnCancel, IDOK},
     {4, 7}, 4, "0", 160, -1, Disk::kFormatted, {}},
    {"DisketteRemovedDuringTheScan", 1440, false, "removed-after-reads 40\n", Setup::kPlain, {IDOK}, {6}, 4, "0",
     160, -1, Disk::kFormatted, {}},
    // Gone after the scan's last read: the bad marks never reach the diskette, which keeps the
    // empty FAT of the logical format.
    {"FatCannotBeWrittenAtTheEnd", 1440, false, "track 40 1\nremoved-after-reads 164\n", Setup::kPlain, {IDOK},
     {9}, 6, "9", 160, 159, Disk::kFormatted, {}},
    // A root that cannot be searched whole may hold files: the question comes before the wipe.
    {"UnreadableRootSectorIsAskedAbout", 1440, true, "sector 32\n", Setup::kPlain, {IDCANCEL}, {4}, 2, "0", 100, 0,
     Disk::kUnchanged, {}},
    {"ParameterBlockWithoutFatsIsAskedAbout", 1440, false, "", Setup::kPlain, {IDCANCEL}, {4}, 2, "0", 100, 0,
     Disk::kUnchanged, {}, {{16, {0}}}},
    {"RootBeyondTheVolumeIsAskedAbout", 1440, false, "", Setup::kPlain, {IDCANCEL}, {4}, 2, "0", 100, 0,
     Disk::kUnchanged, {}, {{17, {0xF0, 0xFF}}}},
    {"WriteProtectedDiskette", 1440, false, "readonly\n", Setup::kPlain, {IDOK}, {5}, 3, "0", 100, 0,
     Disk::kUnchanged, {}},
    {"UnrecognisedFormat", 720, false, "", Setup::kPlain, {IDOK}, {3}, 1, "0", 100, 0, Disk::kUnchanged, {}},
    // Parameter blocks whose forced layout FAT12 cannot describe, or that claim more than the
    // diskette holds, are refused before anything is written.
    {"MoreClustersThanFat12Has", 2880, true, "", Setup::kPlain, {IDOK}, {3}, 1, "0", 100, 0, Disk::kUnchanged, {},
     {{13, {1}}, {22, {17, 0}}}},
    {"NoRoomForADataCluster", 160, false, "", Setup::kPlain, {IDOK}, {3}, 1, "0", 100, 0, Disk::kUnchanged, {},
     {{19, {8, 0}}}},
    {"VolumeLargerThanTheDiskette", 1440, true, "", Setup::kPlain, {IDOK}, {3}, 1, "0", 100, 0, Disk::kUnchanged, {},
     {{19, {0x10, 0x0E}}, {22, {12, 0}}}},
    {"LockRefused", 1440, false, "", Setup::kLockHeld, {IDOK}, {2}, 0, "0", 100, 0, Disk::kUnchanged, {}},
    {"LockRefusedWhileADiskToolHoldsARecordLock", 1440, true, "", Setup::kRecordLockHeld, {IDOK}, {2}, 0, "0", 100,
     0, Disk::kUnchanged, {}},
    {"NoVwin32Device", 1440, false, "", Setup::kNoDevice, {IDOK}, {1}, 0, "0", 100, 0, Disk::kUnchanged, {}},
};

// A second holder of drive A:'s lock, through a handle of its own.
class LockHolder {
 public:
  LockHolder() {
    handle_ = CreateFileA("\\\\.\\VWIN32", 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    DIOC_REGISTERS r{1, 0, 0x084A, 0x440D, 0, 0, 1};
    DWORD bytes = 0;
    locked_ = DeviceIoControl(handle_, VWIN32_DIOC_DOS_IOCTL, &r, sizeof r, &r, sizeof r, &bytes, nullptr) &&
              (r.reg_Flags & CARRY_FLAG) == 0;
  }
  ~LockHolder() { CloseHandle(handle_); }
  bool Locked() const { return locked_; }

 private:
  HANDLE handle_;
  bool locked_ = false;
};

// A classic fcntl write lock on the whole image, held by a child process until this ends.
class RecordLockHolder {
 public:
  explicit RecordLockHolder(const std::filesystem::path& image) {
    int said[2], hold[2];
    if (pipe(said) != 0 || pipe(hold) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(said[0]);
      close(hold[1]);
      const int fd = open(image.c_str(), O_RDWR);
      struct flock range {};
      range.l_type = F_WRLCK;
      range.l_whence = SEEK_SET;
      const char answer = fd >= 0 && fcntl(fd, F_SETLK, &range) == 0 ? '1' : '0';
      (void)!write(said[1], &answer, 1);
      char c;
      while (read(hold[0], &c, 1) > 0) {
      }
      _exit(0);
    }
    close(said[1]);
    close(hold[0]);
    release_ = hold[1];
    char answer = '0';
    locked_ = pid_ > 0 && read(said[0], &answer, 1) == 1 && answer == '1';
    close(said[0]);
  }
  ~RecordLockHolder() {
    if (release_ >= 0) close(release_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool Locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

long FreeBytes(const DisketteImage& disk) {
  const std::string out = scanner_test::Capture("mdir -i " + disk.Quoted() + " :: 2>&1");
  const auto end = out.find(" bytes free");
  if (end == std::string::npos) return -1;
  const auto start = out.rfind('\n', end) + 1;
  std::string digits;
  for (char c : out.substr(start, end - start)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits.empty() ? -1 : std::stol(digits);
}

class VarnelCheck : public ::testing::TestWithParam<CheckRow> {
 protected:
  void SetUp() override {
    for (const char* tool : {"mformat", "mcopy", "mdir", "fsck.fat"}) {
      if (!scanner_test::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed (dosfstools, mtools)";
    }
  }
  void TearDown() override { unsetenv("W9X_NO_VWIN32"); }
};

TEST_P(VarnelCheck, FromTheClickToTheClosingMessage) {
  const CheckRow& row = GetParam();
  const bool driveB = row.setup == Setup::kDriveB;
  DisketteImage disk(row.kilobytes, driveB ? 'b' : 'a');
  if (row.withFiles) {
    disk.AddFile("README.TXT", "A file the user keeps on this diskette.\r\n");
    disk.AddFile("DATA.BIN", std::string(3000, 'x'));
  }
  for (const auto& [offset, bytes] : row.bootPatches) disk.PatchBootSector(offset, bytes);
  disk.SetFaults(row.faults);
  const auto before = disk.Bytes();

  scanner_test::StartVarnel();
  VirtualUser user;
  for (int answer : row.answers) {
    if (answer == kOkThenCancelTheScan) {
      user.OnNextMessageBox([&user](HWND box, const w9x::testing::MessageBoxRecord&) {
        user.Click(GetDlgItem(box, IDOK));
        user.Click(StatusForm->BreakBtn->Handle());
      });
    } else if (answer == kEscape) {
      user.OnNextMessageBox([&user](HWND, const w9x::testing::MessageBoxRecord&) { user.PressKey(VK_ESCAPE); });
    } else if (answer == kReturnTwice || answer == kReturnTwiceOnCancel) {
      user.OnNextMessageBox([&user](HWND, const w9x::testing::MessageBoxRecord&) {
        user.PressKey(VK_RETURN);
        user.PressKey(VK_RETURN);
      });
    } else if (answer == kOkThenSpaceOnCancel) {
      user.OnNextMessageBox([&user](HWND box, const w9x::testing::MessageBoxRecord&) {
        user.Click(GetDlgItem(box, IDOK));
        user.PressKey(VK_SPACE);
      });
    } else {
      user.AnswerNextMessageBox(answer);
    }
  }
  std::optional<LockHolder> holder;
  if (row.setup == Setup::kLockHeld) {
    holder.emplace();
    ASSERT_TRUE(holder->Locked());
  }
  std::optional<RecordLockHolder> tool;
  if (row.setup == Setup::kRecordLockHeld) {
    tool.emplace(disk.Path());
    ASSERT_TRUE(tool->Locked());
  }
  if (row.setup == Setup::kNoDevice) setenv("W9X_NO_VWIN32", "1", 1);
  w9x::vwin32::ClearTrace();
  // Message boxes are no windows of the program's own: the status window is activated and
  // deactivated once per showing, however many of them the check shows.
  int activations = 0, deactivations = 0;
  StatusForm->OnActivate = [&activations, handler = StatusForm->OnActivate](TObject* sender) {
    ++activations;
    handler(sender);
  };
  StatusForm->OnDeactivate = [&deactivations, handler = StatusForm->OnDeactivate](TObject* sender) {
    ++deactivations;
    handler(sender);
  };

  for (int answer : row.answers) {
    if (answer == kReturnTwiceOnCancel || answer == kOkThenSpaceOnCancel) {
      scanner_test::WhenModal([] { StatusForm->BreakBtn->SetFocus(); });
    }
  }

  scanner_test::ClickSpeedButton(user, driveB ? scanner_test::kDiskBButton : scanner_test::kDiskAButton);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(deactivations, 1);

  ASSERT_EQ(user.MessageBoxes().size(), row.messages.size());
  for (std::size_t i = 0; i < row.messages.size(); ++i) {
    const TScannerMessage& expected = ScannerMessage(row.messages[i]);
    const auto& shown = user.MessageBoxes()[i];
    SCOPED_TRACE("message " + std::to_string(row.messages[i]));
    EXPECT_EQ(shown.text, expected.Text);
    EXPECT_EQ(shown.hasCaption, expected.Caption != nullptr);
    if (expected.Caption) {
      EXPECT_EQ(shown.caption, expected.Caption);
    }
    EXPECT_EQ(shown.flags, expected.Flags);
  }
  EXPECT_FALSE(StatusForm->Visible()) << "the status window closes after every check";

  for (int item = 0; item < kStepCount; ++item) {
    EXPECT_EQ(scanner_test::StepTicked(item), item <= row.lastStep) << "item " << item;
  }
  EXPECT_EQ(StatusForm->ExCheckListBox1->ItemIndex(), row.lastStep);
  EXPECT_EQ(StatusForm->ExLabel2->Caption(), row.counter);
  EXPECT_EQ(StatusForm->ProgressBar1->Max(), row.barMax);
  if (row.barPosition >= 0) {
    EXPECT_EQ(StatusForm->ProgressBar1->Position(), row.barPosition);
  } else {
    EXPECT_LT(StatusForm->ProgressBar1->Position(), row.barMax - 1);
  }

  // The device is opened once and closed once, except where it could not be opened at all;
  // a lock once taken is given back as the last request, whatever way the check ended.
  const auto& trace = w9x::vwin32::Trace();
  EXPECT_EQ(w9x::vwin32::CloseCount(), row.setup == Setup::kNoDevice ? 0 : 1);
  if (row.setup == Setup::kNoDevice) {
    EXPECT_TRUE(trace.empty());
  }
  if (row.setup == Setup::kLockHeld || row.setup == Setup::kRecordLockHeld) {
    for (const auto& t : trace) {
      EXPECT_NE(t.controlCode, VWIN32_DIOC_DOS_INT13) << "a disk access";
    }
  }
  if (row.setup == Setup::kPlain || driveB) {
    // The DOS drive number 1 for A:, 2 for B: in BL, lock level 0 in BH; the BIOS drive 0 or 1.
    const DWORD dosDrive = driveB ? 2 : 1;
    ASSERT_GE(trace.size(), 2u);
    for (const auto* volume : {&trace.front(), &trace.back()}) {
      EXPECT_EQ(volume->controlCode, VWIN32_DIOC_DOS_IOCTL);
      EXPECT_EQ(volume->in.reg_EAX, 0x440Du);
      EXPECT_EQ(volume->in.reg_EBX, dosDrive);
      EXPECT_EQ(volume->in.reg_EDX, 0u);
      EXPECT_EQ(volume->in.reg_Flags, 1u);
      EXPECT_EQ(volume->out.reg_Flags & CARRY_FLAG, 0u);
    }
    EXPECT_EQ(trace.front().in.reg_ECX, 0x084Au) << "the lock comes first";
    EXPECT_EQ(trace.back().in.reg_ECX, 0x086Au) << "the unlock comes last";
    for (const auto& t : trace) {
      if (t.controlCode == VWIN32_DIOC_DOS_INT13) {
        EXPECT_EQ(t.in.reg_EDX & 0xFF, dosDrive - 1) << "the BIOS drive";
      }
    }
  }

  if (row.disk == Disk::kUnchanged) {
    EXPECT_TRUE(disk.Bytes() == before) << "the diskette must be left as it was";
    return;
  }
  EXPECT_EQ(scanner_test::Run("fsck.fat -n " + disk.Quoted() + " >/dev/null 2>&1"), 0);
  const Layout layout = LayoutOf(row.kilobytes);
  long badClusters = 0;
  for (const auto& [cylinder, head] : row.badTracks) {
    for (int sector = 1; sector <= layout.sectorsPerTrack; ++sector) {
      const int cluster = layout.Cluster(cylinder, head, sector);
      if (cluster < 2) continue;  // the system area: nothing to mark
      ++badClusters;
      EXPECT_EQ(disk.FatEntry(0, cluster), 0x0FF7) << "cluster " << cluster;
      EXPECT_EQ(disk.FatEntry(1, cluster), 0x0FF7) << "cluster " << cluster;
    }
  }
  EXPECT_EQ(FreeBytes(disk), (layout.DataSectors() - badClusters) * 512);
}

INSTANTIATE_TEST_SUITE_P(Rows, VarnelCheck, ::testing::ValuesIn(kRows), ::testing::PrintToStringParamName());

class VarnelSystemTexts : public VarnelCheck {};

// The buttons of the question before wiping and the caption of the format message, which
// has none of its own, are the system's and speak the session's language beside the build's
// own texts, as they spoke the installed system's.
TEST_F(VarnelSystemTexts, FollowTheLocaleBesideTheBuildsOwnTexts) {
  struct Case {
    const char* lang;
    std::vector<std::string> buttons;
    const char* defaultCaption;
  };
  for (const Case& c : {Case{"de_DE.UTF-8", {"OK", "Abbrechen"}, "Fehler"},
                        Case{"en_US.UTF-8", {"OK", "Cancel"}, "Error"}}) {
    SCOPED_TRACE(c.lang);
    w9x::testing::ScopedLocale locale(nullptr, nullptr, c.lang);
    std::vector<std::string> buttons;
    {
      DisketteImage disk(1440);
      disk.AddFile("README.TXT", "kept\r\n");
      scanner_test::StartVarnel();
      VirtualUser user;
      user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
        for (int id : {IDOK, IDCANCEL}) {
          char text[32] = {};
          GetWindowTextA(GetDlgItem(box, id), text, sizeof text);
          buttons.emplace_back(text);
        }
        user.Click(GetDlgItem(box, IDCANCEL));
      });
      scanner_test::ClickSpeedButton(user, scanner_test::kDiskAButton);
      ASSERT_EQ(user.MessageBoxes().size(), 1u);
      EXPECT_EQ(user.MessageBoxes()[0].caption, ScannerMessage(4).Caption) << "the build's own caption";
      EXPECT_EQ(buttons, c.buttons);
    }
    DisketteImage unknown(720);
    scanner_test::StartVarnel();
    VirtualUser user;
    user.AnswerNextMessageBox(IDOK);
    scanner_test::ClickSpeedButton(user, scanner_test::kDiskAButton);
    ASSERT_EQ(user.MessageBoxes().size(), 1u);
    EXPECT_EQ(user.MessageBoxes()[0].text, ScannerMessage(3).Text);
    EXPECT_EQ(user.MessageBoxes()[0].caption, c.defaultCaption);
  }
}

class VarnelTexts : public VarnelCheck {};

// Every window of the build and all its messages, as the user sees them: the 8-point texts
// keep a blank column between letters that the face sets apart.
TEST_F(VarnelTexts, EightPointLettersStayApartInEveryWindowAndMessage) {
  w9x::testing::DrawnTexts drawn;
  DisketteImage disk(1440);
  disk.AddFile("README.TXT", "kept\r\n");
  scanner_test::StartVarnel();
  VirtualUser user;
  user.Pump();
  scanner_test::WhenModal([&] { user.Click(AboutBox->OkButton->Handle()); });
  scanner_test::ClickSpeedButton(user, scanner_test::kInfoButton);
  user.AnswerNextMessageBox(IDOK);
  user.AnswerNextMessageBox(IDOK);
  scanner_test::ClickSpeedButton(user, scanner_test::kDiskAButton);
  for (int n = 1; n <= kScannerMessageCount; ++n) {
    user.AnswerNextMessageBox(IDOK);
    ShowScannerMessage(n);
  }
  drawn.ExpectLettersApart(-11);
}

class VarnelSecondCheck : public VarnelCheck {};

// The window is reused: the next showing starts from "0" and unticked steps, whatever the
// last one left.
TEST_F(VarnelSecondCheck, StartsFromZeroAndUntickedSteps) {
  DisketteImage disk(1440);
  disk.SetFaults("track 40 1\n");
  scanner_test::StartVarnel();
  VirtualUser user;
  user.AnswerNextMessageBox(IDOK);
  scanner_test::ClickSpeedButton(user, scanner_test::kDiskAButton);
  ASSERT_EQ(StatusForm->ExLabel2->Caption(), "9");

  disk.AddFile("NEW.TXT", "written between two checks\r\n");
  disk.SetFaults("");
  bool fresh = false;
  user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
    fresh = StatusForm->ExLabel2->Caption() == "0" && !scanner_test::StepTicked(3) &&
            !scanner_test::StepTicked(6) && StatusForm->ProgressBar1->Position() == 0;
    user.Click(GetDlgItem(box, IDOK));
  });
  user.AnswerNextMessageBox(IDOK);
  scanner_test::ClickSpeedButton(user, scanner_test::kDiskAButton);
  EXPECT_TRUE(fresh);
  ASSERT_EQ(user.MessageBoxes().size(), 3u);
  EXPECT_EQ(user.MessageBoxes()[2].text, ScannerMessage(11).Text);
  EXPECT_EQ(StatusForm->ExLabel2->Caption(), "0");
}

// Cancel clicked after the window opened but before its tick: the check clears the flag
// before the scan, so the check runs to its end without the question.
TEST_F(VarnelSecondCheck, CancelBeforeTheScanHasNoEffect) {
  DisketteImage disk(1440);
  scanner_test::StartVarnel();
  VirtualUser user;
  scanner_test::WhenModal([&] { user.Click(StatusForm->BreakBtn->Handle()); });
  user.AnswerNextMessageBox(IDOK);
  scanner_test::ClickSpeedButton(user, scanner_test::kDiskAButton);
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  EXPECT_EQ(user.MessageBoxes()[0].text, ScannerMessage(11).Text);
  EXPECT_EQ(StatusForm->ProgressBar1->Position(), 159);
}

// The question comes after the read of the track in hand; going on keeps that read's result.
// The click on Cancel goes through with the first track's two messages, so the question
// comes at cylinder 0, head 1, which cannot be read here for its first data sector (the
// root directory before it still can, so that the question before the wipe comes).
TEST_F(VarnelSecondCheck, GoingOnAfterCancelCountsTheTrackJustRead) {
  DisketteImage disk(1440);
  disk.AddFile("README.TXT", "kept\r\n");
  disk.SetFaults("sector 33\n");
  scanner_test::StartVarnel();
  VirtualUser user;
  user.OnNextMessageBox([&user](HWND box, const w9x::testing::MessageBoxRecord&) {
    user.Click(GetDlgItem(box, IDOK));
    user.Click(StatusForm->BreakBtn->Handle());
  });
  int cylinder = -1, head = -1, status = -1;
  user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
    cylinder = CurCylinder;
    head = CurHead;
    status = LastStatus;
    user.Click(GetDlgItem(box, IDCANCEL));
  });
  user.AnswerNextMessageBox(IDOK);
  scanner_test::ClickSpeedButton(user, scanner_test::kDiskAButton);
  ASSERT_EQ(user.MessageBoxes().size(), 3u);
  EXPECT_EQ(user.MessageBoxes()[1].text, ScannerMessage(7).Text);
  EXPECT_EQ(user.MessageBoxes()[2].text, ScannerMessage(8).Text);
  ASSERT_EQ(cylinder, 0);
  ASSERT_EQ(head, 1);
  EXPECT_NE(status, 0);
  EXPECT_EQ(BadTracks[1][0], 1);
  EXPECT_EQ(BadTrackCount, 1);
  EXPECT_EQ(StatusForm->ExLabel2->Caption(), "9");
  EXPECT_EQ(disk.FatEntry(0, 2), 0x0FF7);
}

class VarnelStepsDuringACheck : public VarnelCheck {};

// A step is ticked and highlighted when the check reaches it: at the question before the
// wipe, steps 0 to 2 are ticked, step 2 is highlighted and nothing later is ticked yet.
TEST_F(VarnelStepsDuringACheck, TickedAndHighlightedWhenReached) {
  DisketteImage disk(1440);
  disk.AddFile("README.TXT", "kept\r\n");
  scanner_test::StartVarnel();
  VirtualUser user;
  std::vector<bool> ticks;
  int highlighted = -1;
  bool mainWindowEnabled = true;
  user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
    for (int item = 0; item < kStepCount; ++item) ticks.push_back(scanner_test::StepTicked(item));
    highlighted = StatusForm->ExCheckListBox1->ItemIndex();
    // The main window takes no click while a check runs: "Disk B" changes no drive.
    mainWindowEnabled = IsWindowEnabled(VarnelForm->Handle());
    scanner_test::ClickSpeedButton(user, scanner_test::kDiskBButton);
    user.Click(GetDlgItem(box, IDCANCEL));
  });
  scanner_test::ClickSpeedButton(user, scanner_test::kDiskAButton);
  EXPECT_EQ(ticks, (std::vector<bool>{true, true, true, false, false, false, false}));
  EXPECT_EQ(highlighted, 2);
  EXPECT_FALSE(mainWindowEnabled);
  EXPECT_EQ(DriveIndex, 0);
  EXPECT_EQ(user.MessageBoxes().size(), 1u);
}

}  // namespace
