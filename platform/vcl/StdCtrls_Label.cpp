// Labels: text drawn on the parent, sized to the text unless AutoSize is off, and an
// accelerator that hands the focus to FocusControl.

#include <cstring>

#include "vcl/DcState.h"
#include "vcl/StdCtrls.h"
#include "win32/gdi/StylePainter.h"

// Paints a caption without a window of its own and keeps the control's bounds fitted to it.
// TextFormat turns the settings into DrawText flags for both AdjustBounds, which measures, and
// Paint, which draws, so the two agree on line breaks and prefixes. Setters and the CM_ messages
// call AdjustBounds when the text's size may change and Invalidate when its look does. While the
// component is being read, sizing waits until Loaded.
W9X_IMPLEMENT_CLASS(TCustomLabel)
W9X_IMPLEMENT_CLASS(TLabel)

namespace w9x::vcl {

void DrawCaption(HDC dc, const std::string& text, TRect rect, UINT format, bool enabled) {
  if (!enabled) {
    w9x::win32::style::DisabledText(dc, text, rect, format);
    return;
  }
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

}  // namespace w9x::vcl

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable, csOpaque});
  SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool value) {
  if (wordWrap_ == value) return;
  wordWrap_ = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  if (transparent_ == value) return;
  transparent_ = value;
  // csOpaque promises that the control fills its whole area, which Paint does only while
  // transparent_ is off, so flag and field change together.
  TControlStyle style = ControlStyle();
  if (value) style.Exclude(csOpaque);
  else style.Include(csOpaque);
  SetControlStyle(style);
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
  if (layout_ == value) return;
  layout_ = value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
  if (showAccelChar_ == value) return;
  showAccelChar_ = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* value) {
  focusControl_ = value;
  // Asks the control to report its destruction, so that Notification can clear focusControl_
  // before it dangles.
  if (value) value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

UINT TCustomLabel::TextFormat() const {
  UINT format = DT_EXPANDTABS;
  if (wordWrap_) format |= DT_WORDBREAK;
  else format |= DT_SINGLELINE;
  // Without DT_NOPREFIX an ampersand underlines the next character instead of being drawn.
  if (!showAccelChar_) format |= DT_NOPREFIX;
  if (alignment_ == taCenter) format |= DT_CENTER;
  else if (alignment_ == taRightJustify) format |= DT_RIGHT;
  return format;
}

void TCustomLabel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  if (!transparent_) {
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(r);
  }
  const std::string text = Caption();
  if (text.empty()) return;
  HDC dc = canvas->Handle();
  w9x::vcl::DcFont font(dc, Font());
  UINT format = TextFormat();
  if (layout_ != tlTop) {
    // DrawText can align only a single line vertically, so the height is measured on a copy of the
    // rectangle and the top is moved: in 50 pixels, a text 20 high starts at 15 when centred and
    // at 30 at the bottom.
    RECT size = r;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &size, format | DT_CALCRECT);
    const int h = size.bottom - size.top;
    if (layout_ == tlCenter) r.top += (r.bottom - r.top - h) / 2;
    else r.top = r.bottom - h;
  }
  w9x::vcl::DrawCaption(dc, text, r, format, Enabled());
}

void TCustomLabel::AdjustBounds() {
  if (!autoSize_ || ComponentState().Contains(csLoading)) return;
  const std::string text = Caption();
  w9x::vcl::MeasureDC measure;
  HGDIOBJ old = SelectObject(measure.Get(), Font()->Handle());
  // A single line is measured from zero width and widens to fit; wrapped text keeps the present
  // width as its limit and grows downwards.
  RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
  // An empty caption still takes one line, so that the label stays visible to a user.
  const std::string sample = text.empty() ? std::string(" ") : text;
  DrawTextA(measure.Get(), sample.c_str(), static_cast<int>(sample.size()), &r, TextFormat() | DT_CALCRECT);
  SelectObject(measure.Get(), old);
  int left = Left();
  const int width = r.right - r.left;
  // Holds the right edge still: left 10, width 65 and a text 40 wide give a new left of 35, and
  // the edge stays at 75.
  if (!wordWrap_ && alignment_ == taRightJustify) left += Width() - width;
  SetBounds(left, Top(), width, r.bottom - r.top);
}

void TCustomLabel::Loaded() {
  inherited::Loaded();
  AdjustBounds();
}

void TCustomLabel::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      AdjustBounds();
      Invalidate();
      break;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
      Invalidate();
      break;
    case CM_DIALOGCHAR:
      // An accelerator is claimed only if the focus can really move; otherwise the message goes on
      // to the inherited handling.
      if (focusControl_ && Enabled() && showAccelChar_ &&
          w9x::vcl::IsAccel(static_cast<WORD>(message.WParam), Caption()) && focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        message.Result = 1;
        return;
      }
      break;
    default:
      break;
  }
  inherited::Dispatch(message);
}

void TCustomLabel::SetTextValue(const std::string& value) {
  inherited::SetTextValue(value);
  AdjustBounds();
  Invalidate();
}
