#pragma once
// The status window of one check, and the check procedure that writes into it. The window
// is shown modally by the main window; its one-shot timer runs the whole check.

#include "scanner/ScannerControls.h"
#include "scanner/StatusUnit_Engine.h"
#include "scanner/StatusUnit_Fat.h"
#include "scanner/StatusUnit_Format.h"
#include "scanner/StatusUnit_StepList.h"

class TStatusForm : public TForm {
  W9X_CLASS(TStatusForm, TForm)
  explicit TStatusForm(TComponent* owner) : TForm(owner) {}

  TProgressBar* ProgressBar1 = nullptr;
  TTimer* Timer1 = nullptr;
  TmyCheckListBox* ExCheckListBox1 = nullptr;
  TExLabel* ExLabel1 = nullptr;
  TPanel* Panel1 = nullptr;
  TPanel* Panel2 = nullptr;
  TExLabel* ExLabel2 = nullptr;
  TExLabel* ExLabel3 = nullptr;
  TAnimatedImage* AnimatedImage1 = nullptr;
  TImage* Image1 = nullptr;
  TBitBtn* BreakBtn = nullptr;

  void FormActivate(TObject* Sender);
  void FormDeactivate(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void BreakBtnClick(TObject* Sender);

  static void Publish(w9x::vcl::Published<TStatusForm>& p);
};

extern TStatusForm* StatusForm;

// The check of the diskette in drive DriveIndex, from format recognition to the closing
// message. Call it only with the device open and the drive's volume locked.
void CheckDisk();
