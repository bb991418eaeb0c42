/*
 * Wraps GDI fonts, brushes, pens, device contexts and bitmaps in objects whose handles are made
 * when first needed. A value change drops the cached handle and raises OnChange; a canvas listens
 * to its own font, brush and pen this way and selects them again before the next drawing call.
 * Bitmaps keep a memory device context for reading and drawing, and may hold just a resource name
 * and size until their pixels are wanted. Pictures own one bitmap and pass its change notices on.
 */
#include "vcl/Graphics.h"

#include <algorithm>

#include "vcl/Consts.h"
#include "win32/Platform.h"
#include "win32/Resources.h"

W9X_IMPLEMENT_CLASS(TGraphicsObject)
W9X_IMPLEMENT_CLASS(TFont)
W9X_IMPLEMENT_CLASS(TBrush)
W9X_IMPLEMENT_CLASS(TPen)
W9X_IMPLEMENT_CLASS(TCanvas)
W9X_IMPLEMENT_CLASS(TGraphic)
W9X_IMPLEMENT_CLASS(TBitmap)
W9X_IMPLEMENT_CLASS(TPicture)

COLORREF ColorToRGB(TColor color) {
  // System colours have the top bit set, so they are negative as a signed TColor. clBtnFace is
  // 0x8000000F: the low byte, 15, is the index given to GetSysColor. The result can change
  // whenever the user's colour scheme does.
  if (color < 0) return GetSysColor(color & 0xFF);
  // The mask drops flag bits above the three colour bytes, so clNone comes out as 0xFFFFFF and
  // clDefault as 0. Callers that treat those two specially must test for them before converting.
  return static_cast<COLORREF>(color) & 0xFFFFFF;
}

