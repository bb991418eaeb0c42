// Text output and measurement in the DC's font.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "win32/Platform.h"

#include "win32/gdi/Raster.h"
#include "win32/gdi/TextRender.h"

namespace w9x::win32 {
namespace {
// Built on first use, so it can be set or asked for at any moment of start-up without depending on
// initialisation order.
TextObserver& Observer() {
  static TextObserver observer;
  return observer;
}
}  // namespace

// Hands back the observer it replaces, so a caller can put that one back when done.
TextObserver SetTextObserver(TextObserver observer) { return std::exchange(Observer(), std::move(observer)); }

}  // namespace w9x::win32

namespace w9x::win32::gdi {

// The answer is past `x` in every branch, so a tab moves the pen right even when it already stands
// on a stop.
int TabStops::Next(int x) const {
  auto multiple = [&](int step) {
    if (step <= 0) step = 1;
    int rel = x - origin;
    // Division truncates toward zero, hence the two forms. With step 8, rel 16 gives k 3 (24), and
    // rel -10 gives k -1 (-8).
    int k = rel >= 0 ? rel / step + 1 : -((-rel) / step);
    // Needed left of the origin when `x` is exactly on a stop: rel -16 gives k -2, which is `x`
    // itself, so k becomes -1.
    if (origin + k * step <= x) ++k;
    return origin + k * step;
  };
  if (count <= 0 || !positions) return multiple(defaultStep);
  if (count == 1) return multiple(std::abs(positions[0]) > 0 ? std::abs(positions[0]) : defaultStep);
  // Takes the first larger stop in array order, so the positions need to ascend. Their signs are
  // dropped.
  for (int i = 0; i < count; ++i) {
    int stop = origin + std::abs(positions[i]);
    if (stop > x) return stop;
  }
  // Past the last stop: go on with the last interval.
  int last = std::abs(positions[count - 1]);
  // Stops 40 and 100 go on at 160, 220 and so on. If the last two are equal or descend, the
  // default step takes over.
  int step = last - std::abs(positions[count - 2]);
  if (step <= 0) step = defaultStep;
  // The null `positions` sends the nested call straight to `multiple`, so it recurses only once.
  TabStops beyond{origin + last, 1, nullptr, step};
  return beyond.Next(x);
}

// Takes a null DC, so callers pass LookupDC's result unchecked and test only the returned font.
// The pointers are borrowed from the DC's font and own nothing.
TextFont FontOf(DeviceContext* dc) {
  TextFont f;
  if (!dc || !dc->state.font) return f;
  f.font = dc->state.font.get();
  f.instance = f.font->Instance().get();
  return f;
}

// The ends and `y` are logical and get converted here; `thickness` is added afterwards and so
// counts surface pixels.
void TextLine(const Canvas& c, int x0, int x1, int y, int thickness) {
  Pattern p = SolidPattern(c, c.dc->state.textColor);
  FillSurface(c, RECT{c.SX(x0), c.SY(y), c.SX(x1), c.SY(y) + thickness}, p, 0xF0);
}

namespace {

// `penX` and `baseline` are surface coordinates. The glyph is drawn once for each clip rectangle,
// limited to their overlap.
void DrawGlyph(const Canvas& c, const Glyph& g, int penX, int baseline, std::uint32_t color) {
  RECT box{penX + g.left, baseline - g.top, penX + g.left + g.width, baseline - g.top + g.height};
  for (const RECT& clip : c.clip.Rects()) {
    RECT i = Region::Intersection(box, clip);
    if (Region::Empty(i)) continue;
    for (int y = i.top; y < i.bottom; ++y) {
      std::uint32_t* row = c.target.Row(y);
      // Indexed from the unclipped box, so a partly clipped glyph still reads its own rows;
      // coverage rows are `width` bytes with no padding.
      const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(y - box.top) * static_cast<std::size_t>(g.width);
      for (int x = i.left; x < i.right; ++x) {
        unsigned a = cov[x - box.left];
        if (a == 0) continue;
        // A mono target cannot hold blended shades, so coverage of 128 or more sets the pixel and
        // less leaves it alone.
        if (a == 255 || c.target.mono) {
          if (a >= 128) row[x] = color;
          continue;
        }
        std::uint32_t d = row[x];
        std::uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
          unsigned dc = (d >> shift) & 0xFF, sc = (color >> shift) & 0xFF;
          // Adding 127 rounds to the nearest value: 100 over 0 at coverage 127 gives 50, where
          // plain division would give 49.
          unsigned v = (sc * a + dc * (255 - a) + 127) / 255;
          out |= v << shift;
        }
        row[x] = out;
      }
    }
  }
}

}  // namespace

