#pragma once
// The language dialog, the installer's main window: English or German for the whole run.

#include "vcl/Forms.h"

class TExLabel;
class TRadioGroup;
class TRadioButton;
class TBitBtn;

class TLangForm : public TForm {
  W9X_CLASS(TLangForm, TForm)
  explicit TLangForm(TComponent* owner) : TForm(owner) {}

  TExLabel* ExLabel1 = nullptr;
  TExLabel* ExLabel2 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  // The installer's language switch: checked means English, otherwise German.
  TRadioButton* EngCheck = nullptr;
  TRadioButton* DeuCheck = nullptr;
  TBitBtn* BitBtn1 = nullptr;

  void BitBtn1Click(TObject* Sender);

  static void Publish(w9x::vcl::Published<TLangForm>& p);
};

extern TLangForm* LangForm;
