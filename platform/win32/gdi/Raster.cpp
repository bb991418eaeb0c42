/*
 * Turns brushes and colours into pixels and combines them with what the surface already holds.
 * PatternFor or SolidPattern prepares a Pattern for one canvas, FillSurface walks it over the clip
 * rectangles, and Rop3 mixes pattern and destination. Callers that draw with an R2_ mode convert
 * it first with Rop3FromRop2. Both writers pass 0 as the source, so codes that read a source do
 * not belong here.
 */
#include "win32/gdi/Raster.h"

#include <algorithm>

namespace w9x::win32::gdi {

std::uint32_t Rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  switch (code) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xCC: return s;
    case 0xF0: return p;
    case 0xAA: return d;
    case 0x55: return ~d & 0xFFFFFF;
    case 0x33: return ~s & 0xFFFFFF;
    case 0x66: return s ^ d;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x5A: return p ^ d;
    case 0xC0: return p & s;
    case 0xBB: return (~s | d) & 0xFFFFFF;
    default: break;
  }
  // Codes without a shortcut: a set bit n adds the term that is 1 just where P, S and D match the
  // bits of n, for all colour bits at once. The inversions also fill the top byte, which the final
  // mask clears.
  std::uint32_t r = 0;
  for (int n = 0; n < 8; ++n) {
    if (!((code >> n) & 1)) continue;
    std::uint32_t term = (n & 4) ? p : ~p;
    term &= (n & 2) ? s : ~s;
    term &= (n & 1) ? d : ~d;
    r |= term;
  }
  return r & 0xFFFFFF;
}

std::uint8_t Rop3FromRop2(int rop2) {
  // R2_ modes are 1 + a four-entry table indexed by (P << 1) | D.
  int table = std::clamp(rop2, R2_BLACK, R2_WHITE) - 1;
  // R2_COPYPEN is 13, so table is 12 (binary 1100): the entries with P = 1 are set, bits 4 to 7
  // follow, and the code is 0xF0.
  std::uint8_t code = 0;
  for (int n = 0; n < 8; ++n) {
    int p = (n >> 2) & 1, d = n & 1;
    if ((table >> ((p << 1) | d)) & 1) code = static_cast<std::uint8_t>(code | (1 << n));
  }
  return code;
}

std::uint32_t ToMono(std::uint32_t pixel) {
  unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
  return sum >= 3 * 128 ? 0xFFFFFF : 0;
}

std::uint32_t PixelFor(const PixelTarget& t, COLORREF c) {
  std::uint32_t p = display::PixelFromColorref(c & 0xFFFFFF);
  return t.mono ? ToMono(p) : p;
}

std::uint32_t Pattern::At(int x, int y) const {
  if (!bitmap) return solid;
  int w = bitmap->surface.width, h = bitmap->surface.height;
  int px = (x - origin.x) % w, py = (y - origin.y) % h;
  // The remainder keeps the sign of the dividend: 3 pixels left of the origin with w = 8 gives -3,
  // which becomes column 5.
  if (px < 0) px += w;
  if (py < 0) py += h;
  std::uint32_t v = bitmap->surface.At(px, py);
  if (monoBitmap) return v ? bg : fg;
  return v;
}

Pattern SolidPattern(const Canvas& c, COLORREF color) {
  Pattern p;
  p.none = false;
  p.solid = PixelFor(c.target, color);
  return p;
}

Pattern PatternFor(const Canvas& c, const Brush* brush) {
  Pattern p;
  if (!brush || brush->style == BS_NULL) return p;
  if (brush->style != BS_PATTERN || !brush->pattern) return SolidPattern(c, brush->color);
  p.none = false;
  // Borrowed, not shared: the brush must outlive the Pattern.
  p.bitmap = brush->pattern.get();
  p.monoBitmap = brush->pattern->bitsPerPixel == 1;
  p.fg = PixelFor(c.target, c.dc->state.textColor);
  p.bg = PixelFor(c.target, c.dc->state.bkColor);
  // Aligned to the DC's device origin, so that neighbouring fills join seamlessly.
  p.origin = c.deviceOrigin;
  return p;
}

void FillSurface(const Canvas& c, const RECT& r, const Pattern& p, std::uint8_t code) {
  if (Region::Empty(r)) return;
  // A null brush still lets through codes that ignore the pattern; InvertRect relies on that with
  // 0x55.
  if (p.none && RopUsesPattern(code)) return;
  for (const RECT& clip : c.clip.Rects()) {
    RECT i = Region::Intersection(r, clip);
    if (Region::Empty(i)) continue;
    for (int y = i.top; y < i.bottom; ++y) {
      std::uint32_t* row = c.target.Row(y);
      if (code == 0xF0 && !p.bitmap) {
        std::fill(row + i.left, row + i.right, p.solid);
        continue;
      }
      for (int x = i.left; x < i.right; ++x) {
        std::uint32_t pat = p.At(x, y);
        // A 32 bpp pattern yields full colours, which would break the rule that mono pixels are 0
        // or 0xFFFFFF.
        if (c.target.mono) pat = ToMono(pat);
        row[x] = Rop3(code, pat, 0, row[x]);
      }
    }
  }
}

void PlotSurface(const Canvas& c, int x, int y, std::uint32_t pixel, std::uint8_t code) {
  if (!c.clip.Contains(x, y)) return;
  std::uint32_t& d = c.target.Row(y)[x];
  d = Rop3(code, pixel, 0, d);
}

}  // namespace w9x::win32::gdi