// Measuring and drawing share this one loop, so the widths agree. `x` matters even when measuring,
// because tab stops are absolute places.
int RenderRun(const Canvas* c, const TextFont& f, int x, int top, const char* text, int length,
              const TabStops* tabs, const INT* dx) {
  if (!f || !text || length <= 0) return 0;
  FontInstance& fi = *f.instance;
  // Told only when drawing, so the measuring pass before each output does not report the text
  // twice.
  if (c && f.font && Observer()) Observer()(f.font->logfont, std::string_view(text, static_cast<std::size_t>(length)));
  int pen = x;
  int baseline = top + fi.Ascent();
  std::uint32_t color = c ? PixelFor(c->target, c->dc->state.textColor) : 0;
  for (int i = 0; i < length; ++i) {
    // Without the cast, characters from 0x80 up could turn negative where char is signed.
    auto ch = static_cast<unsigned char>(text[i]);
    // A tab jumps to its stop and ignores its own `dx` entry, but still uses up that index.
    if (ch == '\t' && tabs) {
      pen = tabs->Next(pen);
      continue;
    }
    if (c) {
      if (const Glyph* g = fi.GlyphOf(ch)) DrawGlyph(*c, *g, c->SX(pen), c->SY(baseline), color);
    }
    pen += dx ? dx[i] : fi.Advance(ch);
  }
  if (c && f.font) {
    const LOGFONTA& lf = f.font->logfont;
    // Drawn from `x` to the final pen as one line, so it also crosses the gaps left by tabs.
    if (lf.lfUnderline) TextLine(*c, x, pen, baseline + fi.UnderlinePosition(), fi.UnderlineThickness());
    if (lf.lfStrikeOut) TextLine(*c, x, pen, baseline - fi.StrikeoutPosition(), fi.UnderlineThickness());
  }
  return pen - x;
}

}  // namespace w9x::win32::gdi

using namespace w9x::win32::gdi;

namespace {

// A negative length means the text is null-terminated; null text counts as empty whatever the
// length.
int Length(LPCSTR text, int length) {
  if (!text) return 0;
  return length < 0 ? static_cast<int>(std::strlen(text)) : length;
}

// Text output at a reference point, with the DC's alignment and background mode; `opaque`
// and `clip` are ExtTextOutA's rectangle options.
BOOL OutputText(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, int length,
                const INT* dx, const TabStops* tabs, int* widthOut) {
  Canvas c = CanvasFor(dc);
  if (!c) return FALSE;
  TextFont f = FontOf(c.dc);
  if (!f) return FALSE;
  DCState& st = c.dc->state;
  // Filled before the clip is narrowed below. Both options do nothing without a rectangle.
  if ((options & ETO_OPAQUE) && rect) FillSurface(c, c.ToSurface(*rect), SolidPattern(c, st.bkColor), 0xF0);
  if ((options & ETO_CLIPPED) && rect) c.clip.IntersectWith(c.ToSurface(*rect));
  // With TA_UPDATECP the DC's current position replaces the caller's `x` and `y`.
  if (st.textAlign & TA_UPDATECP) {
    x = st.position.x;
    y = st.position.y;
  }
  // Tab stops lie at fixed places, so a tabbed run is measured where it starts.
  int width = RenderRun(nullptr, f, x, 0, text, length, tabs, dx);
  if (widthOut) *widthOut = width;
  int left = x;
  // TA_CENTER includes the TA_RIGHT bit, so the masked value must be compared whole, not tested
  // bit by bit. The same holds for TA_BASELINE and TA_BOTTOM below.
  UINT h = st.textAlign & TA_CENTER;
  if (h == TA_RIGHT) left = x - width;
  else if (h == TA_CENTER) left = x - width / 2;
  int top = y;
  UINT v = st.textAlign & TA_BASELINE;
  if (v == TA_BOTTOM) top = y - f.instance->Height();
  else if (v == TA_BASELINE) top = y - f.instance->Ascent();
  // The background has to go down before the glyphs, which blend with what is already there.
  if (st.bkMode == OPAQUE) {
    RECT cell{left, top, left + width, top + f.instance->Height()};
    FillSurface(c, c.ToSurface(cell), SolidPattern(c, st.bkColor), 0xF0);
  }
  RenderRun(&c, f, left, top, text, length, tabs, dx);
  // From 100, a run 30 wide leaves the position at 130 when left-aligned and 70 when
  // right-aligned; centred text leaves it alone, and y never moves.
  if (st.textAlign & TA_UPDATECP) {
    if (h == TA_LEFT) st.position.x = x + width;
    else if (h == TA_RIGHT) st.position.x = x - width;
  }
  return TRUE;
}

// Unlike the output calls, a negative length fails here instead of meaning a terminated string.
BOOL Extent(HDC dc, LPCSTR text, int length, SIZE* size) {
  DeviceContext* d = LookupDC(dc);
  TextFont f = FontOf(d);
  if (!f || !size || length < 0 || (!text && length > 0)) return FALSE;
  size->cx = f.instance->Measure(text, length);
  size->cy = f.instance->Height();
  return TRUE;
}

// Keeps the caller's `tabs` pointer, so the result must not outlive that array. An average width
// of 7 gives a default step of 56.
TabStops StopsFor(const TextFont& f, int origin, int count, const INT* tabs) {
  TabStops s;
  s.origin = origin;
  s.count = count;
  s.positions = tabs;
  s.defaultStep = 8 * std::max(1, f.instance->AveCharWidth());
  return s;
}

}  // namespace

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  return OutputText(dc, x, y, 0, nullptr, text, Length(text, length), nullptr, nullptr, nullptr);
}

