/*
 * Holds the settings of a push button with a bitmap and paints it through owner drawing.
 * CreateParams gives the native button its owner-draw type, so painting arrives as CN_DRAWITEM,
 * which Dispatch passes to DrawItem. The setters for the look store a value and invalidate, and
 * DrawItem later gathers those values into a ButtonContent for DrawButtonContent. SetGlyphName
 * goes through SetGlyph, so both ways of giving a bitmap share one path.
 */
#include "vcl/Buttons.h"

#include "vcl/DcState.h"
#include "vcl/GlyphCells.h"
#include "win32/gdi/StylePainter.h"

W9X_IMPLEMENT_CLASS(TBitBtn)

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(std::make_unique<TBitmap>()) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // The button type is a number in the low bits, not a set of flags, so the old type is cleared
  // before the new one goes in.
  params.Style = (params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TBitBtn::ActiveChanged() { Invalidate(); }

void TBitBtn::SetGlyph(TBitmap* value) {
  glyph_->Assign(value);
  glyphName_.clear();
  // A result of 0 keeps the present cell count.
  if (const int cells = w9x::vcl::SquareCells(glyph_.get())) numGlyphs_ = cells;
  Invalidate();
}

void TBitBtn::SetGlyphName(const std::string& name) {
  TBitmap loaded;
  if (!name.empty()) loaded.LoadFromResourceName(w9x::vcl::MainInstance(), name);
  SetGlyph(&loaded);
  // Stored last, because SetGlyph clears the name. An empty name assigns the blank bitmap and so
  // drops the old glyph.
  glyphName_ = name;
}

void TBitBtn::SetNumGlyphs(TNumGlyphs value) {
  if (value < 1) value = 1;
  if (value > 4) value = 4;
  if (numGlyphs_ == value) return;
  numGlyphs_ = value;
  Invalidate();
}

void TBitBtn::SetKind(TBitBtnKind value) {
  kind_ = value;
  if (value == bkCustom) return;
  // Indexed by TBitBtnKind, so the order must match that enum: bkAbort is 7 and finds mrAbort,
  // while bkHelp (3) and bkClose (6) get mrNone.
  static constexpr TModalResult kResults[] = {mrNone, mrOk,    mrCancel, mrNone,  mrYes, mrNo,
                                              mrNone, mrAbort, mrRetry,  mrIgnore, mrAll};
  SetModalResult(kResults[value]);
  SetDefault(value == bkOK || value == bkYes);
  SetCancel(value == bkCancel || value == bkNo);
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value) {
  if (layout_ == value) return;
  layout_ = value;
  Invalidate();
}

void TBitBtn::SetMargin(int value) {
  if (margin_ == value) return;
  margin_ = value;
  Invalidate();
}

void TBitBtn::SetSpacing(int value) {
  if (spacing_ == value) return;
  spacing_ = value;
  Invalidate();
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  const bool down = (dis.itemState & ODS_SELECTED) != 0;
  const bool focused = (dis.itemState & ODS_FOCUS) != 0;
  // The face as the system's push button draws it.
  RECT face = dis.rcItem;
  w9x::win32::style::PushButton(dc, face, down, Active());
  w9x::vcl::DcFont font(dc, Font());
  w9x::vcl::ButtonContent content;
  content.glyph = glyph_.get();
  content.numGlyphs = numGlyphs_;
  content.caption = Caption();
  // The cast needs TButtonLayout and GlyphPlace to number the sides alike.
  content.place = static_cast<w9x::vcl::GlyphPlace>(layout_);
  content.margin = margin_;
  content.spacing = spacing_;
  content.enabled = (dis.itemState & ODS_DISABLED) == 0;
  content.down = down;
  RECT area = dis.rcItem;
  InflateRect(&area, -2, -2);
  w9x::vcl::DrawButtonContent(dc, area, content);
  if (focused) {
    RECT f = dis.rcItem;
    InflateRect(&f, -4, -4);
    DrawFocusRect(dc, &f);
  }
}

void TBitBtn::Dispatch(TMessage& message) {
  if (message.Msg == CN_DRAWITEM) {
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
    message.Result = 1;
    return;
  }
  inherited::Dispatch(message);
}

void TBitBtn::Publish(w9x::vcl::Published<TBitBtn>& p) {
  p.String("Glyph", &TBitBtn::GlyphName, &TBitBtn::SetGlyphName);
  p.Int("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Default(1);
  p.Enum("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
  p.Enum("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
  p.Int("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
  p.Int("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
}
