// Edit fields over the system EDIT class.

#include "vcl/StdCtrls.h"
#include "win32/Controls.h"

// Wraps the system EDIT window so that its settings outlive the window. The settings sit in
// fields: CreateParams and CreateWnd apply them to a new window, and a setter then either sends a
// message to the live window or calls RecreateWnd. The selection and the modified flag are kept by
// the window itself and are asked from it. Typing comes back as CN_COMMAND with EN_CHANGE, which
// Dispatch turns into Change and so into OnChange.
W9X_IMPLEMENT_CLASS(TCustomEdit)
W9X_IMPLEMENT_CLASS(TEdit)

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
}

void TCustomEdit::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  CreateSubClass(params, WC_EDITA);
  params.Style |= ES_AUTOHSCROLL | ES_LEFT;
  if (readOnly_) params.Style |= ES_READONLY;
  if (oemConvert_) params.Style |= ES_OEMCONVERT;
  if (TabStop()) params.Style |= WS_TABSTOP;
  // The sunken edge needs both NewStyleControls and Ctl3D; failing either, the field gets a thin
  // flat frame.
  if (borderStyle_ == bsSingle) {
    if (w9x::vcl::NewStyleControls && Ctl3D()) params.ExStyle |= WS_EX_CLIENTEDGE;
    else params.Style |= WS_BORDER;
  }
}

void TCustomEdit::CreateWnd() {
  inherited::CreateWnd();
  // The limit is no window style, so it is sent again to each new window. Zero selects the
  // system's own maximum.
  SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetReadOnly(bool value) {
  if (readOnly_ == value) return;
  readOnly_ = value;
  if (HandleAllocated()) SendMessageA(Handle(), EM_SETREADONLY, value ? 1 : 0, 0);
}

void TCustomEdit::SetOEMConvert(bool value) {
  if (oemConvert_ == value) return;
  oemConvert_ = value;
  RecreateWnd();
}

void TCustomEdit::SetMaxLength(int value) {
  // Clamped before the comparison: -5 on a field already at 0 changes nothing.
  if (value < 0) value = 0;
  if (maxLength_ == value) return;
  maxLength_ = value;
  if (HandleAllocated()) SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(value), 0);
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  RecreateWnd();
}

bool TCustomEdit::Modified() { return HandleAllocated() && SendMessageA(Handle(), EM_GETMODIFY, 0, 0) != 0; }

void TCustomEdit::SetModified(bool value) {
  if (HandleAllocated()) SendMessageA(Handle(), EM_SETMODIFY, value ? 1 : 0, 0);
}

int TCustomEdit::SelStart() {
  DWORD start = 0;
  SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

int TCustomEdit::SelLength() {
  DWORD start = 0;
  DWORD end = 0;
  // The ends come through pointers because the message's return value packs them into 16 bits
  // each. A start of 2 and an end of 5 give a length of 3.
  SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

// Both ends get the same value, so a selection collapses to a caret; set the start before the
// length.
void TCustomEdit::SetSelStart(int value) { SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(value), value); }

void TCustomEdit::SetSelLength(int value) {
  const int start = SelStart();
  SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + value);
}

void TCustomEdit::SelectAll() {
  if (HandleAllocated()) SendMessageA(Handle(), EM_SETSEL, 0, -1);
}

void TCustomEdit::DoEnter() {
  // A click places the caret where the user clicked; only the keyboard selects it all.
  if (autoSelect_ && !ControlState().Contains(csLButtonDown)) SelectAll();
  inherited::DoEnter();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::Dispatch(TMessage& message) {
  if (message.Msg == CN_COMMAND && message.WParamHi() == EN_CHANGE) {
    // Changes made while the form loads are swallowed here, so OnChange stays quiet until loading
    // ends.
    if (!ComponentState().Contains(csLoading)) Change();
    return;
  }
  inherited::Dispatch(message);
}

void TEdit::Publish(w9x::vcl::Published<TEdit>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Text", kWindowed, kWindowedEvents});
  p.Bool("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  p.Bool("OEMConvert", &TCustomEdit::OEMConvert, &TCustomEdit::SetOEMConvert).Default(false);
  p.Int("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  p.Bool("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
  p.Enum("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(bsSingle);
  p.Event("OnChange", &TCustomEdit::OnChange);
}
