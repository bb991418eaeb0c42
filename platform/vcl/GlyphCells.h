#pragma once
// Pictures kept as strips of equal cells (a button's normal, disabled and pressed glyphs,
// an animation's frames), and the glyph-and-caption layout of picture buttons.

#include <string>

#include "vcl/Graphics.h"

namespace w9x::vcl {

// Draws cell `cell` (numbered row by row) of a strip of `columns` by `rows` cells at
// (x, y), leaving out the pixels of colour `key` (CLR_INVALID: none). `grayed` draws each
// pixel in its grey value.
void DrawCell(HDC dest, int x, int y, TBitmap* strip, int columns, int rows, int cell, COLORREF key,
              bool grayed = false);

// The number of square cells side by side in a glyph strip (1 to 4); 0 when it is not such
// a strip.
int SquareCells(TBitmap* strip);

// The transparent colour of a glyph strip: its bottom-left pixel.
COLORREF GlyphKey(TBitmap* strip);

enum class GlyphPlace { kLeft, kRight, kTop, kBottom };

// What a picture button shows inside its face.
struct ButtonContent {
  TBitmap* glyph = nullptr;  // may be empty
  int numGlyphs = 1;         // cells: up, disabled, down
  std::string caption;
  GlyphPlace place = GlyphPlace::kLeft;
  int margin = -1;  // -1: glyph and caption centred together
  int spacing = 4;
  bool enabled = true;
  bool down = false;     // pressed: the down cell, moved one pixel right and down
  bool grayed = false;   // the glyph in grey (not hot)
};

// Lays out and draws glyph and caption in `area` with the font selected into `dc`.
void DrawButtonContent(HDC dc, TRect area, const ButtonContent& content);

}  // namespace w9x::vcl
