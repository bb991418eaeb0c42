#pragma once
// The uninstall dialog, the uninstaller's main window: program name, program folder,
// Go on and Cancel. The log is read while the dialog is created.

#include <string>

#include "vcl/Forms.h"

class TLabel;
class TEdit;
class TBitBtn;

// Files deleted without error in this run, and the bar's share of them.
extern int FilesDone;
extern int DonePercent;

class TInstForm : public TForm {
  W9X_CLASS(TInstForm, TForm)
  explicit TInstForm(TComponent* owner) : TForm(owner) {}

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;  // the program name
  TLabel* Label3 = nullptr;
  TEdit* Edit1 = nullptr;  // the program folder: the uninstaller's own
  TBitBtn* AbortBtn = nullptr;
  TBitBtn* GoOnBtn = nullptr;

  void FormCreate(TObject* Sender);
  void GoOnBtnClick(TObject* Sender);
  void AbortBtnClick(TObject* Sender);
  // Bound only by the build whose close box asks.
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormClose(TObject* Sender, TCloseAction& Action);

  static void Publish(w9x::vcl::Published<TInstForm>& p);

 private:
  // The folder the files are deleted below, as the start found it leading back to the
  // uninstaller's own; empty when it found none. Edit1 only shows it.
  std::string programFolder_;
};

extern TInstForm* InstForm;
