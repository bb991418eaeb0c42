// Push buttons and radio buttons over the system BUTTON class, and group boxes.

#include <functional>

#include "vcl/DcState.h"
#include "vcl/StdCtrls.h"
#include "win32/Controls.h"

// Handles the behaviour of push buttons and radio buttons on top of the system BUTTON class, and
// paints group boxes itself. Fields such as active_ and checked_ hold the state; a window is given
// that state when it is created and told of later changes only while it exists. Focus and Default
// changes lead to UpdateButtonFrames, which decides for a whole form which push buttons are
// active, and that in turn decides which one answers Enter. Radio buttons keep their group
// exclusive through SetChecked, whether the change comes from a click, an accelerator or code.
W9X_IMPLEMENT_CLASS(TButtonControl)
W9X_IMPLEMENT_CLASS(TButton)
W9X_IMPLEMENT_CLASS(TRadioButton)
W9X_IMPLEMENT_CLASS(TCustomGroupBox)
W9X_IMPLEMENT_CLASS(TGroupBox)

namespace {

// Clicks come from the system class's BN_CLICKED, which also captures the mouse itself.
const TControlStyle kButtonStyle{csSetCaption, csDoubleClicks, csOpaque};

// Depth first: each control is visited before its own children, and `parent` itself is not passed
// to `fn`.
void ForEachControl(TWinControl* parent, const std::function<void(TControl*)>& fn) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    fn(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) ForEachControl(w, fn);
  }
}

}  // namespace

// A focused push button takes the active state from the default one. With OK as default, focusing
// Cancel makes Cancel active and OK inactive; moving on to an edit field makes OK active again. A
// null `focused` counts as no button focused.
void UpdateButtonFrames(TControl* inside, HWND focused) {
  TCustomForm* form = w9x::vcl::GetParentForm(inside);
  if (!form) return;
  TWinControl* focus = focused ? w9x::vcl::FindControl(focused) : nullptr;
  auto* focusButton = dynamic_cast<TButton*>(focus);
  // A focused button on another form must not take the frame from this form's default button.
  if (focusButton && w9x::vcl::GetParentForm(focusButton) != form) focusButton = nullptr;
  ForEachControl(form, [&](TControl* c) {
    if (auto* b = dynamic_cast<TButton*>(c)) b->SetActive(b == focusButton || (b->Default() && !focusButton));
  });
}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) { SetControlStyle(kButtonStyle); }

// ---- TButton -----------------------------------------------------------------------------

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  CreateSubClass(params, WC_BUTTONA);
  params.Style |= active_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  if (TabStop()) params.Style |= WS_TABSTOP;
}

void TButton::CreateWnd() {
  // Set before the window is created, because CreateParams picks the button style from active_.
  // The field is assigned directly, as there is no window yet for ActiveChanged to message.
  active_ = default_;
  inherited::CreateWnd();
}

void TButton::SetDefault(bool value) {
  if (default_ == value) return;
  default_ = value;
  // The whole form is updated, not just this button: a focused button may be holding the frame,
  // and then the new default stays inactive.
  if (HandleAllocated()) UpdateButtonFrames(this, GetFocus());
}

void TButton::SetActive(bool value) {
  if (active_ == value) return;
  active_ = value;
  if (HandleAllocated()) ActiveChanged();
}

void TButton::ActiveChanged() {
  SendMessageA(Handle(), BM_SETSTYLE, active_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
  // The result is set before the inherited click, so whatever that runs finds it in place and can
  // still change it.
  if (modalResult_ != mrNone) {
    if (TCustomForm* form = w9x::vcl::GetParentForm(this)) form->SetModalResult(modalResult_);
  }
  inherited::Click();
}

void TButton::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_COMMAND:
      if (message.WParamHi() == BN_CLICKED) {
        Click();
        return;
      }
      break;
    case CM_DIALOGKEY: {
      const WORD key = static_cast<WORD>(message.WParam);
      // Enter follows active_, not default_, so a focused button wins over the default one. Esc
      // depends on cancel_ alone, wherever the focus is.
      const bool pressed = (key == VK_RETURN && active_) || (key == VK_ESCAPE && cancel_);
      if (pressed && w9x::vcl::KeyDataToShiftState(message.LParam).Empty() && CanFocus()) {
        Click();
        message.Result = 1;
        return;
      }
      break;
    }
    case CM_DIALOGCHAR:
      if (w9x::vcl::IsAccel(static_cast<WORD>(message.WParam), Caption()) && CanFocus()) {
        Click();
        message.Result = 1;
        return;
      }
      break;
    case CM_FOCUSCHANGED:
      UpdateButtonFrames(this, GetFocus());
      break;
    case WM_SETFOCUS:
      // The inherited handling comes first; the frames are then updated with this button as the
      // focused window.
      inherited::Dispatch(message);
      UpdateButtonFrames(this, Handle());
      return;
    case WM_KILLFOCUS:
      inherited::Dispatch(message);
      // For WM_KILLFOCUS, WParam is the window receiving the focus, or null, in which case the
      // default button becomes active.
      UpdateButtonFrames(this, reinterpret_cast<HWND>(message.WParam));
      return;
    default:
      break;
  }
  inherited::Dispatch(message);
}

