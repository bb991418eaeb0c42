// Lines, rectangles, ellipses, polygons, single pixels and the focus rectangle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "win32/gdi/Raster.h"

using namespace w9x::win32::gdi;

namespace {

// Walks the pixels of lines for the DC's pen, keeping the dash pattern running from one
// segment to the next as a cosmetic pen does.
class PenPainter {
 public:
  // Reads the pen and the raster mode once, so later changes to the DC do not reach this painter.
  // The canvas is held by reference and must outlive it.
  explicit PenPainter(const Canvas& c) : c_(c) {
    const Pen* pen = c.dc->state.pen.get();
    none_ = !pen || pen->style == PS_NULL;
    if (none_) return;
    // Width 0 draws as one pixel.
    width_ = std::max(1, pen->width);
    pixel_ = PixelFor(c.target, pen->color);
    code_ = Rop3FromRop2(c.dc->state.rop2);
    // Only one-pixel pens get dashes; a wider pen with a dash style draws an unbroken line. The
    // lengths alternate on and off, starting with on.
    if (width_ == 1) {
      switch (pen->style) {
        case PS_DASH: dashes_ = {18, 6}; break;
        case PS_DOT: dashes_ = {3, 3}; break;
        case PS_DASHDOT: dashes_ = {9, 6, 3, 6}; break;
        default: break;
      }
    }
  }
  bool None() const { return none_; }
  int Width() const { return width_; }

  void Plot(int x, int y) {
    if (none_) return;
    if (!dashes_.empty()) {
      bool on = true;
      // PS_DASHDOT has a period of 24. At step 16, taking off 9 and then 6 leaves 1, which falls
      // in entry 2; even entries are drawn. The step advances before any clipping, so a clipped
      // line keeps the same dashes as a whole one.
      int pos = step_++ % Period();
      for (std::size_t i = 0; i < dashes_.size(); ++i) {
        if (pos < dashes_[i]) {
          on = (i % 2) == 0;
          break;
        }
        pos -= dashes_[i];
      }
      if (!on) return;
    }
    if (width_ == 1) {
      PlotSurface(c_, x, y, pixel_, code_);
    } else {
      Pattern p;
      p.none = false;
      p.solid = pixel_;
      // The square nib sits around the point: width 3 covers x - 1 to x + 1, width 4 covers x - 2
      // to x + 1.
      int h = width_ / 2;
      FillSurface(c_, RECT{x - h, y - h, x - h + width_, y - h + width_}, p, code_);
    }
  }

  // Surface coordinates; the end point is not drawn, as LineTo leaves it.
  void Line(int x0, int y0, int x1, int y1) {
    // Bresenham's method for all directions, with dy kept negative so that one error term serves
    // both axes. From (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0) and (2,1).
    // Equal end points plot nothing.
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
      Plot(x0, y0);
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }

