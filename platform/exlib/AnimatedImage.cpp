/*
 * Plays a strip of equal frames by moving a frame number on with a timer and drawing the matching
 * cell. Setters store a value and ask for a repaint, and those that decide whether or how fast the
 * animation runs also go through UpdateTimer, which alone starts and stops the timer. The ticks
 * arrive at a hidden window, since a graphic control has none of its own. The frame number stays
 * from 0 to below the number of frames, which Tick and Paint rely on.
 */
#include "exlib/AnimatedImage.h"

#include "vcl/Forms.h"
#include "vcl/GlyphCells.h"
#include "win32/Window.h"

W9X_IMPLEMENT_CLASS(TAnimatedImage)

namespace {
constexpr UINT_PTR kFrameTimer = 1;
}

TAnimatedImage::TAnimatedImage(TComponent* owner) : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
  SetBounds(0, 0, 32, 32);
}

// The hidden window's handler holds `this`, so the timer and the window go before the object does.
TAnimatedImage::~TAnimatedImage() {
  if (timerWindow_) {
    KillTimer(timerWindow_, kFrameTimer);
    w9x::vcl::DeallocateHWnd(timerWindow_);
  }
}

void TAnimatedImage::SetGlyph(TBitmap* value) {
  glyph_->Assign(value);
  // A bitmap handed over directly has no resource name, so the old one is dropped.
  glyphName_.clear();
  if (glyphNum_ >= numGlyphs_) glyphNum_ = 0;
  Invalidate();
}

void TAnimatedImage::SetGlyphName(const std::string& name) {
  TBitmap loaded;
  if (!name.empty()) loaded.LoadFromResourceName(w9x::vcl::MainInstance(), name);
  SetGlyph(&loaded);
  // Stored last because SetGlyph clears the name. An empty name leaves an empty bitmap, for which
  // Paint draws nothing.
  glyphName_ = name;
}

void TAnimatedImage::SetNumGlyphs(int value) {
  // At least one frame is kept, as Paint divides by this number and Tick takes a remainder by it.
  if (value < 1) value = 1;
  if (numGlyphs_ == value) return;
  numGlyphs_ = value;
  if (glyphNum_ >= numGlyphs_) glyphNum_ = 0;
  UpdateTimer();
  Invalidate();
}

void TAnimatedImage::SetGlyphNum(int value) {
  // A number out of range is ignored, not clamped: asking for frame 3 while there is one frame
  // does nothing, so NumGlyphs has to be set first.
  if (value < 0 || value >= numGlyphs_ || value == glyphNum_) return;
  glyphNum_ = value;
  Invalidate();
}

void TAnimatedImage::SetInterval(int ms) {
  if (interval_ == ms) return;
  interval_ = ms;
  UpdateTimer();
}

void TAnimatedImage::SetActive(bool value) {
  if (active_ == value) return;
  active_ = value;
  // Stopping goes back to the first frame; starting goes on from the frame shown.
  if (!value) glyphNum_ = 0;
  UpdateTimer();
  Invalidate();
}

void TAnimatedImage::SetTransparentColor(TColor value) {
  if (transparentColor_ == value) return;
  transparentColor_ = value;
  Invalidate();
}

void TAnimatedImage::SetCenter(bool value) {
  if (center_ == value) return;
  center_ = value;
  Invalidate();
}

void TAnimatedImage::Loaded() {
  inherited::Loaded();
  // Until loading ends UpdateTimer refuses to run, so an animation described as active is started
  // here.
  UpdateTimer();
}

void TAnimatedImage::UpdateTimer() {
  const bool run = active_ && interval_ > 0 && numGlyphs_ > 1 && !ComponentState().Contains(csLoading) &&
                   !w9x::vcl::FormCheckMode();
  if (run == running_) {
    // Setting a timer with the same window and id replaces it, which is how a new interval takes
    // effect while running.
    if (run) SetTimer(timerWindow_, kFrameTimer, static_cast<UINT>(interval_), nullptr);
    return;
  }
  running_ = run;
  if (!run) {
    if (timerWindow_) KillTimer(timerWindow_, kFrameTimer);
    return;
  }
  // Made at the first start and kept through later stops, until the destructor.
  if (!timerWindow_) {
    timerWindow_ = w9x::vcl::AllocateHWnd([this](TMessage& m) {
      if (m.Msg == WM_TIMER) Tick();
    });
  }
  SetTimer(timerWindow_, kFrameTimer, static_cast<UINT>(interval_), nullptr);
}

void TAnimatedImage::Tick() {
  // With 7 frames, 6 is followed by 0.
  glyphNum_ = (glyphNum_ + 1) % numGlyphs_;
  Invalidate();
}

void TAnimatedImage::Paint() {
  if (glyph_->Empty()) return;
  // A strip 224 pixels wide with 7 frames gives frames of 32.
  const int w = glyph_->Width() / numGlyphs_;
  const int h = glyph_->Height();
  int x = 0;
  int y = 0;
  if (center_) {
    x = (Width() - w) / 2;
    y = (Height() - h) / 2;
  }
  // CLR_INVALID stands for no transparent colour, so every pixel is drawn.
  const COLORREF key = transparentColor_ == clNone ? CLR_INVALID : ColorToRGB(transparentColor_);
  w9x::vcl::DrawCell(Canvas()->Handle(), x, y, glyph_.get(), numGlyphs_, 1, glyphNum_, key);
}

void TAnimatedImage::Publish(w9x::vcl::Published<TAnimatedImage>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Align", "Visible", kHints, kMouse, kControlEvents});
  p.String("Glyph", &TAnimatedImage::GlyphName, &TAnimatedImage::SetGlyphName);
  p.Int("NumGlyphs", &TAnimatedImage::NumGlyphs, &TAnimatedImage::SetNumGlyphs).Default(1);
  p.Int("GlyphNum", &TAnimatedImage::GlyphNum, &TAnimatedImage::SetGlyphNum).Default(0);
  p.Int("Interval", &TAnimatedImage::Interval, &TAnimatedImage::SetInterval).Default(100);
  p.Bool("Active", &TAnimatedImage::Active, &TAnimatedImage::SetActive).Default(false);
  p.Int("TransparentColor", &TAnimatedImage::TransparentColor, &TAnimatedImage::SetTransparentColor)
      .Idents(w9x::vcl::ColorIdents())
      .Default(clNone);
  p.Bool("Center", &TAnimatedImage::Center, &TAnimatedImage::SetCenter).Default(false);
}
