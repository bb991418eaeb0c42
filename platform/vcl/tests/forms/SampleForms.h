#pragma once
// A form of twenty controls described in SampleForm.dfm, with two small control classes of
// its own (a system button and a drawn label), for the tests of embedded descriptions and
// for the form creation benchmark.

#include "vcl/Vcl.h"

class TSampleButton : public TWinControl {
  W9X_CLASS(TSampleButton, TWinControl)
  explicit TSampleButton(TComponent* owner);
  static void Publish(w9x::vcl::Published<TSampleButton>& p);

 protected:
  void CreateParams(TCreateParams& params) override;
  void Dispatch(TMessage& m) override;
};

class TSampleLabel : public TGraphicControl {
  W9X_CLASS(TSampleLabel, TGraphicControl)
  explicit TSampleLabel(TComponent* owner);
  static void Publish(w9x::vcl::Published<TSampleLabel>& p);

 protected:
  void Paint() override;
};

class TSampleForm : public TForm {
  W9X_CLASS(TSampleForm, TForm)
  explicit TSampleForm(TComponent* owner) : TForm(owner) {}
  TSampleButton* OkButton = nullptr;
  TSampleLabel* Label1 = nullptr;
  int clicks = 0;
  void OkButtonClick(TObject* Sender);
  static void Publish(w9x::vcl::Published<TSampleForm>& p);
};
