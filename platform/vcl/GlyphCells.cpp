/*
 * Draws single cells out of a bitmap strip pixel by pixel, and lays out a button's glyph and
 * caption from them. DrawButtonContent measures both parts, places them, takes the transparent
 * colour from GlyphKey and hands the chosen cell to DrawCell. A disabled button whose strip has
 * one cell goes through an engraved copy instead.
 */
#include "vcl/GlyphCells.h"

#include <memory>

#include "vcl/StdCtrls.h"

namespace w9x::vcl {

void DrawCell(HDC dest, int x, int y, TBitmap* strip, int columns, int rows, int cell, COLORREF key, bool grayed) {
  // Width and height are divided by the counts only after this check. A negative cell would give a
  // negative source position.
  if (!strip || strip->Empty() || columns <= 0 || rows <= 0 || cell < 0) return;
  const int w = strip->Width() / columns;
  const int h = strip->Height() / rows;
  // In a strip of 4 columns, cell 6 lies in column 2 of row 1.
  const int sx = w * (cell % columns);
  const int sy = h * (cell / columns);
  if (sy + h > strip->Height()) return;
  HDC src = strip->Canvas()->Handle();
  if (key == CLR_INVALID && !grayed) {
    BitBlt(dest, x, y, w, h, src, sx, sy, SRCCOPY);
    return;
  }
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      // The mask leaves 24 bits, so a key of CLR_INVALID matches no pixel and a grayed cell
      // without a key is drawn whole.
      COLORREF c = GetPixel(src, sx + px, sy + py) & 0xFFFFFF;
      if (c == key) continue;
      if (grayed) {
        // The weights add up to 100, so v stays within 0 to 255; pure red gives 255 * 30 / 100 =
        // 76.
        const int v = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
        c = RGB(static_cast<BYTE>(v), static_cast<BYTE>(v), static_cast<BYTE>(v));
      }
      SetPixel(dest, x + px, y + py, c);
    }
  }
}

int SquareCells(TBitmap* strip) {
  // A 64 by 16 strip holds 4 cells; 80 by 16 would make 5 and 40 by 16 does not divide evenly, so
  // both give 0.
  if (!strip || strip->Empty() || strip->Height() <= 0 || strip->Width() % strip->Height() != 0) return 0;
  const int cells = strip->Width() / strip->Height();
  return cells >= 1 && cells <= 4 ? cells : 0;
}

COLORREF GlyphKey(TBitmap* strip) {
  if (!strip || strip->Empty()) return CLR_INVALID;
  return GetPixel(strip->Canvas()->Handle(), 0, strip->Height() - 1) & 0xFFFFFF;
}

namespace {

// A cell on the button face, engraved as a disabled control shows it.
void DrawEngravedCell(HDC dc, int x, int y, TBitmap* strip, int columns, COLORREF key) {
  const int w = strip->Width() / columns;
  const int h = strip->Height();
  TBitmap cell;
  cell.SetWidth(w);
  cell.SetHeight(h);
  // The handle is taken after both sizes are set, because resizing a bitmap deletes its memory
  // device context.
  HDC cdc = cell.Canvas()->Handle();
  RECT all{0, 0, w, h};
  // The face colour goes in first and stays visible where DrawCell skips key pixels.
  FillRect(cdc, &all, GetSysColorBrush(COLOR_BTNFACE));
  DrawCell(cdc, 0, 0, strip, columns, 1, 0, key);
  DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(cell.Handle()), 0, x, y, w, h, DST_BITMAP | DSS_DISABLED);
}

}  // namespace

void DrawButtonContent(HDC dc, TRect area, const ButtonContent& c) {
  const bool hasGlyph = c.glyph && !c.glyph->Empty() && c.numGlyphs > 0;
  const int columns = hasGlyph ? c.numGlyphs : 1;
  const int gw = hasGlyph ? c.glyph->Width() / columns : 0;
  const int gh = hasGlyph ? c.glyph->Height() : 0;
  SIZE text{0, 0};
  if (!c.caption.empty()) {
    RECT m{0, 0, 0, 0};
    DrawTextA(dc, c.caption.c_str(), static_cast<int>(c.caption.size()), &m, DT_SINGLELINE | DT_CALCRECT);
    text = SIZE{m.right - m.left, m.bottom - m.top};
  }
  // The gap counts only when both parts exist, so a lone glyph or caption is centred exactly.
  const int spacing = (hasGlyph && text.cx > 0) ? c.spacing : 0;
  const bool horizontal = c.place == GlyphPlace::kLeft || c.place == GlyphPlace::kRight;
  const int aw = area.right - area.left;
  const int ah = area.bottom - area.top;
  // The two parts side by side (or stacked), centred unless a margin places them.
  const int total = horizontal ? gw + spacing + text.cx : gh + spacing + text.cy;
  const int room = horizontal ? aw : ah;
  // With room 100, a glyph of 16, spacing 4 and text of 40, total is 60 and start is 20: a left
  // glyph sits at 20 and its text at 40.
  const int start = c.margin < 0 ? (room - total) / 2 : c.margin;
  POINT g{};
  POINT t{};
  if (horizontal) {
    g.y = (ah - gh) / 2;
    t.y = (ah - text.cy) / 2;
    if (c.place == GlyphPlace::kLeft) {
      g.x = start;
      t.x = start + gw + spacing;
    } else {
      t.x = start;
      g.x = start + text.cx + spacing;
    }
  } else {
    g.x = (aw - gw) / 2;
    t.x = (aw - text.cx) / 2;
    if (c.place == GlyphPlace::kTop) {
      g.y = start;
      t.y = start + gh + spacing;
    } else {
      t.y = start;
      g.y = start + text.cy + spacing;
    }
  }
  const int shift = c.down ? 1 : 0;
  if (hasGlyph) {
    const COLORREF key = GlyphKey(c.glyph);
    const int x = area.left + g.x + shift;
    const int y = area.top + g.y + shift;
    // A single-cell strip has no disabled picture, so one is engraved. Otherwise cell 1 is the
    // disabled one, and cell 2 is used when pressed if the strip has at least three.
    if (!c.enabled && columns < 2) DrawEngravedCell(dc, x, y, c.glyph, columns, key);
    else DrawCell(dc, x, y, c.glyph, columns, 1, !c.enabled ? 1 : (c.down && columns > 2 ? 2 : 0), key, c.grayed);
  }
  if (text.cx > 0) {
    RECT r{area.left + t.x + shift, area.top + t.y + shift, area.left + t.x + shift + text.cx,
           area.top + t.y + shift + text.cy};
    DrawCaption(dc, c.caption, r, DT_SINGLELINE | DT_LEFT | DT_TOP, c.enabled);
  }
}

}  // namespace w9x::vcl
