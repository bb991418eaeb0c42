#pragma once
// A font and text colour selected into a device context for the length of a scope, put
// back as they were when it ends.

#include "vcl/Graphics.h"

namespace w9x::vcl {

class DcFont {
 public:
  DcFont(HDC dc, TFont* font, TColor color);
  DcFont(HDC dc, TFont* font) : DcFont(dc, font, font->Color()) {}
  ~DcFont();
  DcFont(const DcFont&) = delete;
  DcFont& operator=(const DcFont&) = delete;

 private:
  HDC dc_;
  HGDIOBJ oldFont_;
  COLORREF oldColor_;
  int oldMode_;
};

// A device context for measuring text while no window is at hand.
class MeasureDC {
 public:
  MeasureDC();
  ~MeasureDC();
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace w9x::vcl
