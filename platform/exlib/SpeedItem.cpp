/*
 * Draws one speed item and follows the mouse over it. Its look comes from the press state it keeps
 * itself and from the hot item, which its bar keeps; the mouse handlers change these and
 * invalidate, and Paint reads them afresh together with the bar's options. The bar refers back to
 * the item by a plain pointer, so an item that leaves or dies must take itself out of it first.
 * Without a bar it keeps its own size and draws as an ordinary push button.
 */
#include "exlib/SpeedBar.h"

#include "vcl/DcState.h"
#include "vcl/GlyphCells.h"

W9X_IMPLEMENT_CLASS(TSpeedItem)

TSpeedItem::TSpeedItem(TComponent* owner) : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
  SetBounds(0, 0, 24, 24);
}

TSpeedItem::~TSpeedItem() {
  if (TSpeedBar* bar = Bar(); bar && bar->hot_ == this) bar->hot_ = nullptr;
}

// Null when the item has no parent or one of another class, so callers test the result.
TSpeedBar* TSpeedItem::Bar() const { return dynamic_cast<TSpeedBar*>(Parent()); }

void TSpeedItem::SetParent(TWinControl* parent) {
  // This has to come before the inherited call: afterwards Bar() would answer the new parent and
  // the old bar would keep its pointer.
  if (TSpeedBar* bar = Bar(); bar && bar->hot_ == this) bar->hot_ = nullptr;
  inherited::SetParent(parent);
  // Passing the present bounds again lets SetBounds apply the new bar's size: a 24 x 24 item put
  // on a bar of 50 x 50 buttons grows to 50 x 50.
  SetBounds(Left(), Top(), Width(), Height());
}

// An item on a bar is always the bar's button size; only its place is its own.
void TSpeedItem::SetBounds(int left, int top, int width, int height) {
  if (TSpeedBar* bar = Bar()) {
    width = bar->BtnWidth();
    height = bar->BtnHeight();
  }
  inherited::SetBounds(left, top, width, height);
}

void TSpeedItem::SetGlyph(TBitmap* value) {
  glyph_->Assign(value);
  glyphName_.clear();
  // A count of 0 leaves numGlyphs_ as it was; any other count replaces it, even one set by hand
  // earlier.
  if (const int cells = w9x::vcl::SquareCells(glyph_.get())) numGlyphs_ = cells;
  Invalidate();
}

void TSpeedItem::SetGlyphName(const std::string& name) {
  TBitmap loaded;
  // An empty name loads nothing, so the blank bitmap replaces the present glyph.
  if (!name.empty()) loaded.LoadFromResourceName(w9x::vcl::MainInstance(), name);
  SetGlyph(&loaded);
  // Set last, because SetGlyph clears the name.
  glyphName_ = name;
}

void TSpeedItem::SetNumGlyphs(int value) {
  if (value < 1) value = 1;
  if (value > 4) value = 4;
  if (numGlyphs_ == value) return;
  numGlyphs_ = value;
  Invalidate();
}

void TSpeedItem::SetSpacing(int value) {
  if (spacing_ == value) return;
  spacing_ = value;
  Invalidate();
}

void TSpeedItem::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && Enabled()) {
    // pressing_ lasts until the button is released or the click runs, while down_ also follows the
    // mouse: dragged off the item it goes false, dragged back it is true again.
    pressing_ = true;
    down_ = true;
    Invalidate();
  }
  inherited::MouseDown(button, shift, x, y);
}

void TSpeedItem::MouseMove(TShiftState shift, int x, int y) {
  if (TSpeedBar* bar = Bar(); bar && Enabled()) bar->SetHotItem(this);
  if (pressing_) {
    const TRect r = ClientRect();
    const bool inside = PtInRect(&r, Point(x, y));
    if (inside != down_) {
      down_ = inside;
      Invalidate();
    }
  }
  inherited::MouseMove(shift, x, y);
}

void TSpeedItem::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (pressing_) {
    pressing_ = false;
    down_ = false;
    Invalidate();
  }
  inherited::MouseUp(button, shift, x, y);
}

void TSpeedItem::Click() {
  // The click may run a long while (a modal window): the item is drawn released first.
  pressing_ = false;
  down_ = false;
  Invalidate();
  inherited::Click();
}

void TSpeedItem::Dispatch(TMessage& message) {
  if (message.Msg == CM_ENABLEDCHANGED && !Enabled()) {
    // A disabled item does not become hot in MouseMove either.
    if (TSpeedBar* bar = Bar(); bar && bar->hot_ == this) bar->SetHotItem(nullptr);
  }
  inherited::Dispatch(message);
}

void TSpeedItem::Paint() {
  TSpeedBar* bar = Bar();
  const TSpeedbarOptions options = bar ? bar->Options() : TSpeedbarOptions{};
  const bool hot = bar && bar->HotItem() == this;
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  TRect r = ClientRect();
  if (!options.Contains(sbFlatBtns)) {
    RECT face = r;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (down_ ? DFCS_PUSHED : 0));
  } else {
    if (!options.Contains(sbTransparentBtns)) {
      canvas->Brush()->SetColor(clBtnFace);
      canvas->Brush()->SetStyle(bsSolid);
      canvas->FillRect(r);
    }
    RECT edge = r;
    if (down_) DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    else if (hot) DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
  }
  w9x::vcl::DcFont font(dc, Font());
  w9x::vcl::ButtonContent content;
  content.glyph = glyph_.get();
  content.numGlyphs = numGlyphs_;
  content.caption = Caption();
  content.place = w9x::vcl::GlyphPlace::kTop;
  content.spacing = spacing_;
  content.enabled = Enabled() && (!bar || bar->Enabled());
  content.down = down_;
  // A disabled item is left out here; its look is chosen through content.enabled.
  content.grayed = options.Contains(sbGrayedBtns) && !hot && content.enabled;
  InflateRect(&r, -2, -2);
  w9x::vcl::DrawButtonContent(dc, r, content);
}

void TSpeedItem::Publish(w9x::vcl::Published<TSpeedItem>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {"Left", "Top", "Caption", kFont, kState, kHints, "Cursor", kClickEvents, kMouseEvents});
  p.String("Glyph", &TSpeedItem::GlyphName, &TSpeedItem::SetGlyphName);
  p.Int("NumGlyphs", &TSpeedItem::NumGlyphs, &TSpeedItem::SetNumGlyphs).Default(1);
  p.Int("Spacing", &TSpeedItem::Spacing, &TSpeedItem::SetSpacing).Default(1);
}
