/*
 * Holds the form's event handlers and the table that ties names to its members. Publish hands each
 * control field and handler to the forms library under a string name, so that the library can find
 * them by name. The handlers ignore their sender argument and act directly on the form's own
 * fields or on Application.
 */
#include "SampleFormUnit.h"

W9X_IMPLEMENT_CLASS(TSampleControlsForm)

void TSampleControlsForm::CloseClick(TObject*) { Close(); }

// Ends the whole application, where CloseClick asks only this form to close.
void TSampleControlsForm::ExitItemClick(TObject*) { Application->Terminate(); }

// Passes the chosen drive on, so the directory list follows the combo box.
void TSampleControlsForm::DriveComboBox1Change(TObject*) { DirectoryListBox1->SetDrive(DriveComboBox1->Drive()); }

// The bar creeps along, so that a viewer sees it repaint.
void TSampleControlsForm::Timer1Timer(TObject*) {
  // Moves by 5 per tick and starts over one tick after the end: with a Max of 100 it goes 95, 100,
  // 0.
  ProgressBar1->SetPosition(ProgressBar1->Position() >= ProgressBar1->Max() ? 0 : ProgressBar1->Position() + 5);
}

// The compiler does not check the strings against the members, so renaming a field or handler
// means changing both.
void TSampleControlsForm::Publish(w9x::vcl::Published<TSampleControlsForm>& p) {
  p.Field("SpeedBar1", &TSampleControlsForm::SpeedBar1);
  p.Field("OpenItem", &TSampleControlsForm::OpenItem);
  p.Field("ExitItem", &TSampleControlsForm::ExitItem);
  p.Field("Label1", &TSampleControlsForm::Label1);
  p.Field("Edit1", &TSampleControlsForm::Edit1);
  p.Field("RadioGroup1", &TSampleControlsForm::RadioGroup1);
  p.Field("EngCheck", &TSampleControlsForm::EngCheck);
  p.Field("DeuCheck", &TSampleControlsForm::DeuCheck);
  p.Field("Bevel1", &TSampleControlsForm::Bevel1);
  p.Field("CheckListBox1", &TSampleControlsForm::CheckListBox1);
  p.Field("Panel1", &TSampleControlsForm::Panel1);
  p.Field("AnimatedImage1", &TSampleControlsForm::AnimatedImage1);
  p.Field("ExLabel1", &TSampleControlsForm::ExLabel1);
  p.Field("ProgressBar1", &TSampleControlsForm::ProgressBar1);
  p.Field("DirectoryListBox1", &TSampleControlsForm::DirectoryListBox1);
  p.Field("DriveComboBox1", &TSampleControlsForm::DriveComboBox1);
  p.Field("ListBox1", &TSampleControlsForm::ListBox1);
  p.Field("ComboBox1", &TSampleControlsForm::ComboBox1);
  p.Field("Image1", &TSampleControlsForm::Image1);
  p.Field("ExLabel2", &TSampleControlsForm::ExLabel2);
  p.Field("Bevel2", &TSampleControlsForm::Bevel2);
  p.Field("HelpBtn", &TSampleControlsForm::HelpBtn);
  p.Field("OkBtn", &TSampleControlsForm::OkBtn);
  p.Field("CancelBtn", &TSampleControlsForm::CancelBtn);
  p.Field("Timer1", &TSampleControlsForm::Timer1);
  p.Field("DDEClient", &TSampleControlsForm::DDEClient);
  p.Method("CloseClick", &TSampleControlsForm::CloseClick);
  p.Method("ExitItemClick", &TSampleControlsForm::ExitItemClick);
  p.Method("DriveComboBox1Change", &TSampleControlsForm::DriveComboBox1Change);
  p.Method("Timer1Timer", &TSampleControlsForm::Timer1Timer);
}
