// The folder list and the drive list on a temporary prefix.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rtl/CurrentDir.h"
#include "testing/forms/FormTest.h"
#include "vcl/FileCtrl.h"
#include "win32/Platform.h"

namespace {

namespace fs = std::filesystem;
using w9x::testing::RegisterDescription;
using w9x::testing::SingleFormTest;

class TBrowseTestForm : public TForm {
  W9X_CLASS(TBrowseTestForm, TForm)
  explicit TBrowseTestForm(TComponent* owner) : TForm(owner) {}
  TDirectoryListBox* DirectoryListBox1 = nullptr;
  TDriveComboBox* DriveComboBox1 = nullptr;
  // Choosing a drive in the combo box reaches the folder list only through this handler. If the
  // drive cannot be read, the error leaves the handler and the application reports it.
  void DriveComboBox1Change(TObject*) { DirectoryListBox1->SetDrive(DriveComboBox1->Drive()); }
  static void Publish(w9x::vcl::Published<TBrowseTestForm>& p) {
    p.Field("DirectoryListBox1", &TBrowseTestForm::DirectoryListBox1);
    p.Field("DriveComboBox1", &TBrowseTestForm::DriveComboBox1);
    p.Method("DriveComboBox1Change", &TBrowseTestForm::DriveComboBox1Change);
  }
};
W9X_IMPLEMENT_CLASS(TBrowseTestForm)

class FileCtrlTest : public SingleFormTest<TBrowseTestForm> {
 protected:
  void SetUp() override {
    SingleFormTest::SetUp();
    RegisterDescription(R"(object BrowseTestForm: TBrowseTestForm
  Caption = 'Zielverzeichnis w'#228'hlen'
  ClientWidth = 272
  ClientHeight = 282
  object DirectoryListBox1: TDirectoryListBox
    Left = 8
    Top = 8
    Width = 257
    Height = 201
    ItemHeight = 16
    TabOrder = 2
  end
  object DriveComboBox1: TDriveComboBox
    Left = 120
    Top = 216
    Width = 145
    Height = 19
    TabOrder = 3
    OnChange = DriveComboBox1Change
  end
end
)");
    // The folders, the drive mapping and the current folder have to be in place before ShowForm,
    // because the list takes its starting folder from the current one: nothing in the description
    // names it.
    const fs::path work = prefix->Work();
    // The mixed case tests the sorting: in plain byte order Beta would come before alpha.
    for (const char* dir : {"PACK/alpha/sub", "PACK/Beta", "PACK/gamma"}) fs::create_directories(work / dir);
    prefix->MapDrive('d', work);
    ASSERT_EQ(w9x::rtl::ChangeCurrentDir("D:\\PACK"), 0);
    ShowForm();
  }

  std::vector<std::string> Items() const {
    std::vector<std::string> texts;
    for (int i = 0; i < form->DirectoryListBox1->Items()->Count(); ++i)
      texts.push_back(form->DirectoryListBox1->Items()->Strings(i));
    return texts;
  }
  void DoubleClickItem(int index) {
    // The click lands halfway down the row, so a row from 32 to 48 is hit at y 40, away from its
    // neighbours. The index counts all rows, those of the path included.
    const TRect r = form->DirectoryListBox1->ItemRect(index);
    user.DoubleClick(form->DirectoryListBox1->Handle(), POINT{r.left + 40, (r.top + r.bottom) / 2});
  }
};

TEST_F(FileCtrlTest, TheTreeShowsThePathAndTheSortedSubfolders) {
  EXPECT_EQ(form->DirectoryListBox1->Directory(), "D:\\PACK");
  // The root comes first, then each folder of the path, then the subfolders of the open one. The
  // folder sub inside alpha is not listed, since alpha is not open.
  EXPECT_EQ(Items(), (std::vector<std::string>{"D:\\", "PACK", "alpha", "Beta", "gamma"}));
  // The selection stands on the open folder, PACK, not on the root.
  EXPECT_EQ(form->DirectoryListBox1->ItemIndex(), 1);
  EXPECT_EQ(form->DirectoryListBox1->GetItemPath(3), "D:\\PACK\\Beta");
  EXPECT_EQ(form->DriveComboBox1->Drive(), 'D');
  EXPECT_EQ(form->DriveComboBox1->Items()->Strings(form->DriveComboBox1->ItemIndex()), "d:");
}

TEST_F(FileCtrlTest, ADoubleClickOpensTheFolderAndMakesItCurrent) {
  DoubleClickItem(2);
  EXPECT_EQ(form->DirectoryListBox1->Directory(), "D:\\PACK\\alpha");
  EXPECT_EQ(GetCurrentDir(), "D:\\PACK\\alpha");
  // Beta and gamma are gone: below the path only the open folder's own subfolders are listed.
  EXPECT_EQ(Items(), (std::vector<std::string>{"D:\\", "PACK", "alpha", "sub"}));
  DoubleClickItem(0);
  EXPECT_EQ(form->DirectoryListBox1->Directory(), "D:\\");
  EXPECT_EQ(Items(), (std::vector<std::string>{"D:\\", "PACK"}));
  EXPECT_EQ(GetCurrentDir(), "D:\\");
}

TEST_F(FileCtrlTest, AnUnreadableDriveShowsTheErrorBoxAndTheListKeepsItsFolder) {
  // The answer is queued first, because the box holds up ProcessMessages until somebody closes it.
  user.AnswerNextMessageBox(IDOK);
  form->DriveComboBox1->SetFocus();
  Application->ProcessMessages();
  // Home chooses the first drive, the empty diskette drive A:, through the program's loop.
  for (bool down : {true, false}) {
    w9x::display::Event e;
    e.type = down ? w9x::display::EventType::KeyDown : w9x::display::EventType::KeyUp;
    e.vk = VK_HOME;
    w9x::win32::InjectInput(e);
  }
  Application->ProcessMessages();
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  EXPECT_EQ(user.MessageBoxes()[0].text, EInOutError(21).Message());
  EXPECT_EQ(user.MessageBoxes()[0].caption, Application->Title());
  // The two controls now differ: the combo box keeps the drive chosen, while the list and the
  // current folder stay where they were.
  EXPECT_EQ(form->DriveComboBox1->Drive(), 'A');
  EXPECT_EQ(form->DirectoryListBox1->Directory(), "D:\\PACK");
  EXPECT_EQ(GetCurrentDir(), "D:\\PACK");
  EXPECT_EQ(Items().size(), 5u);
}

TEST_F(FileCtrlTest, ChoosingAnotherDriveOpensItsCurrentFolder) {
  fs::create_directories(prefix->DriveC() / "TOOLS");
  // Each drive remembers its own current folder. Going to C:\TOOLS and then back to D:\PACK leaves
  // D: current and TOOLS remembered for C:, which is what the list has to open.
  ASSERT_EQ(w9x::rtl::ChangeCurrentDir("C:\\TOOLS"), 0);
  ASSERT_EQ(w9x::rtl::ChangeCurrentDir("D:\\PACK"), 0);
  // Setting the drive from code raises OnChange too, or the list would not follow.
  form->DriveComboBox1->SetDrive('c');
  EXPECT_EQ(form->DirectoryListBox1->Directory(), "C:\\TOOLS");
  EXPECT_EQ(GetCurrentDir(), "C:\\TOOLS");
}

}  // namespace
