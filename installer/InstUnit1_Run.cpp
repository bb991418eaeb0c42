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

#include <vector>

namespace {

using namespace w9x::installer;

const char kNoItem[] = "NEIN!";

// Carries unpacking progress into StatusForm, so that form must exist before the first extraction
// call.
class TStatusExtractView : public TExtractView {
 public:
  void ShowFileName(const std::string& fileName) override { StatusForm->Label4->SetCaption(fileName); }
  void ShowPosition(int percent) override { StatusForm->ProgressBar2->SetPosition(percent); }
  void ShowError(const char* text) override {
    Application->MessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  }
};

// Writes the shortened text back into the field, so later reads of Edit1 and Edit2 can add their
// own backslash without doubling it.
void CutTrailingBackslash(TEdit* field) { field->SetText(WithoutTrailingBackslash(field->Text())); }

}  // namespace

// Binds the view-taking overload to the status window; the view holds no state, so a fresh one per
// call is enough.
bool ExtractFromArchive(const std::string& SourceDir, const std::string& DestDir, const std::string& FileName) {
  TStatusExtractView view;
  return ExtractFromArchive(view, SourceDir, DestDir, FileName);
}

// Runs each step whatever the earlier ones gave: a failed file is reported and loses its menu
// item, but the remaining files, the closing message and the termination still follow.
void TInstForm::GoOnBtnClick(TObject* /*Sender*/) {
  CutTrailingBackslash(Edit1);
  CutTrailingBackslash(Edit2);
  Hide();
  StatusForm->Show();
  // The item commands name the folder as the field does; "C:\A.EXE" is at the root already.
  const std::string dest = FolderPath(Edit2->Text());
  CreateFolderChain(dest);

  // Progress is FilesDone * 100 / LogEntryCount, so a run must start from zero; with four entries
  // the bar then goes 25, 50, 75, 100.
  FilesDone = 0;
  const int count = LogEntryCount;
  // One flag per log entry, under the same index as LogEntries, carries the unpacking result to
  // the menu loop below.
  std::vector<bool> installed(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    installed[i] = ExtractFromArchive(Edit1->Text() + "\\", dest, LogEntries[i].FileName);
    DispatchStatusMessage();
  }

  StatusForm->DDEClient->OpenLink();
  // Items only for files that are there: the menu must never start a missing program.
  if (SendableName("group name", LogGroupName)) {
    // The group comes before its items; a refused group name skips them all.
    SendProgmanCommand(CreateGroupCommand(LogGroupName));
    for (int i = 0; i < count; ++i) {
      const TLogEntry& entry = LogEntries[i];
      // An entry without an item is still unpacked above; it is left out only here.
      if (!installed[i] || entry.ItemName == kNoItem) continue;
      if (SendableName("caption", entry.ItemName) && SendableCommandLine(Edit2->Text() + "\\" + entry.FileName))
        SendProgmanCommand(AddItemCommand(Edit2->Text(), entry.FileName, entry.ItemName));
    }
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
