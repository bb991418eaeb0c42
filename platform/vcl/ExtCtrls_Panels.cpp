// Bevels and panels: every edge through the style painter (DrawEdge).

#include "vcl/DcState.h"
#include "vcl/ExtCtrls.h"

W9X_IMPLEMENT_CLASS(TBevel)
W9X_IMPLEMENT_CLASS(TCustomPanel)
W9X_IMPLEMENT_CLASS(TPanel)

namespace {

// A one-pixel line along the top (or left) side of `r`: grey when `shadow`, else white.
void EdgeLine(HDC dc, RECT r, bool shadow, bool vertical) {
  DrawEdge(dc, &r, shadow ? BDR_SUNKENOUTER : BDR_RAISEDINNER, vertical ? BF_LEFT : BF_TOP);
}

}  // namespace

namespace w9x::vcl {

// Each pass takes one pixel off every side of `r`, through BF_ADJUST or InflateRect, so on return
// `r` is the area inside the ring. A cut that is neither lowered nor raised draws nothing but uses
// the same room: a width of 3 turns 100 by 40 into 94 by 34.
void DrawBevelRing(HDC dc, TRect& r, TBevelCut cut, int width) {
  for (int i = 0; i < width; ++i) {
    if (cut == bvLowered) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    else if (cut == bvRaised) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    else InflateRect(&r, -1, -1);
  }
}

}  // namespace w9x::vcl

// ---- TBevel ------------------------------------------------------------------------------

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value) {
  if (shape_ == value) return;
  shape_ = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  if (style_ == value) return;
  style_ = value;
  Invalidate();
}

void TBevel::Paint() {
  HDC dc = Canvas()->Handle();
  TRect r = ClientRect();
  // The client rectangle starts at (0, 0), so its right and bottom are the width and the height.
  const int w = r.right;
  const int h = r.bottom;
  // A lowered line is grey above (or left of) white; a raised one the other way.
  const bool lowered = style_ == bsLowered;
  switch (shape_) {
    case bsBox:
      DrawEdge(dc, &r, lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
      break;
    case bsFrame:
      // BF_ADJUST moves `r` inside the edge just drawn, so the opposite edge lands one pixel
      // further in. Without it the second call would paint over the first.
      DrawEdge(dc, &r, lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
      DrawEdge(dc, &r, lowered ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
      break;
    case bsTopLine:
      EdgeLine(dc, RECT{0, 0, w, 1}, lowered, false);
      EdgeLine(dc, RECT{0, 1, w, 2}, !lowered, false);
      break;
    case bsBottomLine:
      // Each strip is one pixel high and only its top side is drawn. In a lowered bevel 50 pixels
      // high, row 48 is grey and row 49 white.
      EdgeLine(dc, RECT{0, h - 2, w, h - 1}, lowered, false);
      EdgeLine(dc, RECT{0, h - 1, w, h}, !lowered, false);
      break;
    case bsLeftLine:
      EdgeLine(dc, RECT{0, 0, 1, h}, lowered, true);
      EdgeLine(dc, RECT{1, 0, 2, h}, !lowered, true);
      break;
    case bsRightLine:
      EdgeLine(dc, RECT{w - 2, 0, w - 1, h}, lowered, true);
      EdgeLine(dc, RECT{w - 1, 0, w, h}, !lowered, true);
      break;
    case bsSpacer:
      break;
  }
}

void TBevel::Publish(w9x::vcl::Published<TBevel>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Align", "Visible", kHints});
  p.Enum("Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox);
  p.Enum("Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered);
}

// ---- TCustomPanel ------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  // Replaces the inherited style set, where TBevel adds to it. csOpaque matches Paint, which fills
  // the whole client area.
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                csDoubleClicks, csReplicatable});
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentColor(false);
}

void TCustomPanel::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  if (borderStyle_ == bsSingle) {
    // The sunken edge needs both the program-wide switch and this panel's Ctl3D; otherwise a plain
    // frame is used. Either one lies outside the client area, so InnerRect does not count it.
    if (w9x::vcl::NewStyleControls && Ctl3D()) params.ExStyle |= WS_EX_CLIENTEDGE;
    else params.Style |= WS_BORDER;
  }
}

// Adds up the room that Paint uses on each side. With both bevels on, a BevelWidth of 2 and a
// BorderWidth of 3 the inset is 2 + 3 + 2 = 7. The two methods must agree, or aligned children
// would cover the bevels.
TRect TCustomPanel::InnerRect() {
  TRect r = ClientRect();
  int inset = borderWidth_;
  if (bevelOuter_ != bvNone) inset += bevelWidth_;
  if (bevelInner_ != bvNone) inset += bevelWidth_;
  InflateRect(&r, -inset, -inset);
  return r;
}

void TCustomPanel::AlignControls(TControl* control, TRect& rect) {
  TRect inner = InnerRect();
  // Intersecting, rather than assigning, keeps whatever the caller has already cut from `rect`.
  IntersectRect(&rect, &rect, &inner);
  inherited::AlignControls(control, rect);
}

// Works inwards from the client edge: outer bevel, border gap, inner bevel. `r` holds what is left
// after each step, so the caption is placed inside the bevels. The fill has to come first, since
// it covers the whole client area.
void TCustomPanel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(r);
  HDC dc = canvas->Handle();
  if (bevelOuter_ != bvNone) w9x::vcl::DrawBevelRing(dc, r, bevelOuter_, bevelWidth_);
  InflateRect(&r, -borderWidth_, -borderWidth_);
  if (bevelInner_ != bvNone) w9x::vcl::DrawBevelRing(dc, r, bevelInner_, bevelWidth_);
  const std::string caption = Caption();
  if (caption.empty()) return;
  // Must live until DrawCaption has returned, as its destructor puts the former font and colour
  // back.
  w9x::vcl::DcFont font(dc, Font());
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
  // Left alignment needs no flag, DT_LEFT being zero.
  if (alignment_ == taCenter) format |= DT_CENTER;
  else if (alignment_ == taRightJustify) format |= DT_RIGHT;
  w9x::vcl::DrawCaption(dc, caption, r, format, Enabled());
}