 private:
  // Used as a divisor, so Plot calls it only when there are dashes.
  int Period() const {
    int p = 0;
    for (int d : dashes_) p += d;
    return p;
  }
  const Canvas& c_;
  bool none_ = true;
  int width_ = 1;
  std::uint32_t pixel_ = 0;
  std::uint8_t code_ = 0xF0;
  std::vector<int> dashes_;
  int step_ = 0;
};

RECT Normalized(int l, int t, int r, int b) {
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// The Pattern may point into the DC's brush, so that brush has to stay selected while the Pattern
// is in use.
Pattern DcBrush(const Canvas& c) { return PatternFor(c, c.dc->state.brush.get()); }

// Fills the spans of a shape given per row as [x0, x1) pairs, then strokes nothing.
void FillRows(const Canvas& c, int y, int x0, int x1, const Pattern& p, std::uint8_t code) {
  FillSurface(c, RECT{x0, y, x1, y + 1}, p, code);
}

// The pixel columns [x0, x1) of row y inside the ellipse bounded by r (pixel centres).
bool EllipseRow(const RECT& r, int y, int* x0, int* x1) {
  // Also keeps ry from being zero in the division below.
  if (Region::Empty(r)) return false;
  double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
  double dy = (y + 0.5 - cy) / ry;
  if (dy < -1 || dy > 1) return false;
  // In {0,0,4,4}, row 0 has dy = -0.75 and half = 1.32, which gives columns [1, 3); row 1 has half
  // = 1.94 and gives [0, 4).
  double half = rx * std::sqrt(1 - dy * dy);
  *x0 = static_cast<int>(std::ceil(cx - half - 0.5));
  *x1 = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
  // A row can touch the ellipse and still hold no pixel centre; that counts as outside.
  return *x1 > *x0;
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Canvas c = CanvasFor(dc);
  std::shared_ptr<Brush> b = ResolveBrush(brush);
  if (!c || !rect || !b) return FALSE;
  // The local b keeps the brush, and with it any pattern bitmap, alive during the fill.
  FillSurface(c, c.ToSurface(*rect), PatternFor(c, b.get()), 0xF0);
  return TRUE;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Canvas c = CanvasFor(dc);
  std::shared_ptr<Brush> b = ResolveBrush(brush);
  if (!c || !rect || !b) return FALSE;
  RECT r = c.ToSurface(*rect);
  if (Region::Empty(r)) return TRUE;
  Pattern p = PatternFor(c, b.get());
  FillSurface(c, RECT{r.left, r.top, r.right, r.top + 1}, p, 0xF0);
  // The checks here and below skip an edge that would coincide with the opposite one. The side
  // strips leave out the corner rows, so they are empty for a rectangle one or two pixels high.
  if (r.bottom - 1 > r.top) FillSurface(c, RECT{r.left, r.bottom - 1, r.right, r.bottom}, p, 0xF0);
  FillSurface(c, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, p, 0xF0);
  if (r.right - 1 > r.left) FillSurface(c, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, p, 0xF0);
  return TRUE;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  Canvas c = CanvasFor(dc);
  if (!c || !rect) return FALSE;
  // The code ignores the pattern, so an empty one will do. A second call over the same area and
  // clip brings the picture back.
  FillSurface(c, c.ToSurface(*rect), Pattern{}, 0x55);
  return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop) {
  Canvas c = CanvasFor(dc);
  if (!c) return FALSE;
  // The ternary code is the third byte of the operation: PATCOPY, 0x00F00021, gives 0xF0.
  auto code = static_cast<std::uint8_t>((rop >> 16) & 0xFF);
  if (RopUsesSource(code)) return FALSE;
  // Negative extents reach left or up from the start: x = 10 with cx = -4 covers 6 to 9.
  RECT r = Normalized(x, y, x + cx, y + cy);
  FillSurface(c, c.ToSurface(r), DcBrush(c), code);
  return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  Canvas c = CanvasFor(dc);
  if (!c || !rect) return FALSE;
  RECT r = c.ToSurface(*rect);
  if (Region::Empty(r)) return TRUE;
  // Every other pixel of the border inverted, on a checkerboard fixed to the device origin,
  // each pixel visited once so that a second call restores the picture exactly.
  auto dot = [&](int x, int y) {
    // 0x5A with white as the pattern is an XOR with 0xFFFFFF, an inversion.
    if (((x - c.deviceOrigin.x + y - c.deviceOrigin.y) & 1) == 0) PlotSurface(c, x, y, 0xFFFFFF, 0x5A);
  };
  // Only the part inside the clip can change, however large the rectangle.
  RECT b = c.clip.Bounds();
  for (int x = std::max(r.left, b.left); x < std::min(r.right, b.right); ++x) {
    dot(x, r.top);
    // In a rectangle one pixel high both edges are the same row, and a second inversion would
    // cancel the first.
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  // The corners were done with the rows above, so the columns start one below the top and stop one
  // above the bottom.
  for (int y = std::max(r.top + 1, b.top); y < std::min(r.bottom - 1, b.bottom); ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  Canvas c = CanvasFor(dc);
  if (!c) return CLR_INVALID;
  int sx = c.SX(x), sy = c.SY(y);
  if (!c.clip.Contains(sx, sy)) return CLR_INVALID;
  // Stored directly, without the DC's raster mode. The return value is the colour as stored, so a
  // mono target reports black or white.
  std::uint32_t p = PixelFor(c.target, color);
  c.target.Row(sy)[sx] = p;
  return w9x::display::ColorrefFromPixel(p);
}

COLORREF GetPixel(HDC dc, int x, int y) {
  Canvas c = CanvasFor(dc);
  if (!c) return CLR_INVALID;
  int sx = c.SX(x), sy = c.SY(y);
  if (!c.clip.Contains(sx, sy)) return CLR_INVALID;
  // The top byte is not part of the colour, and a program writing into a DIB section may have left
  // something there.
  return w9x::display::ColorrefFromPixel(c.target.Row(sy)[sx] & 0xFFFFFF);
}

BOOL LineTo(HDC dc, int x, int y) {
  Canvas c = CanvasFor(dc);
  if (!c) return FALSE;
  POINT& pos = c.dc->state.position;
  // A new painter for each call, so the dashes start afresh with each LineTo.
  PenPainter pen(c);
  pen.Line(c.SX(pos.x), c.SY(pos.y), c.SX(x), c.SY(y));
  // The position is kept in the caller's coordinates and moves even when the pen is null or the
  // line is clipped away.
  pos = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  Canvas c = CanvasFor(dc);
  if (!c || !points || count < 2) return FALSE;
  // One painter for all segments lets the dashes run through the corners. The DC's current
  // position is neither used nor moved.
  PenPainter pen(c);
  for (int i = 1; i < count; ++i) {
    pen.Line(c.SX(points[i - 1].x), c.SY(points[i - 1].y), c.SX(points[i].x), c.SY(points[i].y));
  }
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  Canvas c = CanvasFor(dc);
  if (!c || !points || count < 2) return FALSE;
  std::vector<POINT> pts(points, points + count);
  for (POINT& p : pts) p = POINT{c.SX(p.x), c.SY(p.y)};
  // Interior by the even-odd rule at pixel centres.
  Pattern brush = DcBrush(c);
  std::uint8_t code = Rop3FromRop2(c.dc->state.rop2);
  if (!brush.none) {
    int top = pts[0].y, bottom = pts[0].y;
    for (const POINT& p : pts) {
      top = std::min(top, static_cast<int>(p.y));
      bottom = std::max(bottom, static_cast<int>(p.y));
    }
    std::vector<double> xs;
    RECT clip = c.clip.Bounds();
    for (int y = std::max(top, static_cast<int>(clip.top)); y < std::min(bottom, static_cast<int>(clip.bottom)); ++y) {
      double cy = y + 0.5;
      xs.clear();
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const POINT& a = pts[i];
        const POINT& b = pts[(i + 1) % pts.size()];
        // Vertices have whole coordinates and cy ends in .5, so no vertex lies on the scan line.
        // Crossings therefore come in pairs, and horizontal edges drop out here, which keeps the
        // division below from being by zero.
        if ((a.y <= cy) == (b.y <= cy)) continue;
        xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
      }
      std::sort(xs.begin(), xs.end());
      for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
        // Both ends round the same way: crossings at 2.5 and 5.5 fill columns 2, 3 and 4. Shapes
        // that share an edge thus neither overlap nor leave a gap.
        int x0 = static_cast<int>(std::ceil(xs[i] - 0.5));
        int x1 = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
        FillRows(c, y, x0, x1, brush, code);
      }
    }
  }
  // Stroked after the fill, which would otherwise cover parts of the outline. The index wraps
  // round to close the shape, and each segment leaves its end point to the next.
  PenPainter pen(c);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const POINT& a = pts[i];
    const POINT& b = pts[(i + 1) % pts.size()];
    pen.Line(a.x, a.y, b.x, b.y);
  }
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  Canvas c = CanvasFor(dc);
  if (!c) return FALSE;
  RECT r = c.ToSurface(Normalized(left, top, right, bottom));
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return TRUE;
  PenPainter pen(c);
  Pattern brush = DcBrush(c);
  std::uint8_t code = Rop3FromRop2(c.dc->state.rop2);
  if (pen.None()) {
    // Without a pen the filled area is one pixel smaller each way, as in Win32.
    FillSurface(c, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, brush, code);
    return TRUE;
  }
  // Not null here, because None() is also true for a missing pen.
  const Pen* p = c.dc->state.pen.get();
  if (p->style == PS_INSIDEFRAME && pen.Width() > 1) {
    // Moves the path inwards until the nib stays within the rectangle. With width 3 the right side
    // is centred on r.right - 2 and covers r.right - 3 to r.right - 1.
    int h = pen.Width() / 2;
    r = RECT{r.left + h, r.top + h, r.right - (pen.Width() - h) + 1, r.bottom - (pen.Width() - h) + 1};
  }
  // The fill leaves out the one-pixel path, so a thin pen in an XOR mode meets the old picture and
  // not the brush.
  FillSurface(c, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, brush, code);
  int x1 = r.right - 1, y1 = r.bottom - 1;
  // A single row or column is drawn once. Going round it would retrace the line and cancel it in
  // XOR modes. Plot adds the end point that Line leaves out.
  if (x1 == r.left || y1 == r.top) {
    pen.Line(r.left, r.top, x1, y1);
    pen.Plot(x1, y1);
    return TRUE;
  }
  pen.Line(r.left, r.top, x1, r.top);
  pen.Line(x1, r.top, x1, y1);
  pen.Line(x1, y1, r.left, y1);
  pen.Line(r.left, y1, r.left, r.top);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  Canvas c = CanvasFor(dc);
  if (!c) return FALSE;
  RECT outer = c.ToSurface(Normalized(left, top, right, bottom));
  // Asked only whether there is a pen and how wide it is. The outline is filled as a ring, so dash
  // styles have no effect here.
  PenPainter probe(c);
  int w = probe.None() ? 0 : probe.Width();
  const Pen* p = c.dc->state.pen.get();
  Pattern brush = DcBrush(c);
  Pattern ink;
  if (w > 0) ink = SolidPattern(c, p->color);
  std::uint8_t code = Rop3FromRop2(c.dc->state.rop2);
  // The ring lies wholly inside the bounds. A pen too wide for them leaves inner empty, and the
  // rows below are then all ink.
  RECT inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
  RECT clip = c.clip.Bounds();
  for (int y = std::max(outer.top, clip.top); y < std::min(outer.bottom, clip.bottom); ++y) {
    int o0 = 0, o1 = 0, i0 = 0, i1 = 0;
    if (!EllipseRow(outer, y, &o0, &o1)) continue;
    if (w > 0 && EllipseRow(inner, y, &i0, &i1)) {
      // The three spans meet without overlapping, so a pixel is combined just once even in XOR
      // modes.
      FillRows(c, y, o0, i0, ink, code);
      FillRows(c, y, i0, i1, brush, code);
      FillRows(c, y, i1, o1, ink, code);
    } else {
      FillRows(c, y, o0, o1, w > 0 ? ink : brush, code);
    }
  }
  return TRUE;
}
