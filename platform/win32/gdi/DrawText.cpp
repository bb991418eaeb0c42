// DrawTextA: lines, word breaks, alignment, & prefixes and tabs, laid out with the same run
// measurement as every other text call.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "win32/gdi/Raster.h"
#include "win32/gdi/TextRender.h"

using namespace w9x::win32::gdi;

namespace {

// One line as it will be drawn, with prefixes already removed; underline indexes this text and
// width is in pixels.
struct Line {
  std::string text;
  int underline = -1;  // index of the accelerator character, or -1
  int width = 0;
};

// Takes the & prefixes out: "&&" is one '&', "&x" underlines x, a lone '&' at the end goes.
Line StripPrefixes(const std::string& in, bool underline) {
  Line out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '&') {
      out.text += in[i];
      continue;
    }
    if (i + 1 >= in.size()) break;
    if (in[i + 1] == '&') {
      out.text += '&';
      ++i;
      continue;
    }
    // The next character will be appended at this index, so the current length is its position:
    // "Save &As" gives 5. Only the first prefix counts.
    if (underline && out.underline < 0) out.underline = static_cast<int>(out.text.size());
  }
  return out;
}

// Starts with one empty paragraph, so empty text still takes up a line. CR LF counts as one break,
// and "a\r\n\r\nb" gives "a", "" and "b". In single-line mode the break characters are dropped and
// the text runs on.
std::vector<std::string> SplitParagraphs(const char* text, int length, bool single) {
  std::vector<std::string> out(1);
  for (int i = 0; i < length; ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (single) continue;
      if (c == '\r' && i + 1 < length && text[i + 1] == '\n') ++i;
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

}  // namespace

// Lays out all the lines first, then either reports their size or draws them, so both uses agree
// on the breaks.
int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
  DeviceContext* d = LookupDC(dc);
  TextFont f = FontOf(d);
  if (!f || !rect) return 0;
  if (!text) length = 0;
  else if (length < 0) length = static_cast<int>(std::strlen(text));
  int tabChars = 8;
  if (format & DT_TABSTOP) {
    // The tab size in characters rides in bits 8 to 15, in place of those flags.
    tabChars = static_cast<int>((format >> 8) & 0xFF);
    // Clears the size so that it is not read as flags: a tab size of 8 is 0x0800, which is also
    // DT_NOPREFIX.
    format &= ~0xFF00u;
    if (tabChars <= 0) tabChars = 8;
  }
  FontInstance& fi = *f.instance;
  bool single = (format & DT_SINGLELINE) != 0;
  TabStops stops;
  // The width is held to at least 1 so that the tab step is never zero.
  stops.defaultStep = tabChars * std::max(1, fi.AveCharWidth());
  const TabStops* tabs = (format & DT_EXPANDTABS) ? &stops : nullptr;
  auto measure = [&](const char* s, std::size_t n) {
    return RenderRun(nullptr, f, 0, 0, s, static_cast<int>(n), tabs);
  };

  int limit = rect->right - rect->left;
  std::vector<Line> lines;
  for (const std::string& para : SplitParagraphs(text, length, single)) {
    Line whole = (format & DT_NOPREFIX) ? Line{para, -1, 0} : StripPrefixes(para, !(format & DT_HIDEPREFIX));
    const std::string& t = whole.text;
    // An empty paragraph must go this way, because the word loop below would add no line for it.
    if (single || !(format & DT_WORDBREAK) || t.empty()) {
      whole.width = measure(t.data(), t.size());
      lines.push_back(whole);
      continue;
    }
    std::size_t s = 0;
    while (s < t.size()) {
      // Take words while they fit; a word wider than the rectangle stands alone on its line.
      std::size_t end = std::string::npos;
      std::size_t j = s;
      while (j < t.size()) {
        std::size_t k = j;
        while (k < t.size() && t[k] == ' ') ++k;
        while (k < t.size() && t[k] != ' ') ++k;
        // Measures from the start of the line, and only once one word has been taken. At 10 pixels
        // a character and a limit of 50, "aa bb cc" breaks after "aa bb", since all of it needs
        // 80.
        if (end != std::string::npos && measure(t.data() + s, k - s) > limit) break;
        end = k;
        j = k;
      }
      std::size_t visibleEnd = end;
      while (visibleEnd > s && t[visibleEnd - 1] == ' ') --visibleEnd;
      Line l;
      l.text = t.substr(s, visibleEnd - s);
      // Moves the index from the paragraph to this line: 5 on a line starting at 5 becomes 0. A
      // value of -1 fails the first test.
      if (whole.underline >= static_cast<int>(s) && whole.underline < static_cast<int>(visibleEnd)) {
        l.underline = whole.underline - static_cast<int>(s);
      }
      l.width = measure(l.text.data(), l.text.size());
      lines.push_back(l);
      // Skips the spaces at the break so that the next line starts with a word.
      s = end;
      while (s < t.size() && t[s] == ' ') ++s;
    }
  }

  int lineHeight = fi.Height() + ((format & DT_EXTERNALLEADING) ? fi.ExternalLeading() : 0);
  int total = lineHeight * static_cast<int>(lines.size());
  // Changes only the right and bottom edges and draws nothing. It comes before CanvasFor, so
  // measuring does not need a DC with pixels.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }

  Canvas c = CanvasFor(dc);
  if (!c) return 0;
  // Narrows this canvas's own copy of the clip; the DC's clip stays as it was.
  if (!(format & DT_NOCLIP)) c.clip.IntersectWith(c.ToSurface(*rect));
  int y = rect->top;
  // A height of 40 and a line of 16 start the text 12 down.
  if (single && (format & DT_VCENTER)) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  else if (single && (format & DT_BOTTOM)) y = rect->bottom - lineHeight;
  int firstY = y;
  DCState& st = c.dc->state;
  for (const Line& l : lines) {
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (limit - l.width) / 2;
    else if (format & DT_RIGHT) x = rect->right - l.width;
    if (st.bkMode == OPAQUE) {
      FillSurface(c, c.ToSurface(RECT{x, y, x + l.width, y + fi.Height()}), SolidPattern(c, st.bkColor), 0xF0);
    }
    // tabs points at this object, so setting the origin here makes tab stops count from the line's
    // own left edge after alignment.
    stops.origin = x;
    RenderRun(&c, f, x, y, l.text.data(), static_cast<int>(l.text.size()), tabs);
    if (l.underline >= 0 && l.underline < static_cast<int>(l.text.size())) {
      // Measuring the text before the accelerator with the same tabs finds where its glyph starts.
      int ux = x + RenderRun(nullptr, f, x, 0, l.text.data(), l.underline, tabs);
      int uw = fi.Advance(static_cast<unsigned char>(l.text[static_cast<std::size_t>(l.underline)]));
      TextLine(c, ux, ux + uw, y + fi.Ascent() + fi.UnderlinePosition(), fi.UnderlineThickness());
    }
    y += lineHeight;
  }
  // Returns the distance from the rectangle's top to the line's bottom: 12 + 16 = 28 in the
  // centring example.
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return firstY + lineHeight - rect->top;
  return total;
}