// A bevel that comes or goes changes InnerRect, so aligned children are placed again as well as
// the panel repainted. A change between two visible kinds takes the same path.
void TCustomPanel::SetBevelOuter(TBevelCut value) {
  if (bevelOuter_ == value) return;
  bevelOuter_ = value;
  ReAlign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
  if (bevelInner_ == value) return;
  bevelInner_ = value;
  ReAlign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(TBevelWidth value) {
  // A bevel is turned off with bvNone, not with a width of zero.
  if (value < 1) value = 1;
  if (bevelWidth_ == value) return;
  bevelWidth_ = value;
  ReAlign();
  Invalidate();
}

void TCustomPanel::SetBorderWidth(TBorderWidth value) {
  if (value < 0) value = 0;
  if (borderWidth_ == value) return;
  borderWidth_ = value;
  ReAlign();
  Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  // The border is a window style set in CreateParams, so a repaint alone would not show the
  // change.
  RecreateWnd();
}

void TCustomPanel::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  Invalidate();
}

// Paint draws the caption and its enabled look, so a change of either needs a repaint. The message
// still goes on to the base class.
void TCustomPanel::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    default:
      break;
  }
  inherited::Dispatch(message);
}

void TPanel::Publish(w9x::vcl::Published<TPanel>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Align", "Caption", kWindowed, kClickEvents, kFocusEvents, kMouseEvents, kDragEvents});
  // The defaults here repeat the initial values of the fields in the class; change both together.
  p.Enum("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment).Default(taCenter);
  p.Enum("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter).Default(bvRaised);
  p.Enum("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).Default(bvNone);
  p.Int("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
  p.Int("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth).Default(0);
  p.Enum("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle).Default(bsNone);
}
