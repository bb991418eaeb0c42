/*
 * Answers the main window's buttons: a click either opens another window modally or ends the
 * program. Publish registers the controls and handlers under their names, so they can be found by
 * text. The chosen drive travels to the status window through the global DriveIndex.
 */
#include "scanner/varnelunit.h"

#include "scanner/About.h"
#include "scanner/StatusUnit.h"

W9X_IMPLEMENT_CLASS(TVarnelForm)

TVarnelForm* VarnelForm = nullptr;

void TVarnelForm::Publish(w9x::vcl::Published<TVarnelForm>& p) {
  p.Field("SpeedBar1", &TVarnelForm::SpeedBar1);
  p.Field("DriveACheck", &TVarnelForm::DriveACheck);
  p.Field("DriveBCheck", &TVarnelForm::DriveBCheck);
  p.Field("Info", &TVarnelForm::Info);
  p.Field("ExitApp", &TVarnelForm::ExitApp);
  p.Field("Image1", &TVarnelForm::Image1);
  p.Field("SpeedBar2", &TVarnelForm::SpeedBar2);
  p.Field("ExLabel1", &TVarnelForm::ExLabel1);
  p.Field("ExLabel2", &TVarnelForm::ExLabel2);
  p.Method("DriveACheckClick", &TVarnelForm::DriveACheckClick);
  p.Method("DriveBCheckClick", &TVarnelForm::DriveBCheckClick);
  p.Method("InfoClick", &TVarnelForm::InfoClick);
  p.Method("ExitAppClick", &TVarnelForm::ExitAppClick);
  p.Method("FormClose", &TVarnelForm::FormClose);
}

// The modal results are of no interest: when ShowModal returns, the check is over and the
// drive released.
void TVarnelForm::DriveACheckClick(TObject*) {
  // This has to come before ShowModal, which returns only when the status window has closed.
  DriveIndex = 0;
  StatusForm->ShowModal();
}

void TVarnelForm::DriveBCheckClick(TObject*) {
  DriveIndex = 1;
  StatusForm->ShowModal();
}

void TVarnelForm::InfoClick(TObject*) { AboutBox->ShowModal(); }

void TVarnelForm::ExitAppClick(TObject*) { Application->Terminate(); }

// The close action is left as it came; ending the program is all that closing does here.
void TVarnelForm::FormClose(TObject*, TCloseAction&) { Application->Terminate(); }
