// The installation behind Go on: folders, unpacking with progress, the program group,
// the final message.

#include "installer/InstUnit1.h"

#include "installer/InstUnit1_Extract.h"
#include "installer/InstallLog.h"
#include "installer/InstallPaths.h"
#include "installer/LangFUnit.h"
#include "installer/ProgmanCommands.h"
#include "installer/StatusUnit.h"
#include "vcl/ComCtrls.h"
#include "vcl/DdeMan.h"
#include "vcl/StdCtrls.h"

namespace {

using namespace w9x::installer;

// An entry with this item name is unpacked like the others but gets no icon in the program group.
const char kNoItem[] = "NEIN!";

class TStatusExtractView : public TExtractView {
 public:
  void ShowFileName(const std::string& fileName) override { StatusForm->Label4->SetCaption(fileName); }
  void ShowPosition(int percent) override { StatusForm->ProgressBar2->SetPosition(percent); }
  void ShowError(const char* text) override {
    Application->MessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  }
};

void CutTrailingBackslash(TEdit* field) { field->SetText(WithoutTrailingBackslash(field->Text())); }

}  // namespace

void ExtractFromArchive(const std::string& SourceDir, const std::string& DestDir, const std::string& FileName) {
  // The view holds no state of its own, since everything shown lives in the status form, so a new
  // one for each file loses nothing.
  TStatusExtractView view;
  ExtractFromArchive(view, SourceDir, DestDir, FileName);
}

void TInstForm::GoOnBtnClick(TObject* /*Sender*/) {
  // Both fields are trimmed before use because the loop below adds the backslash to the source
  // itself, and the destination must be passed without one.
  CutTrailingBackslash(Edit1);
  CutTrailingBackslash(Edit2);
  Hide();
  StatusForm->Show();
  CreateFolderChain(Edit2->Text());

  // Progress is FilesDone * 100 / LogEntryCount, so the counter must start at 0: with four entries
  // the first file gives 25.
  FilesDone = 0;
  const int count = LogEntryCount;
  for (int i = 0; i < count; ++i) {
    // A failed file is reported inside the call, which then returns normally, so the loop goes on
    // with the remaining files.
    ExtractFromArchive(Edit1->Text() + "\\", Edit2->Text(), LogEntries[i].FileName);
    // The loop doesn't return to the program's message loop until it is done, so the status window
    // gets its turn here between files.
    DispatchStatusMessage();
  }

  StatusForm->DDEClient->OpenLink();
  // The group comes before its items, because Program Manager adds an item to the active group.
  // Both need the link opened above.
  SendProgmanCommand(CreateGroupCommand(LogGroupName));
  for (int i = 0; i < count; ++i) {
    if (LogEntries[i].ItemName != kNoItem)
      SendProgmanCommand(AddItemCommand(Edit2->Text(), LogEntries[i].FileName, LogEntries[i].ItemName));
  }
  StatusForm->DDEClient->CloseLink();
  StatusForm->Hide();

  if (LangForm->EngCheck->Checked())
    Application->MessageBox("The installation was finished.", "Program installed", MB_OK | MB_ICONINFORMATION);
  else
    Application->MessageBox("Die Installation wurde abgeschlo\xDF" "en.", "Programm installiert",
                            MB_OK | MB_ICONINFORMATION);
  Application->Terminate();
}