// Null text becomes an empty run, so ETO_OPAQUE still fills its rectangle.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx) {
  return OutputText(dc, x, y, options, rect, text, text ? static_cast<int>(length) : 0, dx, nullptr, nullptr);
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size) { return Extent(dc, text, length, size); }
BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int length, SIZE* size) { return Extent(dc, text, length, size); }

LONG TabbedTextOutA(HDC dc, int x, int y, LPCSTR text, int length, int tabCount, const INT* tabs, int tabOrigin) {
  DeviceContext* d = LookupDC(dc);
  TextFont f = FontOf(d);
  if (!f) return 0;
  length = Length(text, length);
  TabStops stops = StopsFor(f, tabOrigin, tabCount, tabs);
  int width = 0;
  if (!OutputText(dc, x, y, 0, nullptr, text, length, nullptr, &stops, &width)) return 0;
  // Width goes in the low word and height in the high one, each cut to 16 bits; 0 means failure.
  return MAKELONG(static_cast<WORD>(width), static_cast<WORD>(f.instance->Height()));
}

DWORD GetTabbedTextExtentA(HDC dc, LPCSTR text, int length, int tabCount, const INT* tabs) {
  DeviceContext* d = LookupDC(dc);
  TextFont f = FontOf(d);
  if (!f) return 0;
  length = Length(text, length);
  // Measured from 0 with the tab origin at 0, so it matches drawn text only when that starts at
  // its own tab origin.
  TabStops stops = StopsFor(f, 0, tabCount, tabs);
  int width = RenderRun(nullptr, f, 0, 0, text, length, &stops);
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(f.instance->Height())));
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm) {
  DeviceContext* d = LookupDC(dc);
  TextFont f = FontOf(d);
  if (!f || !tm) return FALSE;
  FontInstance& fi = *f.instance;
  const LOGFONTA& lf = f.font->logfont;
  *tm = TEXTMETRICA{};
  tm->tmHeight = fi.Height();
  tm->tmAscent = fi.Ascent();
  tm->tmDescent = fi.Descent();
  tm->tmInternalLeading = std::max(0, fi.Height() - fi.EmPixels());
  tm->tmExternalLeading = fi.ExternalLeading();
  tm->tmAveCharWidth = fi.AveCharWidth();
  tm->tmMaxCharWidth = fi.MaxCharWidth();
  int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(lf.lfWeight);
  // A semibold or heavier match raises the reported weight to at least 700: 400 asked becomes 700,
  // while 900 stays.
  if (fi.Match().weight >= FW_SEMIBOLD) weight = std::max(weight, FW_BOLD);
  tm->tmWeight = weight;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = lf.lfItalic ? 1 : 0;
  tm->tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  // TMPF_FIXED_PITCH set means a variable pitch; TrueType and vector bits as for a TrueType face.
  tm->tmPitchAndFamily = static_cast<BYTE>((fi.FixedPitch() ? 0 : 0x01) | 0x02 | 0x04 | (lf.lfPitchAndFamily & 0xF0));
  tm->tmCharSet = ANSI_CHARSET;
  return TRUE;
}

int GetTextFaceA(HDC dc, int size, LPSTR face) {
  DeviceContext* d = LookupDC(dc);
  if (!d || !d->state.font) return 0;
  const char* name = d->state.font->logfont.lfFaceName;
  int len = static_cast<int>(std::strlen(name));
  // With no buffer the answer counts the terminator, otherwise it does not: "Arial" gives 6 here,
  // and a size of 4 stores "Ari" and returns 3.
  if (!face) return len + 1;
  if (size <= 0) return 0;
  int n = std::min(len, size - 1);
  std::memcpy(face, name, static_cast<std::size_t>(n));
  face[n] = '\0';
  return n;
}