void TButton::Publish(w9x::vcl::Published<TButton>& p) {
  using namespace w9x::vcl::standard;
  // The sets are listed singly because kWindowed and kWindowedEvents would also publish the colour
  // and Ctl3D members and OnDblClick.
  PublishStandard(p, {kPosition, "Caption", kFont, kState, kHints, kTabs, kMouse, "OnClick", kFocusEvents, kKeyEvents,
                      kMouseEvents, kDragEvents});
  p.Bool("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  p.Bool("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  p.Int("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
      .Idents(w9x::vcl::ModalResultIdents())
      .Default(mrNone);
}

// ---- TRadioButton ------------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  CreateSubClass(params, WC_BUTTONA);
  // Not the auto kind: the control itself decides which sibling is checked.
  params.Style |= BS_RADIOBUTTON;
  // The alignment names the side the text stands on: taLeftJustify puts it left of the circle.
  if (alignment_ == taLeftJustify) params.Style |= BS_LEFTTEXT;
  if (TabStop()) params.Style |= WS_TABSTOP;
}

void TRadioButton::CreateWnd() {
  inherited::CreateWnd();
  // A new window starts unchecked, so a state set earlier, or kept across a re-creation, is sent
  // to it here.
  SendMessageA(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Checking B while A is checked stores B's state first, then calls A's SetChecked(false), which
// stops before the sibling loop, so the recursion ends there. Checking an already checked button
// does nothing, not even a Click.
void TRadioButton::SetChecked(bool value) {
  if (checked_ == value) return;
  checked_ = value;
  // The checked button of a group is the one Tab stops at.
  SetTabStop(value);
  if (HandleAllocated()) SendMessageA(Handle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!value) return;
  if (TWinControl* parent = Parent()) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
      // Only direct children of the same parent are compared, so buttons in different group boxes
      // form separate groups.
      if (sibling && sibling != this) sibling->SetChecked(false);
    }
  }
  // Comes last, so that a click handler finds the siblings already unchecked. Buttons being
  // unchecked get no Click, nor does one whose state is being loaded.
  if (!ComponentState().Contains(csLoading)) Click();
}

void TRadioButton::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  // The text side is a window style set in CreateParams, so it takes a new window to apply it.
  RecreateWnd();
}

void TRadioButton::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_COMMAND:
      if (message.WParamHi() == BN_CLICKED) {
        // Click is not called here; SetChecked does it when the state really changes.
        SetChecked(true);
        return;
      }
      if (message.WParamHi() == BN_DOUBLECLICKED) {
        DblClick();
        return;
      }
      break;
    case CM_DIALOGCHAR:
      if (w9x::vcl::IsAccel(static_cast<WORD>(message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        SetChecked(true);
        message.Result = 1;
        return;
      }
      break;
    default:
      break;
  }
  inherited::Dispatch(message);
}

void TRadioButton::Publish(w9x::vcl::Published<TRadioButton>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Caption", kWindowed, kWindowedEvents});
  p.Enum("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment).Default(taRightJustify);
  p.Bool("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
}

// ---- Group boxes -------------------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                                csReplicatable, csOpaque});
  SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(r);
  HDC dc = canvas->Handle();
  w9x::vcl::DcFont font(dc, Font());
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The top line runs through the middle of the caption: with a text height of 13 it lies 6 pixels
  // below the top edge.
  RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  const std::string caption = Caption();
  if (caption.empty()) return;
  RECT text{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
  // Measured in a copy, since DT_CALCRECT overwrites the rectangle and `text` is still needed for
  // drawing.
  RECT size = text;
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &size, DT_CALCRECT | DT_SINGLELINE);
  // The caption interrupts the etched line.
  RECT behind{text.left - 1, text.top, size.right + 1 < text.right ? size.right + 1 : text.right, text.bottom};
  // Must come after the edge and before the text. In a box 185 wide, a caption 40 wide clears 7 to
  // 49; a longer one is cut off at 177, keeping the frame's right corner.
  canvas->FillRect(behind);
  w9x::vcl::DrawCaption(dc, caption, text, DT_SINGLELINE | DT_LEFT | DT_TOP, Enabled());
}

void TCustomGroupBox::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_NCHITTEST:
      // As the system's group box: the frame takes no mouse input, so that controls standing
      // on it beside it (not inside it) get their clicks.
      message.Result = HTTRANSPARENT;
      return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
      Invalidate();
      break;
    default:
      break;
  }
  inherited::Dispatch(message);
}

void TGroupBox::Publish(w9x::vcl::Published<TGroupBox>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Align", "Caption", kWindowed, kClickEvents, kFocusEvents, kMouseEvents, kDragEvents});
}
