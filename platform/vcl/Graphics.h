#pragma once
// Colours, fonts, brushes, pens, canvases and bitmaps over the platform's GDI.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "win32/Gdi.h"

// ---- Colours: a system colour is 80000000h + its COLOR_ index --------------------------
using TColor = std::int32_t;
constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | static_cast<unsigned>(index)); }
inline constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
inline constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
inline constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
inline constexpr TColor clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION);
inline constexpr TColor clMenu = SystemColor(COLOR_MENU);
inline constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
inline constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
inline constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
inline constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
inline constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);
inline constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER);
inline constexpr TColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
inline constexpr TColor clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE);
inline constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
inline constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
inline constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
inline constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
inline constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
inline constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
inline constexpr TColor clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT);
inline constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
inline constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
inline constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
inline constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
inline constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The RGB value a colour stands for now (system colours through GetSysColor).
COLORREF ColorToRGB(TColor color);
namespace w9x::vcl {
// The colour names a description may use ("clBtnFace"), for colour properties.
const std::vector<IdentValue>& ColorIdents();
}  // namespace w9x::vcl

// ---- Graphics objects ------------------------------------------------------------------
class TGraphicsObject : public TPersistent {
  W9X_CLASS(TGraphicsObject, TPersistent)
  // Raised after every change of a value.
  TNotifyEvent OnChange;

 protected:
  virtual void Changed();
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
W9X_ENUM_IDENTS(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut");
W9X_ENUM_IDENTS(TFontPitch, "fpDefault", "fpVariable", "fpFixed");

// Height is the character height in pixels when negative (as descriptions store it:
// -11 for 8 points at 96 pixels per inch) and the cell height when positive.
class TFont : public TGraphicsObject {
  W9X_CLASS(TFont, TGraphicsObject)
  TFont();
  ~TFont() override;
  void Assign(TPersistent* source) override;

  HFONT Handle();
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  int Height() const { return height_; }
  void SetHeight(int height);
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);
  int CharSet() const { return charSet_; }
  void SetCharSet(int charSet);
  bool operator==(const TFont& other) const;

  static void Publish(w9x::vcl::Published<TFont>& p);

 private:
  void Changed() override;
  void FreeHandle();
  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TFontStyles style_;
  TColor color_ = clWindowText;
  TFontPitch pitch_ = fpDefault;
  int charSet_ = DEFAULT_CHARSET;
  HFONT handle_ = nullptr;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
W9X_ENUM_IDENTS(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                "bsCross", "bsDiagCross");

class TBrush : public TGraphicsObject {
  W9X_CLASS(TBrush, TGraphicsObject)
  TBrush() = default;
  ~TBrush() override;
  void Assign(TPersistent* source) override;
  HBRUSH Handle();
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);
  static void Publish(w9x::vcl::Published<TBrush>& p);

 private:
  void Changed() override;
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  HBRUSH handle_ = nullptr;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmXor };
W9X_ENUM_IDENTS(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame");
W9X_ENUM_IDENTS(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmXor");

class TPen : public TGraphicsObject {
  W9X_CLASS(TPen, TGraphicsObject)
  TPen() = default;
  ~TPen() override;
  void Assign(TPersistent* source) override;
  HPEN Handle();
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Width() const { return width_; }
  void SetWidth(int width);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode);
  static void Publish(w9x::vcl::Published<TPen>& p);

 private:
  void Changed() override;
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
  HPEN handle_ = nullptr;
};

class TGraphic;

// Copy modes are raster operations (cmSrcCopy is SRCCOPY).
using TCopyMode = DWORD;
inline constexpr TCopyMode cmBlackness = BLACKNESS;
inline constexpr TCopyMode cmDstInvert = DSTINVERT;
inline constexpr TCopyMode cmMergeCopy = MERGECOPY;
inline constexpr TCopyMode cmMergePaint = MERGEPAINT;
inline constexpr TCopyMode cmNotSrcCopy = NOTSRCCOPY;
inline constexpr TCopyMode cmNotSrcErase = NOTSRCERASE;
inline constexpr TCopyMode cmPatCopy = PATCOPY;
inline constexpr TCopyMode cmPatInvert = PATINVERT;
inline constexpr TCopyMode cmPatPaint = PATPAINT;
inline constexpr TCopyMode cmSrcAnd = SRCAND;
inline constexpr TCopyMode cmSrcCopy = SRCCOPY;
inline constexpr TCopyMode cmSrcErase = SRCERASE;
inline constexpr TCopyMode cmSrcInvert = SRCINVERT;
inline constexpr TCopyMode cmSrcPaint = SRCPAINT;
inline constexpr TCopyMode cmWhiteness = WHITENESS;

// A drawing surface: a device context with the font, brush and pen selected into it as
// they are when something is drawn.
class TCanvas : public TPersistent {
  W9X_CLASS(TCanvas, TPersistent)
  TCanvas();
  ~TCanvas() override;

  // Asking for the handle of a canvas without one calls CreateHandle.
  HDC Handle();
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return dc_ != nullptr; }
  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* font) { font_->Assign(font); }
  TBrush* Brush() const { return brush_.get(); }
  void SetBrush(TBrush* brush) { brush_->Assign(brush); }
  TPen* Pen() const { return pen_.get(); }
  void SetPen(TPen* pen) { pen_->Assign(pen); }
  TCopyMode CopyMode() const { return copyMode_; }
  void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }
  TPoint PenPos() const { return penPos_; }
  void SetPenPos(TPoint p) { MoveTo(p.x, p.y); }

  void FillRect(const TRect& rect);
  void FrameRect(const TRect& rect);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Ellipse(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, const std::string& text);
  void TextRect(const TRect& rect, int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  SIZE TextExtent(const std::string& text);
  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const TRect& rect, TGraphic* graphic);
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);
  void DrawFocusRect(const TRect& rect);
  TColor Pixels(int x, int y);
  void SetPixels(int x, int y, TColor color);

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  virtual void CreateHandle() {}
  // Makes the font, brush and pen current in the device context.
  void RequireState();
  void Changing();
  void Changed();
  void DeselectHandles();

 private:
  HDC dc_ = nullptr;
  std::unique_ptr<TFont> font_;
  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TPen> pen_;
  TCopyMode copyMode_ = cmSrcCopy;
  TPoint penPos_{0, 0};
  HGDIOBJ oldFont_ = nullptr;
  HGDIOBJ oldBrush_ = nullptr;
  HGDIOBJ oldPen_ = nullptr;
  bool stateValid_ = false;
};

