/*
 * Keeps the value each select or set call replaced and puts them back in reverse order; MeasureDC
 * owns a memory context compatible with the screen.
 */
#include "vcl/DcState.h"

namespace w9x::vcl {

DcFont::DcFont(HDC dc, TFont* font, TColor color)
    : dc_(dc),
      oldFont_(SelectObject(dc, font->Handle())),
      oldColor_(SetTextColor(dc, ColorToRGB(color))),
      oldMode_(SetBkMode(dc, TRANSPARENT)) {}

DcFont::~DcFont() {
  SetBkMode(dc_, oldMode_);
  SetTextColor(dc_, oldColor_);
  SelectObject(dc_, oldFont_);
}

MeasureDC::MeasureDC() : dc_(CreateCompatibleDC(nullptr)) {}
MeasureDC::~MeasureDC() { DeleteDC(dc_); }

}  // namespace w9x::vcl
