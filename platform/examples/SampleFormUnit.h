/*
 * Declares a form whose controls are reached through plain pointers and whose handlers take the
 * sending object. Every pointer starts null, so code must wait until the form and its controls
 * have been built before it follows one. Publish is static because it describes the class, not one
 * form.
 */
#pragma once
// A form that shows every standard and extension control once, for scripts/demo and for
// the capture test.

#include "exlib/AnimatedImage.h"
#include "exlib/ExLabel.h"
#include "exlib/SpeedBar.h"
#include "vcl/Buttons.h"
#include "vcl/CheckLst.h"
#include "vcl/ComCtrls.h"
#include "vcl/DdeMan.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FileCtrl.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TSampleControlsForm : public TForm {
  W9X_CLASS(TSampleControlsForm, TForm)
  explicit TSampleControlsForm(TComponent* owner) : TForm(owner) {}

  // These pointers only refer to the controls: the class declares no destructor that deletes
  // through them, so nothing here may be treated as ownership.
  TSpeedBar* SpeedBar1 = nullptr;
  TSpeedItem* OpenItem = nullptr;
  TSpeedItem* ExitItem = nullptr;
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  TRadioButton* EngCheck = nullptr;
  TRadioButton* DeuCheck = nullptr;
  TBevel* Bevel1 = nullptr;
  TCheckListBox* CheckListBox1 = nullptr;
  TPanel* Panel1 = nullptr;
  TAnimatedImage* AnimatedImage1 = nullptr;
  TExLabel* ExLabel1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  TDirectoryListBox* DirectoryListBox1 = nullptr;
  TDriveComboBox* DriveComboBox1 = nullptr;
  TListBox* ListBox1 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TImage* Image1 = nullptr;
  TExLabel* ExLabel2 = nullptr;
  TBevel* Bevel2 = nullptr;
  TButton* HelpBtn = nullptr;
  TBitBtn* OkBtn = nullptr;
  TBitBtn* CancelBtn = nullptr;
  TTimer* Timer1 = nullptr;
  TDdeClientConv* DDEClient = nullptr;

  // The handlers share one signature, so an event needs nothing but the sender to call them.
  void CloseClick(TObject* Sender);
  void ExitItemClick(TObject* Sender);
  void DriveComboBox1Change(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  static void Publish(w9x::vcl::Published<TSampleControlsForm>& p);
};
