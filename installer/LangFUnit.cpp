/*
 * Turns the language choice into captions and moves on to the install dialog. The windows start
 * out German, so only the English choice writes texts. It reaches into InstForm, ZielForm and
 * StatusForm through their global pointers, which must be set before the button can be clicked.
 */
#include "installer/LangFUnit.h"

#include "exlib/ExLabel.h"
#include "installer/InstUnit1.h"
#include "installer/StatusUnit.h"
#include "installer/ZielUnit.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

TLangForm* LangForm = nullptr;

W9X_IMPLEMENT_CLASS(TLangForm)

void TLangForm::Publish(w9x::vcl::Published<TLangForm>& p) {
  p.Field("ExLabel1", &TLangForm::ExLabel1);
  p.Field("ExLabel2", &TLangForm::ExLabel2);
  p.Field("RadioGroup1", &TLangForm::RadioGroup1);
  p.Field("EngCheck", &TLangForm::EngCheck);
  p.Field("DeuCheck", &TLangForm::DeuCheck);
  p.Field("BitBtn1", &TLangForm::BitBtn1);
  p.Method("BitBtn1Click", &TLangForm::BitBtn1Click);
}

void TLangForm::BitBtn1Click(TObject* /*Sender*/) {
  // The windows hold the German texts; English replaces exactly these, without accelerators.
  if (EngCheck->Checked()) {
    InstForm->GoOnBtn->SetCaption("Go on >>>");
    InstForm->AbortBtn->SetCaption("Cancel");
    InstForm->Label1->SetCaption("Welcome to the installation program of");
    InstForm->Label3->SetCaption("Source Directory:");
    InstForm->Label4->SetCaption("Destination Dir.:");
    InstForm->DurchsBtn->SetCaption("Browse...");
    ZielForm->AbortBtn->SetCaption("Cancel");
    ZielForm->SetCaption("Choose destination directory");
    StatusForm->SetCaption("Installing program...");
    StatusForm->Label1->SetCaption("Copying the program files...");
    StatusForm->Label3->SetCaption("Total");
  }
  // Runs for either language, once the choice is settled and before the install dialog appears.
  InstForm->ReadLogNow();
  // Hidden, not closed: this is the main window, and closing the main window ends a VCL
  // application.
  Hide();
  InstForm->Show();
}