namespace w9x::vcl {
const std::vector<IdentValue>& ColorIdents() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. clLtGray and clDkGray are left out: they equal clSilver and clGray, and this way a
  // listed value has a single name.
  static const std::vector<IdentValue> idents = {
      {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
      {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
      {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
      {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
      {"clScrollBar", clScrollBar}, {"clBackground", clBackground}, {"clActiveCaption", clActiveCaption},
      {"clInactiveCaption", clInactiveCaption}, {"clMenu", clMenu}, {"clWindow", clWindow},
      {"clWindowFrame", clWindowFrame}, {"clMenuText", clMenuText}, {"clWindowText", clWindowText},
      {"clCaptionText", clCaptionText}, {"clActiveBorder", clActiveBorder},
      {"clInactiveBorder", clInactiveBorder}, {"clAppWorkSpace", clAppWorkSpace},
      {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace},
      {"clBtnShadow", clBtnShadow}, {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
      {"clInactiveCaptionText", clInactiveCaptionText}, {"clBtnHighlight", clBtnHighlight},
      {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText},
      {"clInfoBk", clInfoBk}, {"clNone", clNone}, {"clDefault", clDefault}};
  return idents;
}

HINSTANCE MainInstance() { return GetModuleHandleA(nullptr); }
}  // namespace w9x::vcl

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

// ---- TFont -----------------------------------------------------------------------------
void TFont::Publish(w9x::vcl::Published<TFont>& p) {
  p.Int("Charset", &TFont::CharSet, &TFont::SetCharSet);
  p.Int("Color", &TFont::Color, &TFont::SetColor).Idents(w9x::vcl::ColorIdents());
  p.Int("Height", &TFont::Height, &TFont::SetHeight);
  p.String("Name", &TFont::Name, &TFont::SetName);
  p.Enum("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
  // Size is computed from Height and has no field of its own, so storing both would write the same
  // value twice.
  p.Int("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  p.Set("Style", &TFont::Style, &TFont::SetStyle);
}

TFont::TFont() = default;
TFont::~TFont() { FreeHandle(); }

void TFont::FreeHandle() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

void TFont::Changed() {
  // Whoever has the old font selected lets go of it in OnChange before it is deleted.
  HFONT old = handle_;
  handle_ = nullptr;
  TGraphicsObject::Changed();
  if (old) DeleteObject(old);
}

void TFont::Assign(TPersistent* source) {
  if (auto* f = dynamic_cast<TFont*>(source)) {
    // Equal fonts end here without a notice, which also covers assigning a font to itself and
    // keeps the existing handle.
    if (*f == *this) return;
    name_ = f->name_;
    height_ = f->height_;
    style_ = f->style_;
    color_ = f->color_;
    pitch_ = f->pitch_;
    charSet_ = f->charSet_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

bool TFont::operator==(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && color_ == o.color_ &&
         pitch_ == o.pitch_ && charSet_ == o.charSet_;
}

HFONT TFont::Handle() {
  // Created on first use and kept until Changed or the destructor drops it. The colour is not part
  // of a LOGFONT; the canvas applies it when it writes text.
  if (!handle_) {
    LOGFONTA lf{};
    lf.lfHeight = height_;
    lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style_.Contains(fsItalic);
    lf.lfUnderline = style_.Contains(fsUnderline);
    lf.lfStrikeOut = style_.Contains(fsStrikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet_);
    lf.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    // At most LF_FACESIZE - 1 characters are copied. The structure was zeroed above, so a longer
    // name is cut but still ends in a null.
    std::size_t n = std::min<std::size_t>(name_.size(), LF_FACESIZE - 1);
    std::copy_n(name_.begin(), n, lf.lfFaceName);
    handle_ = CreateFontIndirectA(&lf);
  }
  return handle_;
}

void TFont::SetName(const std::string& name) {
  if (name.empty() || name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

namespace {
int MulDiv(int a, int b, int c) {
  long long p = static_cast<long long>(a) * b;
  // Adding half the divisor, with the sign of the product, rounds to the nearest integer, halves
  // away from zero; plain division would cut toward zero. The 64-bit product keeps large factors
  // from overflowing.
  long long q = p >= 0 ? (p + c / 2) / c : (p - c / 2) / c;
  return static_cast<int>(q);
}
}  // namespace

// Points are 1/72 inch and the screen is taken as 96 pixels per inch. Height -11 gives -792 / 96,
// rounded to -8, so size 8; SetSize(8) gives 768 / 72, rounded to 11, so height -11 again. A
// positive (cell) height reads as a negative size.
int TFont::Size() const { return -MulDiv(height_, 72, 96); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, 96, 72)); }

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  Changed();
}

void TFont::SetCharSet(int charSet) {
  if (charSet == charSet_) return;
  charSet_ = charSet;
  Changed();
}

// ---- TBrush, TPen ----------------------------------------------------------------------
void TBrush::Publish(w9x::vcl::Published<TBrush>& p) {
  p.Int("Color", &TBrush::Color, &TBrush::SetColor).Idents(w9x::vcl::ColorIdents()).Default(clWhite);
  p.Enum("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

TBrush::~TBrush() {
  if (handle_) DeleteObject(handle_);
}

// Same order as TFont::Changed: the field is cleared first so that a listener asking for the
// handle gets a new brush, and the old one is deleted after the canvas has deselected it.
void TBrush::Changed() {
  HBRUSH old = handle_;
  handle_ = nullptr;
  TGraphicsObject::Changed();
  if (old) DeleteObject(old);
}

void TBrush::Assign(TPersistent* source) {
  if (auto* b = dynamic_cast<TBrush*>(source)) {
    if (b->color_ == color_ && b->style_ == style_) return;
    color_ = b->color_;
    style_ = b->style_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

HBRUSH TBrush::Handle() {
  if (!handle_) {
    // The stock brush is returned without being stored in handle_, so Changed and the destructor
    // deal just with brushes created here.
    if (style_ == bsClear) return GetStockObject(NULL_BRUSH);
    handle_ = CreateSolidBrush(ColorToRGB(color_));
  }
  return handle_;
}

void TBrush::SetColor(TColor color) {
  // Giving a clear brush a colour turns it solid, even if the colour is the one it already has. To
  // end up with a clear brush, set the style after the colour.
  if (color == color_ && style_ != bsClear) return;
  color_ = color;
  if (style_ == bsClear) style_ = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TPen::Publish(w9x::vcl::Published<TPen>& p) {
  p.Int("Color", &TPen::Color, &TPen::SetColor).Idents(w9x::vcl::ColorIdents()).Default(clBlack);
  p.Enum("Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy);
  p.Enum("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
  p.Int("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

TPen::~TPen() {
  if (handle_) DeleteObject(handle_);
}

void TPen::Changed() {
  HPEN old = handle_;
  handle_ = nullptr;
  TGraphicsObject::Changed();
  if (old) DeleteObject(old);
}

void TPen::Assign(TPersistent* source) {
  if (auto* p = dynamic_cast<TPen*>(source)) {
    color_ = p->color_;
    width_ = p->width_;
    style_ = p->style_;
    mode_ = p->mode_;
    Changed();
    return;
  }
  TGraphicsObject::Assign(source);
}

HPEN TPen::Handle() {
  if (!handle_) {
    static const int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOT, PS_NULL, PS_INSIDEFRAME};
    handle_ = CreatePen(kStyles[style_], width_, ColorToRGB(color_));
  }
  return handle_;
}

void TPen::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TPen::SetWidth(int width) {
  // Negative widths are ignored. Zero is accepted and gives GDI's thinnest line, one pixel wide.
  if (width == width_ || width < 0) return;
  width_ = width;
  Changed();
}

void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TPen::SetMode(TPenMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Changed();
}

// ---- TCanvas ---------------------------------------------------------------------------
TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()), brush_(std::make_unique<TBrush>()), pen_(std::make_unique<TPen>()) {
  // The canvas occupies the OnChange of its three tools, and replacing one of these handlers would
  // leave a deleted handle selected in the device context. Capturing this is sound because the
  // canvas owns the tools.
  auto invalidate = [this](TObject*) { DeselectHandles(); };
  font_->OnChange = invalidate;
  brush_->OnChange = invalidate;
  pen_->OnChange = invalidate;
}

// Runs before the members are destroyed, so the font, brush and pen are out of the device context
// when their destructors delete the handles.
TCanvas::~TCanvas() { DeselectHandles(); }

HDC TCanvas::Handle() {
  if (!dc_) CreateHandle();
  // The base CreateHandle does nothing, so a plain TCanvas must be given a device context through
  // SetHandle before it is used.
  if (!dc_) throw EInvalidOperation("Leinwand erlaubt kein Zeichnen");
  return dc_;
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  // The previous context gets its original objects back before it is let go. It is not deleted
  // here: the canvas does not own its device context.
  DeselectHandles();
  dc_ = dc;
}

void TCanvas::DeselectHandles() {
  // Uses dc_ directly and not Handle(), so that a change of font on a canvas without a context
  // does not create one.
  if (dc_ && stateValid_) {
    if (oldFont_) SelectObject(dc_, oldFont_);
    if (oldBrush_) SelectObject(dc_, oldBrush_);
    if (oldPen_) SelectObject(dc_, oldPen_);
  }
  oldFont_ = oldBrush_ = oldPen_ = nullptr;
  stateValid_ = false;
}

void TCanvas::RequireState() {
  // Must come before the stateValid_ test: Handle() may attach a new context through SetHandle,
  // which resets the flag. The objects SelectObject returns are kept for DeselectHandles to put
  // back.
  HDC dc = Handle();
  if (stateValid_) return;
  oldFont_ = SelectObject(dc, font_->Handle());
  oldBrush_ = SelectObject(dc, brush_->Handle());
  oldPen_ = SelectObject(dc, pen_->Handle());
  static const int kRops[] = {R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOT, R2_XORPEN};
  // The mode belongs to the device context and not to the pen handle. Changing it still works
  // because SetMode invalidates the state, and the next RequireState gets here again.
  SetROP2(dc, kRops[pen_->Mode()]);
  stateValid_ = true;
}

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

void TCanvas::FillRect(const TRect& rect) {
  RequireState();
  Changing();
  ::FillRect(dc_, &rect, brush_->Handle());
  Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
  RequireState();
  Changing();
  ::FrameRect(dc_, &rect, brush_->Handle());
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  RequireState();
  Changing();
  ::Rectangle(dc_, x1, y1, x2, y2);
  Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  RequireState();
  Changing();
  ::Ellipse(dc_, x1, y1, x2, y2);
  Changed();
}

// Raises neither OnChanging nor OnChange, since no pixel is touched. penPos_ mirrors the position
// GDI keeps in the context.
void TCanvas::MoveTo(int x, int y) {
  RequireState();
  MoveToEx(dc_, x, y, nullptr);
  penPos_ = Point(x, y);
}

void TCanvas::LineTo(int x, int y) {
  RequireState();
  Changing();
  ::LineTo(dc_, x, y);
  penPos_ = Point(x, y);
  Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  RequireState();
  Changing();
  // Background mode and both colours are attributes of the context, not of the selected font or
  // brush, so they are set for each text call. A clear brush leaves what lies behind the letters
  // visible.
  SetBkMode(dc_, brush_->Style() == bsClear ? TRANSPARENT : OPAQUE);
  SetBkColor(dc_, ColorToRGB(brush_->Color()));
  SetTextColor(dc_, ColorToRGB(font_->Color()));
  TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
  penPos_ = Point(x + TextWidth(text), y);
  Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
  RequireState();
  Changing();
  UINT options = ETO_CLIPPED;
  if (brush_->Style() != bsClear) options |= ETO_OPAQUE;
  SetBkColor(dc_, ColorToRGB(brush_->Color()));
  SetTextColor(dc_, ColorToRGB(font_->Color()));
  SetBkMode(dc_, brush_->Style() == bsClear ? TRANSPARENT : OPAQUE);
  ExtTextOutA(dc_, x, y, options, &rect, text.data(), static_cast<UINT>(text.size()), nullptr);
  Changed();
}

SIZE TCanvas::TextExtent(const std::string& text) {
  RequireState();
  SIZE size{0, 0};
  // A failed measurement counts as 0 by 0. Measuring depends on the selected font, hence
  // RequireState, so it needs a device context just as drawing does.
  if (!GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size)) size = SIZE{0, 0};
  return size;
}

int TCanvas::TextWidth(const std::string& text) { return TextExtent(text).cx; }
int TCanvas::TextHeight(const std::string& text) { return TextExtent(text).cy; }

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  graphic->Draw(*this, Rect(x, y, x + graphic->Width(), y + graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
  if (graphic && !graphic->Empty()) graphic->Draw(*this, rect);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
  RequireState();
  source->RequireState();
  Changing();
  // The picture is scaled when the two rectangles differ in size, and the copy mode used is that
  // of the destination canvas.
  StretchBlt(dc_, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, source->Handle(),
             sourceRect.left, sourceRect.top, sourceRect.right - sourceRect.left, sourceRect.bottom - sourceRect.top,
             copyMode_);
  Changed();
}

// GDI draws the focus rectangle by XOR, so a second call with the same rectangle removes it.
void TCanvas::DrawFocusRect(const TRect& rect) {
  RequireState();
  Changing();
  ::DrawFocusRect(dc_, &rect);
  Changed();
}

TColor TCanvas::Pixels(int x, int y) {
  RequireState();
  // For a point outside the clipping region GetPixel returns CLR_INVALID, which reads as -1 here.
  return static_cast<TColor>(GetPixel(dc_, x, y));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
  RequireState();
  Changing();
  SetPixel(dc_, x, y, ColorToRGB(color));
  Changed();
}

// ---- TGraphic, TBitmap -----------------------------------------------------------------
void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

void TGraphic::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Changed();
}

// The canvas of a bitmap draws into the bitmap's memory device context.
class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}

 protected:
  // Called when the canvas has no context, at first use and again after FreeImage has detached it.
  // The bitmap owns the context.
  void CreateHandle() override { SetHandle(bitmap_->MemoryDC()); }

 private:
  TBitmap* bitmap_;
};

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // The canvas goes first, while memDC_ still exists, so that it can take its font, brush and pen
  // out of it.
  canvas_.reset();
  FreeImage();
}

void TBitmap::FreeImage() {
  // The order matters: the canvas lets go of the context, the bitmap is deselected, then context
  // and bitmap are deleted, as GDI will not delete a bitmap that is still selected. Size and
  // resource name are left for the caller to update.
  if (canvas_) canvas_->SetHandle(nullptr);
  if (memDC_) {
    SelectObject(memDC_, oldBitmap_);
    DeleteDC(memDC_);
    memDC_ = nullptr;
    oldBitmap_ = nullptr;
  }
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
  pending_ = false;
}

void TBitmap::Decode() {
  if (!pending_) return;
  // Cleared before loading, so a resource that fails to load is not tried again; the bitmap then
  // becomes empty with size 0 by 0.
  pending_ = false;
  handle_ = LoadBitmapA(pendingInstance_, resourceName_.c_str());
  if (handle_) return;
  // Its header promised a picture the rest of it does not hold.
  width_ = height_ = 0;
  resourceName_.clear();
}

HBITMAP TBitmap::Handle() const {
  const_cast<TBitmap*>(this)->Decode();
  return handle_;
}

HDC TBitmap::MemoryDC() {
  Decode();
  // A context needs a real bitmap, so an empty one gets at least one pixel each way. After
  // SetWidth(40) on an empty bitmap the size is 40 by 0 and there is no handle; drawing on its
  // canvas then makes it 40 by 1.
  if (!handle_) Resize(std::max(width_, 1), std::max(height_, 1));
  if (!memDC_) {
    memDC_ = CreateCompatibleDC(nullptr);
    oldBitmap_ = SelectObject(memDC_, handle_);
  }
  return memDC_;
}

TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TBitmapCanvas>(this);
  return canvas_.get();
}

void TBitmap::Resize(int width, int height) {
  // Pixels still waiting in a resource are loaded first, because the old picture has to be carried
  // over. No notice is raised here; SetWidth and SetHeight do that.
  Decode();
  width = std::max(width, 0);
  height = std::max(height, 0);
  HBITMAP fresh = nullptr;
  if (width > 0 && height > 0) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from top to bottom.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    fresh = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Thrown before the old image is touched, so a failure leaves the bitmap as it was.
    if (!fresh) throw EOutOfResources("Bitmap kann nicht angelegt werden");
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, fresh);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    // Keeps the part both sizes share, over white. Growing 16 by 16 to 32 by 16 copies the left 16
    // columns and leaves the right 16 white.
    if (handle_) BitBlt(dc, 0, 0, std::min(width, width_), std::min(height, height_), MemoryDC(), 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  FreeImage();
  handle_ = fresh;
  width_ = width;
  height_ = height;
  // The pixels no longer match the resource, so its name must not be used to reload or store them.
  resourceName_.clear();
}

void TBitmap::SetWidth(int width) {
  if (width == width_) return;
  Resize(width, height_);
  Changed();
}

void TBitmap::SetHeight(int height) {
  if (height == height_) return;
  Resize(width_, height);
  Changed();
}

void TBitmap::SetHandle(HBITMAP bitmap) {
  FreeImage();
  handle_ = bitmap;
  width_ = height_ = 0;
  BITMAP bm{};
  if (bitmap && GetObjectA(bitmap, sizeof bm, &bm)) {
    width_ = bm.bmWidth;
    height_ = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
  }
  resourceName_.clear();
  Changed();
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
  SIZE size{};
  if (!w9x::win32::BitmapResourceSize(instance, name.c_str(), size)) {
    // No header to take the size from: decoded now, or empty.
    SetHandle(LoadBitmapA(instance, name.c_str()));
    // SetHandle has just cleared the name, so it is set afterwards, and just when a picture was
    // loaded.
    if (handle_) resourceName_ = name;
    return;
  }
  FreeImage();
  width_ = size.cx;
  height_ = size.cy;
  resourceName_ = name;
  pendingInstance_ = instance;
  // Set after FreeImage, which clears the flag. With handle_ null and pending_ true the bitmap
  // does not count as empty, so it is still drawn, and Decode fetches the pixels then.
  pending_ = true;
  Changed();
}

void TBitmap::Assign(TPersistent* source) {
  if (auto* b = dynamic_cast<TBitmap*>(source)) {
    if (b == this) return;
    // A source with a resource name is loaded again by that name, which can leave both copies
    // undecoded. Otherwise the pixels are copied into a new bitmap of the same size, and a source
    // without pixels leaves this one empty.
    if (!b->resourceName_.empty()) {
      LoadFromResourceName(w9x::vcl::MainInstance(), b->resourceName_);
    } else {
      FreeImage();
      width_ = height_ = 0;
      if (b->handle_) {
        Resize(b->width_, b->height_);
        BitBlt(MemoryDC(), 0, 0, width_, height_, b->MemoryDC(), 0, 0, SRCCOPY);
      }
    }
    transparent_ = b->transparent_;
    transparentColor_ = b->transparentColor_;
    transparentMode_ = b->transparentMode_;
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

TColor TBitmap::TransparentColor() {
  if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
  Decode();
  if (!handle_ || height_ == 0) return clDefault;
  // Rows count from the top, so the bottom-left pixel of a 32 by 16 bitmap is (0, 15). An empty
  // bitmap has answered clDefault above.
  return static_cast<TColor>(GetPixel(MemoryDC(), 0, height_ - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
  transparentColor_ = color;
  // Setting clDefault returns to the automatic colour; any other value fixes it.
  transparentMode_ = color == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  Decode();
  if (!handle_) return;
  HDC dest = canvas.Handle();
  HDC src = MemoryDC();
  int w = rect.right - rect.left;
  int h = rect.bottom - rect.top;
  // Opaque drawing stretches to the rectangle and honours the canvas's copy mode. Transparent
  // drawing below does neither: it copies at original size, cut to the smaller of picture and
  // rectangle.
  if (!transparent_) {
    if (w == width_ && h == height_)
      BitBlt(dest, rect.left, rect.top, w, h, src, 0, 0, canvas.CopyMode());
    else
      StretchBlt(dest, rect.left, rect.top, w, h, src, 0, 0, width_, height_, canvas.CopyMode());
    return;
  }
  // Transparent drawing copies the runs of pixels that are not the transparent colour,
  // row by row (the pictures drawn so are glyphs and animation frames).
  COLORREF key = ColorToRGB(TransparentColor());
  for (int y = 0; y < std::min(h, height_); ++y) {
    int x = 0;
    int limit = std::min(w, width_);
    // Each pass skips key pixels, then copies the run after them. With K as key, the row K K R R K
    // G copies two pixels from x = 2, then one from x = 5.
    while (x < limit) {
      while (x < limit && (GetPixel(src, x, y) & 0xFFFFFF) == key) ++x;
      int start = x;
      while (x < limit && (GetPixel(src, x, y) & 0xFFFFFF) != key) ++x;
      // A row ending in key pixels leaves x equal to start, and nothing is copied.
      if (x > start) BitBlt(dest, rect.left + start, rect.top + y, x - start, 1, src, start, y, SRCCOPY);
    }
  }
}

// ---- TPicture --------------------------------------------------------------------------
TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

void TPicture::SetGraphic(TGraphic* graphic) {
  if (!graphic) {
    graphic_.reset();
  } else {
    auto bitmap = std::make_unique<TBitmap>();
    // The copy is complete before graphic_ is replaced, so the picture's own graphic may be passed
    // in. OnChange is connected later, so the copying itself raises no notice and listeners hear
    // one Changed at the end.
    bitmap->Assign(graphic);
    graphic_ = std::move(bitmap);
  }
  if (graphic_) graphic_->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

// Creating the empty bitmap raises no notice. The pointer belongs to the picture and is valid
// until SetGraphic replaces the graphic.
TBitmap* TPicture::Bitmap() {
  auto* b = dynamic_cast<TBitmap*>(graphic_.get());
  if (!b) {
    graphic_ = std::make_unique<TBitmap>();
    graphic_->OnChange = [this](TObject*) { Changed(); };
    b = static_cast<TBitmap*>(graphic_.get());
  }
  return b;
}

void TPicture::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
  // The bitmap raises its own OnChange, which reaches the picture's listeners through the handler
  // set in Bitmap or SetGraphic.
  Bitmap()->LoadFromResourceName(instance, name);
}

void TPicture::Assign(TPersistent* source) {
  // Null clears the picture, as does a source picture that holds no graphic. A bare graphic is
  // accepted as well as another picture.
  if (!source) {
    SetGraphic(nullptr);
  } else if (auto* p = dynamic_cast<TPicture*>(source)) {
    SetGraphic(p->Graphic());
  } else if (auto* g = dynamic_cast<TGraphic*>(source)) {
    SetGraphic(g);
  } else {
    TPersistent::Assign(source);
  }
}
