#pragma once
// The install dialog: program name, source and destination folders, Browse, Go on.

#include "vcl/Forms.h"

class TLabel;
class TBevel;
class TEdit;
class TBitBtn;

class TInstForm : public TForm {
  W9X_CLASS(TInstForm, TForm)
  explicit TInstForm(TComponent* owner) : TForm(owner) {}

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;  // the program name
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TBevel* Bevel1 = nullptr;
  TEdit* Edit1 = nullptr;  // the source folder
  TEdit* Edit2 = nullptr;  // the destination folder
  TBitBtn* AbortBtn = nullptr;
  TBitBtn* GoOnBtn = nullptr;
  TBitBtn* DurchsBtn = nullptr;

  // Reads the install log for the chosen language and fills the dialog from it.
  void ReadLogNow();

  void DurchSBtnClick(TObject* Sender);
  void AbortBtnClick(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormClose(TObject* Sender, TCloseAction& Action);
  // The whole installation; it ends the program.
  void GoOnBtnClick(TObject* Sender);

  static void Publish(w9x::vcl::Published<TInstForm>& p);
};

extern TInstForm* InstForm;
