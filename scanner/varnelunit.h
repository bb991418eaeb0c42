#pragma once
// The main window: checks of drive A: or B:, the about box and the end of the program.

#include "scanner/ScannerControls.h"

class TVarnelForm : public TForm {
  W9X_CLASS(TVarnelForm, TForm)
  explicit TVarnelForm(TComponent* owner) : TForm(owner) {}

  TSpeedBar* SpeedBar1 = nullptr;
  TSpeedItem* DriveACheck = nullptr;
  TSpeedItem* DriveBCheck = nullptr;
  TSpeedItem* Info = nullptr;
  TSpeedItem* ExitApp = nullptr;
  TImage* Image1 = nullptr;
  TSpeedBar* SpeedBar2 = nullptr;
  TExLabel* ExLabel1 = nullptr;
  TExLabel* ExLabel2 = nullptr;

  void DriveACheckClick(TObject* Sender);
  void DriveBCheckClick(TObject* Sender);
  void InfoClick(TObject* Sender);
  void ExitAppClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

  static void Publish(w9x::vcl::Published<TVarnelForm>& p);
};

extern TVarnelForm* VarnelForm;
