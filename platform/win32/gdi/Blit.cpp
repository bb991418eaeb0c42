// BitBlt and StretchBlt with any ternary raster operation. A monochrome source meets a colour
// destination as Win32 has it: 0 bits become the destination's text colour and 1 bits its
// background colour; a colour source meets a monochrome destination by its background
// colour: pixels of that colour become 1, all others 0. That is what makes masks work.
#include <algorithm>
#include <vector>

#include "win32/gdi/Raster.h"

using namespace w9x::win32::gdi;

namespace {

struct Source {
  PixelTarget target;
  POINT offset{0, 0};  // surface = logical + offset
  std::vector<std::uint32_t> copy;  // when source and destination share pixels
  int copyLeft = 0, copyTop = 0, copyWidth = 0;
  bool Has(int x, int y) const { return x >= 0 && y >= 0 && x < target.width && y < target.height; }
  std::uint32_t At(int x, int y) const {
    if (!copy.empty()) return copy[static_cast<std::size_t>(y - copyTop) * static_cast<std::size_t>(copyWidth) + static_cast<std::size_t>(x - copyLeft)];
    return target.Row(y)[x];
  }
};

BOOL Blit(HDC dest, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop) {
  Canvas c = CanvasFor(dest);
  if (!c) return FALSE;
  auto code = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
  bool usesSource = RopUsesSource(code);
  Source s;
  std::uint32_t monoToFg = 0, monoToBg = 0, srcBk = 0;
  if (usesSource) {
    Canvas sc = CanvasFor(src);
    if (!sc) return FALSE;
    s.target = sc.target;
    s.offset = sc.offset;
    monoToFg = PixelFor(c.target, c.dc->state.textColor);
    monoToBg = PixelFor(c.target, c.dc->state.bkColor);
    srcBk = w9x::display::PixelFromColorref(sc.dc->state.bkColor);
  }
  if (cx == 0 || cy == 0) return TRUE;
  // Negative extents mirror; bring both rectangles to positive extents and remember it.
  bool flipX = (cx < 0) != (scx < 0), flipY = (cy < 0) != (scy < 0);
  if (cx < 0) { x += cx; cx = -cx; }
  if (cy < 0) { y += cy; cy = -cy; }
  if (scx < 0) { sx += scx; scx = -scx; }
  if (scy < 0) { sy += scy; scy = -scy; }
  if (usesSource && (scx == 0 || scy == 0)) return TRUE;

  Pattern pat = PatternFor(c, c.dc->state.brush.get());
  if (pat.none && RopUsesPattern(code)) return TRUE;
  RECT d = c.ToSurface(RECT{x, y, x + cx, y + cy});
  int ssx = sx + s.offset.x, ssy = sy + s.offset.y;  // source rectangle in its surface
  if (usesSource && s.target.base == c.target.base) {
    RECT sr = Region::Intersection(RECT{ssx, ssy, ssx + scx, ssy + scy}, RECT{0, 0, s.target.width, s.target.height});
    if (!Region::Empty(sr)) {
      s.copyLeft = sr.left;
      s.copyTop = sr.top;
      s.copyWidth = sr.right - sr.left;
      for (int row = sr.top; row < sr.bottom; ++row) {
        const std::uint32_t* p = s.target.Row(row);
        s.copy.insert(s.copy.end(), p + sr.left, p + sr.right);
      }
    }
  }
  bool stretch = cx != scx || cy != scy;
  for (const RECT& clip : c.clip.Rects()) {
    RECT i = Region::Intersection(d, clip);
    if (Region::Empty(i)) continue;
    for (int py = i.top; py < i.bottom; ++py) {
      std::uint32_t* row = c.target.Row(py);
      int dyi = py - d.top;
      if (flipY) dyi = cy - 1 - dyi;
      int syy = ssy + (stretch ? static_cast<int>((2LL * dyi + 1) * scy / (2LL * cy)) : dyi);
      for (int px = i.left; px < i.right; ++px) {
        std::uint32_t sv = 0;
        if (usesSource) {
          int dxi = px - d.left;
          if (flipX) dxi = cx - 1 - dxi;
          int sxx = ssx + (stretch ? static_cast<int>((2LL * dxi + 1) * scx / (2LL * cx)) : dxi);
          if (!s.Has(sxx, syy)) continue;
          sv = s.At(sxx, syy) & 0xFFFFFF;
          if (s.target.mono && !c.target.mono) sv = sv ? monoToBg : monoToFg;
          else if (!s.target.mono && c.target.mono) sv = sv == srcBk ? 0xFFFFFF : 0;
        }
        std::uint32_t pv = 0;
        if (!pat.none) {
          pv = pat.At(px, py);
          if (c.target.mono) pv = ToMono(pv);
        }
        row[px] = Rop3(code, pv, sv, row[px]);
      }
    }
  }
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop) {
  return Blit(dest, x, y, cx, cy, src, sx, sy, cx, cy, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop) {
  return Blit(dest, x, y, cx, cy, src, sx, sy, scx, scy, rop);
}
