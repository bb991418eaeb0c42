/*
 * Runs one check from the window's timer: activation resets the display and starts the timer,
 * whose tick opens the device, locks the volume and calls CheckDisk. The tick then ends the modal
 * showing, whatever the outcome.
 */
#include "scanner/StatusUnit.h"

#include "scanner/ScannerMessages.h"
#include "scanner/varnelunit.h"
#include "vwin32/Vwin32.h"

W9X_IMPLEMENT_CLASS(TStatusForm)

TStatusForm* StatusForm = nullptr;

void TStatusForm::Publish(w9x::vcl::Published<TStatusForm>& p) {
  p.Field("ProgressBar1", &TStatusForm::ProgressBar1);
  p.Field("Timer1", &TStatusForm::Timer1);
  p.Field("ExCheckListBox1", &TStatusForm::ExCheckListBox1);
  p.Field("ExLabel1", &TStatusForm::ExLabel1);
  p.Field("Panel1", &TStatusForm::Panel1);
  p.Field("Panel2", &TStatusForm::Panel2);
  p.Field("ExLabel2", &TStatusForm::ExLabel2);
  p.Field("ExLabel3", &TStatusForm::ExLabel3);
  p.Field("AnimatedImage1", &TStatusForm::AnimatedImage1);
  p.Field("Image1", &TStatusForm::Image1);
  p.Field("BreakBtn", &TStatusForm::BreakBtn);
  p.Method("FormActivate", &TStatusForm::FormActivate);
  p.Method("FormDeactivate", &TStatusForm::FormDeactivate);
  p.Method("Timer1Timer", &TStatusForm::Timer1Timer);
  p.Method("BreakBtnClick", &TStatusForm::BreakBtnClick);
}

// Clears what an earlier check left, as the same window may be shown again, and rearms the timer
// that the last tick switched off.
void TStatusForm::FormActivate(TObject*) {
  ExLabel2->SetCaption("0");
  for (int item = 0; item < kStepCount; ++item) UntickStep(item);
  Timer1->SetEnabled(true);
}

void TStatusForm::FormDeactivate(TObject*) { VarnelForm->Image1->Invalidate(); }

// Only sets a flag. The click arrives while the scan dispatches messages, and ScanSurface asks the
// user after the current track has been read.
void TStatusForm::BreakBtnClick(TObject*) { CancelRequested = true; }

void TStatusForm::Timer1Timer(TObject*) {
  // Once per showing: the scan dispatches messages, and this tick must not come again.
  Timer1->SetEnabled(false);
  ProgressBar1->SetPosition(0);
  StartStep(0);

  VWin32Handle = CreateFileA("\\\\.\\VWIN32", 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (VWin32Handle == INVALID_HANDLE_VALUE) {
    ShowScannerMessage(1);
    SetModalResult(mrCancel);
    return;
  }
  // Without the lock there is nothing to unlock, so this way out only closes the handle.
  if (!VolumeRequest(kLockLogicalVolume)) {
    ShowScannerMessage(2);
    SetModalResult(mrCancel);
    CloseHandle(VWin32Handle);
    return;
  }
  // Once the lock is taken, it is given back on every way out of the check.
  try {
    CheckDisk();
  } catch (...) {
    // Unlock first, then close the handle, here as on the normal way out; the exception then goes
    // on to the caller.
    VolumeRequest(kUnlockLogicalVolume);
    CloseHandle(VWin32Handle);
    throw;
  }
  SetModalResult(mrCancel);
  VolumeRequest(kUnlockLogicalVolume);
  CloseHandle(VWin32Handle);
}
