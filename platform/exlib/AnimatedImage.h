#pragma once
// An animation: a strip of NumGlyphs frames side by side, shown one after the other every
// Interval milliseconds while Active, on a timer of its own.

#include <memory>
#include <string>

#include "vcl/Controls.h"

class TAnimatedImage : public TGraphicControl {
  W9X_CLASS(TAnimatedImage, TGraphicControl)
  explicit TAnimatedImage(TComponent* owner);
  ~TAnimatedImage() override;

  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(TBitmap* value);
  // The strip as a bitmap resource of the program, as descriptions name it.
  const std::string& GlyphName() const { return glyphName_; }
  void SetGlyphName(const std::string& name);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  // The frame shown now.
  int GlyphNum() const { return glyphNum_; }
  void SetGlyphNum(int value);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Active() const { return active_; }
  void SetActive(bool value);
  // Pixels of this colour are not drawn; clNone draws every pixel.
  TColor TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(TColor value);
  bool Center() const { return center_; }
  void SetCenter(bool value);

  static void Publish(w9x::vcl::Published<TAnimatedImage>& p);

 protected:
  void Paint() override;
  void Loaded() override;

 private:
  void UpdateTimer();
  void Tick();
  std::unique_ptr<TBitmap> glyph_;
  std::string glyphName_;
  int numGlyphs_ = 1;
  int glyphNum_ = 0;
  int interval_ = 100;
  bool active_ = false;
  TColor transparentColor_ = clNone;
  bool center_ = false;
  HWND timerWindow_ = nullptr;
  bool running_ = false;
};