// ---- Pictures --------------------------------------------------------------------------
class TGraphic : public TPersistent {
  W9X_CLASS(TGraphic, TPersistent)
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
  bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool value);
  TNotifyEvent OnChange;

 protected:
  virtual void Changed();
  bool transparent_ = false;
};

enum TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TGraphic {
  W9X_CLASS(TBitmap, TGraphic)
  TBitmap();
  ~TBitmap() override;
  void Assign(TPersistent* source) override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetWidth(int width);
  void SetHeight(int height);
  bool Empty() const override { return handle_ == nullptr && !pending_; }
  void Draw(TCanvas& canvas, const TRect& rect) override;

  // The bitmap; null while it is empty. The bitmap stays the object's.
  HBITMAP Handle() const;
  // Takes ownership of `bitmap`.
  void SetHandle(HBITMAP bitmap);
  // A canvas drawing into the bitmap.
  TCanvas* Canvas();
  // Loads a bitmap resource of the program; an empty bitmap when it holds none. Its size is
  // known at once, its pixels are decoded when first drawn or asked for: a form reads
  // pictures it may never show, and a control that copies a bitmap it loaded would decode
  // it twice.
  void LoadFromResourceName(HINSTANCE instance, const std::string& name);
  // The name it was loaded by, so that a stream can name it again.
  const std::string& ResourceName() const { return resourceName_; }
  // The colour drawn as transparent: fixed, or the bottom-left pixel (tmAuto).
  TColor TransparentColor();
  void SetTransparentColor(TColor color);
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode mode) { transparentMode_ = mode; }

 private:
  friend class TBitmapCanvas;
  void Resize(int width, int height);
  void FreeImage();
  HDC MemoryDC();
  void Decode();  // the resource named, once it is needed
  HBITMAP handle_ = nullptr;
  bool pending_ = false;  // a resource not decoded yet; width_ and height_ are its size
  HINSTANCE pendingInstance_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::string resourceName_;
  TColor transparentColor_ = clDefault;
  TTransparentMode transparentMode_ = tmAuto;
  std::unique_ptr<TCanvas> canvas_;
  HDC memDC_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
};

// A picture property: holds one graphic. In a description it is the bitmap resource's name
// ("Picture = 'MAINPIC'", "Glyph = 'GREEN_TICK'").
class TPicture : public TPersistent {
  W9X_CLASS(TPicture, TPersistent)
  TPicture();
  ~TPicture() override;
  void Assign(TPersistent* source) override;
  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(TGraphic* graphic);  // copies it
  // The graphic as a bitmap (made empty when it is none).
  TBitmap* Bitmap();
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }
  void LoadFromResourceName(HINSTANCE instance, const std::string& name);
  TNotifyEvent OnChange;

 private:
  void Changed();
  std::unique_ptr<TGraphic> graphic_;
};

namespace w9x::vcl {
// Reads and writes a picture or bitmap property as its resource name; for publishing:
//   p.String("Glyph", &TBitBtn::GlyphName, &TBitBtn::SetGlyphName)
// where the control keeps a TBitmap and loads it with LoadFromResourceName.
HINSTANCE MainInstance();
}  // namespace w9x::vcl
