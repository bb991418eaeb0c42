/*
 * Lets the user pick a destination folder and hands it to the install dialog. OK copies the open
 * folder into Edit2 of InstForm, while Cancel leaves that field as it was. OK, Cancel and the
 * close box all show InstForm again.
 */
#include "installer/ZielUnit.h"

#include "installer/InstUnit1.h"
#include "vcl/Buttons.h"
#include "vcl/FileCtrl.h"
#include "vcl/StdCtrls.h"

TZielForm* ZielForm = nullptr;

W9X_IMPLEMENT_CLASS(TZielForm)

void TZielForm::Publish(w9x::vcl::Published<TZielForm>& p) {
  p.Field("DirectoryListBox1", &TZielForm::DirectoryListBox1);
  p.Field("DriveComboBox1", &TZielForm::DriveComboBox1);
  p.Field("AbortBtn", &TZielForm::AbortBtn);
  p.Field("OkBtn", &TZielForm::OkBtn);
  p.Method("OkBtnClick", &TZielForm::OkBtnClick);
  p.Method("AbortBtnClick", &TZielForm::AbortBtnClick);
  p.Method("DriveComboBox1Change", &TZielForm::DriveComboBox1Change);
  p.Method("FormClose", &TZielForm::FormClose);
}

void TZielForm::OkBtnClick(TObject* /*Sender*/) {
  // The open folder, not an entry that is merely highlighted.
  InstForm->Edit2->SetText(DirectoryListBox1->Directory());
  Hide();
  InstForm->Show();
}

void TZielForm::AbortBtnClick(TObject* /*Sender*/) {
  Hide();
  InstForm->Show();
}

void TZielForm::DriveComboBox1Change(TObject* /*Sender*/) { DirectoryListBox1->SetDrive(DriveComboBox1->Drive()); }

// Action stays as it came, so the form's default closing applies and no Hide is needed here.
void TZielForm::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) { InstForm->Show(); }
