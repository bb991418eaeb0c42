#pragma once
// The Browse dialog for the destination folder: a folder tree and a drive list.

#include "vcl/Forms.h"

class TDirectoryListBox;
class TDriveComboBox;
class TBitBtn;

class TZielForm : public TForm {
  W9X_CLASS(TZielForm, TForm)
  explicit TZielForm(TComponent* owner) : TForm(owner) {}

  TDirectoryListBox* DirectoryListBox1 = nullptr;
  TDriveComboBox* DriveComboBox1 = nullptr;
  TBitBtn* AbortBtn = nullptr;
  TBitBtn* OkBtn = nullptr;

  void OkBtnClick(TObject* Sender);
  void AbortBtnClick(TObject* Sender);
  void DriveComboBox1Change(TObject* Sender);
  // The close box goes back to the install dialog as Cancel does, so that the program is
  // never left without a visible window.
  void FormClose(TObject* Sender, TCloseAction& Action);

  static void Publish(w9x::vcl::Published<TZielForm>& p);
};

extern TZielForm* ZielForm;
