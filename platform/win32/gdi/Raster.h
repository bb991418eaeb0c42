#pragma once
// Pixel operations shared by every drawing call: the raster operations evaluated bitwise
// from their truth tables, the mapping of colours onto monochrome bitmaps, and brush
// patterns.

#include <cstdint>

#include "win32/gdi/DeviceContext.h"

namespace w9x::win32::gdi {

// Bit n of `code` is the result for P = n bit 2, S = n bit 1, D = n bit 0, as in a ternary
// raster operation's high word.
std::uint32_t Rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d);
// The ternary code that does what a binary R2_ mode does with the pen as the pattern.
std::uint8_t Rop3FromRop2(int rop2);
inline bool RopUsesSource(std::uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
inline bool RopUsesPattern(std::uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }

// The nearer of black and white.
std::uint32_t ToMono(std::uint32_t pixel);
// A COLORREF as a pixel of the target (black or white on a monochrome one).
std::uint32_t PixelFor(const PixelTarget& t, COLORREF c);

// What a brush paints at each surface pixel.
struct Pattern {
  bool none = true;  // a null brush: nothing to paint
  std::uint32_t solid = 0;
  const Bitmap* bitmap = nullptr;  // BS_PATTERN
  std::uint32_t fg = 0, bg = 0;   // monochrome patterns: 0 bits, 1 bits
  bool monoBitmap = false;
  POINT origin{0, 0};  // surface pixel where the pattern's (0, 0) lies
  std::uint32_t At(int x, int y) const;
};
Pattern PatternFor(const Canvas& c, const Brush* brush);
Pattern SolidPattern(const Canvas& c, COLORREF color);

// Applies `code` with the pattern over a rectangle of surface pixels, cut to the clip.
void FillSurface(const Canvas& c, const RECT& surfaceRect, const Pattern& p, std::uint8_t code);
// One pixel, when the clip holds it.
void PlotSurface(const Canvas& c, int x, int y, std::uint32_t pixel, std::uint8_t code);

}  // namespace w9x::win32::gdi
