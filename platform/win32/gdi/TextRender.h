#pragma once
// Text runs: measuring and drawing Windows-1252 text in a DC's font, with tab stops, shared
// by TextOutA, ExtTextOutA, TabbedTextOutA and DrawTextA so that all of them agree on every
// width.

#include "win32/gdi/DeviceContext.h"
#include "win32/gdi/Fonts.h"

namespace w9x::win32::gdi {

// Where tabs stop: none given, every 8 average character widths; one, every multiple of it
// from the origin; several, at those positions from the origin.
struct TabStops {
  int origin = 0;
  int count = 0;
  const INT* positions = nullptr;
  int defaultStep = 8;
  int Next(int x) const;
};

struct TextFont {
  Font* font = nullptr;
  FontInstance* instance = nullptr;
  explicit operator bool() const { return instance != nullptr; }
};
TextFont FontOf(DeviceContext* dc);

// Draws a run with the top of its cell at logical `top` (no background) and returns its
// width. A null canvas only measures. Without tab stops a tab has no width. `dx` gives the
// advance of each character in place of the font's.
int RenderRun(const Canvas* c, const TextFont& f, int x, int top, const char* text, int length,
              const TabStops* tabs, const INT* dx = nullptr);
// A horizontal line of the text colour (underlines, strike-outs, prefixes).
void TextLine(const Canvas& c, int x0, int x1, int y, int thickness);

}  // namespace w9x::win32::gdi
