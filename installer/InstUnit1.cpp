/*
 * Drives the dialog in which the user confirms the folders before installing. ReadLogNow comes
 * first: it reads the install log for the language ticked in the language dialog and fills the
 * fields, or ends the program if the log is defective. From there the user can go to the folder
 * dialog, start the installation or leave after a question. The language is asked for again at
 * each use, so it isn't stored here.
 */
#include "installer/InstUnit1.h"

#include "installer/InstallLog.h"
#include "installer/InstallPaths.h"
#include "installer/LangFUnit.h"
#include "installer/ZielUnit.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

TInstForm* InstForm = nullptr;

W9X_IMPLEMENT_CLASS(TInstForm)

namespace {

constexpr UINT kInformation = MB_OK | MB_ICONINFORMATION;
constexpr UINT kQuestion = MB_OKCANCEL | MB_ICONINFORMATION;

// One message for both languages: it shows before the user could have read either.
const char kDefectiveLogText[] =
    "The file Install.log is defective! The installation can't be continued!\r"
    "Die Datei Install.log ist defekt! Die Installation mu\xDF abgebrochen werden!";
const char kDefectiveLogCaption[] = "Installation can't be continued";

const char kQuitText[] = "You quit the Installation!";
const char kQuitCaption[] = "Quit Installation";

bool English() { return LangForm->EngCheck->Checked(); }

}  // namespace

// Ties the names used in the form's stored description to members. A name has to match that
// description, so renaming a member alone doesn't call for a new string here.
void TInstForm::Publish(w9x::vcl::Published<TInstForm>& p) {
  p.Field("Label1", &TInstForm::Label1);
  p.Field("Label2", &TInstForm::Label2);
  p.Field("Label3", &TInstForm::Label3);
  p.Field("Label4", &TInstForm::Label4);
  p.Field("Bevel1", &TInstForm::Bevel1);
  p.Field("Edit1", &TInstForm::Edit1);
  p.Field("Edit2", &TInstForm::Edit2);
  p.Field("AbortBtn", &TInstForm::AbortBtn);
  p.Field("GoOnBtn", &TInstForm::GoOnBtn);
  p.Field("DurchsBtn", &TInstForm::DurchsBtn);
  p.Method("DurchSBtnClick", &TInstForm::DurchSBtnClick);
  p.Method("AbortBtnClick", &TInstForm::AbortBtnClick);
  p.Method("FormCloseQuery", &TInstForm::FormCloseQuery);
  p.Method("FormClose", &TInstForm::FormClose);
  p.Method("GoOnBtnClick", &TInstForm::GoOnBtnClick);
}

void TInstForm::ReadLogNow() {
  // Both languages pass the same letter with opposite rules: English asks for that language only,
  // German for everything except it.
  const bool sound = English() ? ReadInstallLog(TLanguageRule::lrOnly, "e")
                               : ReadInstallLog(TLanguageRule::lrAllBut, "e");
  if (!sound) {
    Application->MessageBox(kDefectiveLogText, kDefectiveLogCaption, kInformation);
    Application->Terminate();
    // Terminate only asks the message loop to end and comes back, so without this return the
    // fields would be filled from a defective log.
    return;
  }
  Edit1->SetText(w9x::installer::OwnFolder());
  Edit2->SetText(LogTargetDir);
  Label2->SetCaption(LogProgramName);
}

void TInstForm::DurchSBtnClick(TObject* /*Sender*/) {
  Hide();
  ZielForm->Show();
}

void TInstForm::AbortBtnClick(TObject* /*Sender*/) {
  const int answer = English()
                         ? Application->MessageBox(kQuitText, kQuitCaption, kQuestion)
                         : Application->MessageBox("Hiermit brechen Sie die Installation ab!",
                                                   "Installation abbrechen", kQuestion);
  // Cancel changes nothing and leaves the dialog open.
  if (answer == IDOK) Application->Terminate();
}

void TInstForm::FormCloseQuery(TObject* /*Sender*/, bool& CanClose) {
  // Cancel sets CanClose to false, which keeps the window open. After OK the close goes on to
  // FormClose, which ends the whole program and not just this dialog.
  CanClose = Application->MessageBox(kQuitText, kQuitCaption, kQuestion) == IDOK;
}

void TInstForm::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) { Application->Terminate(); }
