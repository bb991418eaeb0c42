/*
 * Implements a system push button, a label that draws itself, and a form that ties them together
 * by name. The Publish methods say which properties a description may set; the form adds its two
 * fields and its handler, so that reading can fill OkButton and Label1 and bind a click. A click
 * arrives as CN_COMMAND, passes through Click to the bound handler, and there sets the modal
 * result.
 */
#include "SampleForms.h"

#include "win32/Controls.h"

W9X_IMPLEMENT_CLASS(TSampleButton)
W9X_IMPLEMENT_CLASS(TSampleLabel)
W9X_IMPLEMENT_CLASS(TSampleForm)

using w9x::vcl::PublishStandard;
using namespace w9x::vcl::standard;

TSampleButton::TSampleButton(TComponent* owner) : TWinControl(owner) {
  SetControlStyle({csSetCaption, csDoubleClicks});
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TSampleButton::Publish(w9x::vcl::Published<TSampleButton>& p) {
  PublishStandard(p, {"Caption", "Enabled", kFont, "TabOrder", "Visible", "OnClick"});
  // Has to agree with the SetTabStop(true) in the constructor, since a value equal to the default
  // is not written.
  PublishStandard(p, "TabStop").Default(true);
}

void TSampleButton::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  CreateSubClass(params, "BUTTON");
  params.Style |= BS_PUSHBUTTON;
}

void TSampleButton::Dispatch(TMessage& m) {
  if (m.Msg == CN_COMMAND && HIWORD(m.WParam) == BN_CLICKED) return Click();
  inherited::Dispatch(m);
}

TSampleLabel::TSampleLabel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 65, 13); }

void TSampleLabel::Publish(w9x::vcl::Published<TSampleLabel>& p) {
  PublishStandard(p, {"Align", "Caption", kFont, "Visible", kHints});
  PublishStandard(p, "Color").Default(clBtnFace);
}

void TSampleLabel::Paint() {
  // With a clear brush the text leaves the background around its letters untouched.
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->TextOut(0, 0, Caption());
}

void TSampleForm::OkButtonClick(TObject*) {
  ++clicks;
  SetModalResult(mrOk);
}

void TSampleForm::Publish(w9x::vcl::Published<TSampleForm>& p) {
  p.Field("OkButton", &TSampleForm::OkButton);
  p.Field("Label1", &TSampleForm::Label1);
  p.Method("OkButtonClick", &TSampleForm::OkButtonClick);
}
