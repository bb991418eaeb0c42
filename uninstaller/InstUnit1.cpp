#include "uninstaller/InstUnit1.h"

#include "installer/InstallLog.h"
#include "installer/InstallPaths.h"
#include "installer/ProgmanCommands.h"
#include "installer/StatusUnit.h"
#include "rtl/Folders.h"
#include "rtl/ProgramFile.h"
#include "uninstaller/DeinstallTexts.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DdeMan.h"
#include "vcl/StdCtrls.h"

TInstForm* InstForm = nullptr;
int FilesDone = 0;
int DonePercent = 0;

W9X_IMPLEMENT_CLASS(TInstForm)

namespace {

using namespace w9x::installer;

constexpr UINT kInformation = MB_OK | MB_ICONINFORMATION;
constexpr UINT kQuestion = MB_OKCANCEL | MB_ICONINFORMATION;

int Ask(const TDeinstallMessage& message, UINT flags) {
  return Application->MessageBox(message.text, message.caption, flags);
}

// True when the file was deleted. Only a file below the folder is: a name that climbs out
// of it, names another drive or the root, or passes through a link is passed over like a
// file that cannot be deleted, and so is a path too long to be taken whole.
bool DeleteListedFile(const std::string& folder, const std::string& fileName) {
  return w9x::rtl::RemoveFileBelow(folder, fileName) == 0;
}

}  // namespace

void TInstForm::Publish(w9x::vcl::Published<TInstForm>& p) {
  p.Field("Label1", &TInstForm::Label1);
  p.Field("Label2", &TInstForm::Label2);
  p.Field("Label3", &TInstForm::Label3);
  p.Field("Edit1", &TInstForm::Edit1);
  p.Field("AbortBtn", &TInstForm::AbortBtn);
  p.Field("GoOnBtn", &TInstForm::GoOnBtn);
  p.Method("FormCreate", &TInstForm::FormCreate);
  p.Method("GoOnBtnClick", &TInstForm::GoOnBtnClick);
  p.Method("AbortBtnClick", &TInstForm::AbortBtnClick);
  p.Method("FormCloseQuery", &TInstForm::FormCloseQuery);
  p.Method("FormClose", &TInstForm::FormClose);
}

void TInstForm::FormCreate(TObject* /*Sender*/) {
  if (!ReadInstallLog(TLanguageRule::lrOnly, DeinstallTexts.marker)) {
    Ask(DeinstallTexts.defectiveLog, kInformation);
    Application->Terminate();
    return;
  }
  // Without a name that leads back to its own folder, every listed file would be looked
  // for somewhere else: nothing is deleted, and the group stays for a run that can.
  if (!w9x::rtl::IsModuleFolder(OwnFolder())) {
    Ask(DeinstallTexts.defectiveLog, kInformation);
    Application->Terminate();
    return;
  }
  programFolder_ = OwnFolder();
  Edit1->SetText(programFolder_);
  Label2->SetCaption(LogProgramName);
}

void TInstForm::GoOnBtnClick(TObject* /*Sender*/) {
  if (programFolder_.empty()) return;  // the start found nothing to uninstall
  if (Ask(DeinstallTexts.confirmation, kQuestion) != IDOK) return;
  Hide();
  StatusForm->Show();

  FilesDone = 0;
  const int count = LogEntryCount;
  for (int i = 0; i < count; ++i) {
    StatusForm->Label4->SetCaption(LogEntries[i].FileName);
    // Below the uninstaller's own folder, whatever the current folder is.
    if (DeleteListedFile(programFolder_, LogEntries[i].FileName)) ++FilesDone;
    DonePercent = FilesDone * 100 / count;
    StatusForm->ProgressBar2->SetPosition(DonePercent);
    DispatchStatusMessage();
  }

  StatusForm->DDEClient->OpenLink();
  if (SendableName("group name", LogGroupName)) SendProgmanCommand(DeleteGroupCommand(LogGroupName));
  StatusForm->DDEClient->CloseLink();

  StatusForm->Hide();
  DispatchStatusMessage();
  Ask(DeinstallTexts.finished, kInformation);
  Application->Terminate();
}

void TInstForm::AbortBtnClick(TObject* /*Sender*/) {
  if (Ask(DeinstallTexts.quitQuestion, kQuestion) == IDOK) Application->Terminate();
}

void TInstForm::FormCloseQuery(TObject* /*Sender*/, bool& CanClose) {
  CanClose = Ask(DeinstallTexts.quitQuestion, kQuestion) == IDOK;
}

void TInstForm::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) { Application->Terminate(); }
