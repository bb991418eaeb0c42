/*
 * Paints the classic bevelled look in system colours: edges, push buttons, check boxes, radio
 * buttons, caption and scroll buttons, and greyed text and bitmaps. DrawFrameControl sorts a
 * request by type and kind and passes it to the helper that paints it; the helpers build on
 * DrawEdge, which lays its rings through EdgeRing, and on PixelArt, which plots small pictures
 * held as strings. Rings go from the outside in, each shrinking the rectangle for what comes next.
 * Nothing is kept between calls, and the text colour and background mode changed on a device
 * context are put back.
 */
#include "win32/gdi/StylePainter.h"

#include <algorithm>
#include <cstring>

namespace w9x::win32::style {
namespace {

void Fill(HDC dc, const RECT& r, int sysColor) { FillRect(dc, &r, GetSysColorBrush(sysColor)); }

void Pixel(HDC dc, int x, int y, int sysColor) { SetPixel(dc, x, y, GetSysColor(sysColor)); }

// A small picture given as rows of characters; `colour` maps a character to a system colour
// index, or -1 for no pixel.
template <class F>
void PixelArt(HDC dc, int x, int y, const char* const* rows, int height, F colour) {
  // Each row ends at its own null. The callback also gets the column and row, which RadioButton
  // needs to tell the shaded half of its ring from the lit one.
  for (int row = 0; row < height; ++row) {
    for (int col = 0; rows[row][col]; ++col) {
      int c = colour(rows[row][col], col, row);
      if (c >= 0) Pixel(dc, x + col, y + row, c);
    }
  }
}

// Takes the first row's length for the whole picture, so the rows of a picture must be equally
// long.
int ArtWidth(const char* const* rows) { return static_cast<int>(std::strlen(rows[0])); }

// The square of side min(width, height) centred in r.
RECT CentredSquare(const RECT& r, int side) {
  // The caller chooses the side: CheckBox passes the shorter edge of its area, RadioButton a fixed
  // 12. An odd remainder goes to the right and bottom: side 13 in a width of 16 leaves 1 pixel
  // before it and 2 after.
  int x = r.left + (r.right - r.left - side) / 2;
  int y = r.top + (r.bottom - r.top - side) / 2;
  return RECT{x, y, x + side, y + side};
}

// A glyph in the text colour of a control, or engraved when the control is inactive.
template <int H>
void Glyph(HDC dc, int x, int y, const char* const (&rows)[H], bool inactive, int ink = COLOR_BTNTEXT) {
  auto mark = [](int c) { return [c](char ch, int, int) { return ch == '#' ? c : -1; }; };
  if (inactive) {
    // The highlight goes first and the grey over it, so that the light shows just along the lower
    // right of the strokes.
    PixelArt(dc, x + 1, y + 1, rows, H, mark(COLOR_BTNHIGHLIGHT));
    PixelArt(dc, x, y, rows, H, mark(COLOR_GRAYTEXT));
  } else {
    PixelArt(dc, x, y, rows, H, mark(ink));
  }
}

// Checkered face: alternate pixels of white and the button face, as a pushed-in toggle or a
// grayed check cell shows.
void Checkered(HDC dc, const RECT& r) {
  // The phase comes from x + y in the context's coordinates, not from the corner of r, so
  // neighbouring areas continue one pattern.
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) Pixel(dc, x, y, ((x + y) & 1) ? COLOR_BTNFACE : COLOR_BTNHIGHLIGHT);
  }
}

constexpr const char* kTick[] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};
constexpr const char* kRadio[] = {
    "....OOOO....", "..OOIIIIOO..", ".OIIWWWWIIO.", ".OIWWWWWWIO.", "OIWWWWWWWWIO", "OIWWWWWWWWIO",
    "OIWWWWWWWWIO", "OIWWWWWWWWIO", ".OIWWWWWWIO.", ".OIIWWWWIIO.", "..OOIIIIOO..", "....OOOO....",
};
constexpr const char* kRadioDot[] = {".##.", "####", "####", ".##."};
constexpr const char* kClose[] = {
    "##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##",
};
// The blank rows belong to the picture: centring all 7 puts the bar low in the button.
constexpr const char* kMin[] = {"......", "......", "......", "......", "......", "######", "######"};
constexpr const char* kMax[] = {
    "#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#########",
};
constexpr const char* kRestore[] = {
    "..######", "..######", "..#....#", "######.#", "######.#", "#....###", "#....#..", "#....#..", "######..",
};
constexpr const char* kHelp[] = {
    "..####..", ".##..##.", ".....##.", "....##..", "...##...", "...##...", "........", "...##...",
};

}  // namespace

// Draws one ring, a pixel thick, on the sides asked for and moves r inward on those sides, so that
// the next call lands inside it. The top and left lines stop a pixel short where they meet a right
// or bottom line, which gives those corners to the bottomRight colour. With all sides, 0,0,10,10
// gets a top line over x 0 to 8 and becomes 1,1,9,9. An empty or used-up rectangle is left alone.
void EdgeRing(HDC dc, RECT& r, UINT sides, int topLeft, int bottomRight) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  int topEnd = (sides & BF_RIGHT) ? r.right - 1 : r.right;
  int leftEnd = (sides & BF_BOTTOM) ? r.bottom - 1 : r.bottom;
  if (sides & BF_TOP) Fill(dc, RECT{r.left, r.top, topEnd, r.top + 1}, topLeft);
  if (sides & BF_LEFT) Fill(dc, RECT{r.left, r.top, r.left + 1, leftEnd}, topLeft);
  if (sides & BF_BOTTOM) Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  if (sides & BF_RIGHT) Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  if (sides & BF_LEFT) ++r.left;
  if (sides & BF_TOP) ++r.top;
  if (sides & BF_RIGHT) --r.right;
  if (sides & BF_BOTTOM) --r.bottom;
}

// Leaves r as the area inside the borders, for the caller to put its content in. The default frame
// goes on first and the edge inside it: 0,0,75,23 ends as 3,3,72,20 for a raised default button,
// but as 2,2,73,21 for a pressed one, whose inner ring is a single pixel.
void PushButton(HDC dc, RECT& r, bool pushed, bool isDefault, bool flat) {
  if (isDefault) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if (pushed && isDefault) {
    // The pressed default button: a flat shadow ring inside its black frame.
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    Fill(dc, r, COLOR_BTNFACE);
    return;
  }
  UINT flags = BF_RECT | BF_MIDDLE | BF_SOFT | BF_ADJUST | (flat ? BF_FLAT : 0);
  DrawEdge(dc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, flags);
}

// State 0 is clear, 1 ticked and 2 grayed. The box is the largest square that fits the area; the
// grayed state keeps its checkered cell even when pushed or disabled, and its tick is drawn in
// shadow colour.
void CheckBox(HDC dc, const RECT& area, int state, bool enabled, bool pushed, bool flat) {
  int side = std::min(area.right - area.left, area.bottom - area.top);
  if (side <= 0) return;
  RECT r = CentredSquare(area, side);
  if (flat) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  } else {
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  }
  if (state == 2) Checkered(dc, r);
  else Fill(dc, r, (pushed || !enabled) ? COLOR_BTNFACE : COLOR_WINDOW);
  if (state == 0) return;
  int w = ArtWidth(kTick);
  // The tick is 7 x 7, so its width also serves as its height. A 13-pixel box has 9 pixels inside
  // its sunken edge, which puts the tick 1 pixel in.
  int x = r.left + (r.right - r.left - w) / 2, y = r.top + (r.bottom - r.top - w) / 2;
  int ink = !enabled || state == 2 ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT;
  PixelArt(dc, x, y, kTick, 7, [ink](char c, int, int) { return c == '#' ? ink : -1; });
}

void RadioButton(HDC dc, const RECT& area, bool checked, bool enabled, bool pushed) {
  RECT r = CentredSquare(area, 12);
  int face = (pushed || !enabled) ? COLOR_BTNFACE : COLOR_WINDOW;
  PixelArt(dc, r.left, r.top, kRadio, 12, [face](char c, int x, int y) {
    // Cuts the ring from lower left to upper right, as if lit from the upper left: column 4 of row
    // 0 sums to 4 and is shaded, column 11 of row 4 sums to 15 and is lit.
    bool topLeft = x + y < 11;
    switch (c) {
      case 'O': return topLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
      case 'I': return topLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
      case 'W': return face;
      default: return -1;
    }
  });
  if (!checked) return;
  int ink = enabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW;
  PixelArt(dc, r.left + 4, r.top + 4, kRadioDot, 4, [ink](char c, int, int) { return c == '#' ? ink : -1; });
}

namespace {

// Gives DrawTextA the shape of a TextDrawer. The length goes along because a view need not end in
// a null.
int DrawTextView(HDC dc, std::string_view text, RECT* r, UINT format) {
  return DrawTextA(dc, text.data(), static_cast<int>(text.size()), r, format);
}

// White one pixel right and down, grey on top, laid out by `draw` (DrawTextA when null).
void EngravedText(HDC dc, std::string_view text, RECT r, UINT format, TextDrawer draw = nullptr) {
  if (!draw) draw = DrawTextView;
  // With an opaque background the second, grey drawing would paint over the highlight beneath it.
  int mode = SetBkMode(dc, TRANSPARENT);
  COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  RECT shadow{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
  draw(dc, text, &shadow, format);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  draw(dc, text, &r, format);
  SetTextColor(dc, old);
  SetBkMode(dc, mode);
}

}  // namespace

void DisabledText(HDC dc, std::string_view text, RECT r, UINT format, TextDrawer draw) {
  // An empty view must stop here: DrawStateA takes a length of 0 as a null-terminated string and
  // would run strlen on it.
  if (text.empty()) return;
  if (!(format & DT_SINGLELINE)) {
    EngravedText(dc, text, r, format, draw);
    return;
  }
  const int length = static_cast<int>(text.size());
  RECT size = r;
  // DrawStateA places text at the top left of the box it is given, so the alignment is worked out
  // here from the measured size. The alignment flags are dropped for measuring, since just the
  // width and height matter: text 40 wide, centred in a box of 100, starts 30 pixels in.
  DrawTextA(dc, text.data(), length, &size, (format | DT_CALCRECT) & ~(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM));
  const int cx = size.right - size.left;
  const int cy = size.bottom - size.top;
  int x = r.left;
  if (format & DT_CENTER) x = r.left + (r.right - r.left - cx) / 2;
  else if (format & DT_RIGHT) x = r.right - cx;
  int y = r.top;
  if (format & DT_VCENTER) y = r.top + (r.bottom - r.top - cy) / 2;
  else if (format & DT_BOTTOM) y = r.bottom - cy;
  const UINT kind = (format & DT_NOPREFIX) ? DST_TEXT : DST_PREFIXTEXT;
  DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text.data()), static_cast<WPARAM>(length), x, y, cx, cy,
             kind | DSS_DISABLED);
}

namespace {

// The edge shrinks r to the face, and the picture is centred in that. A 16 x 14 button has a 12 x
// 10 face, so the 8 x 7 cross starts at 4,3, or at 5,4 when pushed, because dx shifts both
// directions. An unknown kind leaves a blank button.
void CaptionButton(HDC dc, RECT r, UINT state) {
  bool pushed = (state & DFCS_PUSHED) != 0;
  bool inactive = (state & DFCS_INACTIVE) != 0;
  DrawEdge(dc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT | BF_ADJUST);
  int dx = pushed ? 1 : 0;
  auto place = [&](auto& art, int h) {
    int w = ArtWidth(art);
    int x = r.left + (r.right - r.left - w) / 2 + dx;
    int y = r.top + (r.bottom - r.top - h) / 2 + dx;
    Glyph(dc, x, y, art, inactive);
  };
  switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE: place(kClose, 7); break;
    case DFCS_CAPTIONMIN: place(kMin, 7); break;
    case DFCS_CAPTIONMAX: place(kMax, 9); break;
    case DFCS_CAPTIONRESTORE: place(kRestore, 9); break;
    case DFCS_CAPTIONHELP: place(kHelp, 8); break;
    default: break;
  }
}

void ScrollButton(HDC dc, RECT r, UINT state) {
  int side = std::min(r.right - r.left, r.bottom - r.top);
  int n = std::max(2, (side + 1) / 4);  // rows of the triangle: 4 for a 16-pixel button
  bool pushed = (state & DFCS_PUSHED) != 0;
  bool inactive = (state & DFCS_INACTIVE) != 0;
  if (pushed) {
    // A pressed scroll arrow is flat: a shadow frame, the arrow one pixel down and right.
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    Fill(dc, r, COLOR_BTNFACE);
  } else {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT : 0));
  }
  UINT kind = state & 0xFF;
  bool vertical = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLCOMBOBOX;
  bool forward = kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLRIGHT || kind == DFCS_SCROLLCOMBOBOX;
  // Both borders leave the same centre, so the extra pixel is what moves a pressed arrow: a
  // 16-pixel button gives 2 + 6 = 8 when raised and 1 + 7 + 1 = 9 when pressed.
  int cx = r.left + (r.right - r.left) / 2 + (pushed ? 1 : 0);
  int cy = r.top + (r.bottom - r.top) / 2 + (pushed ? 1 : 0);
  auto triangle = [&](int ox, int oy, int colour) {
    HBRUSH brush = GetSysColorBrush(colour);
    for (int i = 0; i < n; ++i) {
      // One line of the triangle for each i, across for vertical arrows and down for horizontal
      // ones. With n = 4 the lengths run 7, 5, 3, 1 for down and right, and 1, 3, 5, 7 for up and
      // left; being odd, each centres on a single pixel.
      int len = forward ? 2 * (n - 1 - i) + 1 : 2 * i + 1;
      int start = -(len / 2);
      RECT line = vertical ? RECT{cx + start + ox, cy - n / 2 + i + oy, cx + start + len + ox, cy - n / 2 + i + 1 + oy}
                           : RECT{cx - n / 2 + i + ox, cy + start + oy, cx - n / 2 + i + 1 + ox, cy + start + len + oy};
      FillRect(dc, &line, brush);
    }
  };
  if (inactive) {
    triangle(1, 1, COLOR_BTNHIGHLIGHT);
    triangle(0, 0, COLOR_GRAYTEXT);
  } else {
    triangle(0, 0, COLOR_BTNTEXT);
  }
}

}  // namespace

}  // namespace w9x::win32::style

using namespace w9x::win32::style;

// Draws the outer ring, then the inner one inside what is left, then the middle if BF_MIDDLE asks
// for it. All of it works on a copy of the rectangle; the caller's own changes only with
// BF_ADJUST, which returns the area inside the rings. BF_MONO is tested before BF_FLAT and wins
// when both are set.
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  if (!rect) return FALSE;
  RECT r = *rect;
  UINT sides = flags & BF_RECT;
  UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
  bool soft = (flags & BF_SOFT) != 0;
  int middle = COLOR_BTNFACE;
  if (flags & BF_MONO) {
    if (outer) EdgeRing(dc, r, sides, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    if (inner) EdgeRing(dc, r, sides, COLOR_WINDOW, COLOR_WINDOW);
    middle = COLOR_WINDOW;
  } else if (flags & BF_FLAT) {
    if (outer) EdgeRing(dc, r, sides, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
    if (inner) EdgeRing(dc, r, sides, COLOR_BTNFACE, COLOR_BTNFACE);
  } else {
    // BF_SOFT swaps the top and left colours between the outer and inner ring and leaves the
    // bottom and right ones as they are. If raised and sunken bits are both set for a ring, raised
    // wins.
    if (outer & BDR_RAISEDOUTER) EdgeRing(dc, r, sides, soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    else if (outer & BDR_SUNKENOUTER) EdgeRing(dc, r, sides, soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    if (inner & BDR_RAISEDINNER) EdgeRing(dc, r, sides, soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    else if (inner & BDR_SUNKENINNER) EdgeRing(dc, r, sides, soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  }
  // The rings can use up a narrow rectangle: a width of 3 from 0 ends as left 2, right 1, and
  // nothing is filled.
  if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top) FillRect(dc, &r, GetSysColorBrush(middle));
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

// Leaves the caller's rectangle unchanged: the helpers get a copy or a const reference. An unknown
// type gives FALSE.
BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
  if (!rect) return FALSE;
  bool pushed = (state & DFCS_PUSHED) != 0;
  bool inactive = (state & DFCS_INACTIVE) != 0;
  bool checked = (state & DFCS_CHECKED) != 0;
  bool flat = (state & (DFCS_FLAT | DFCS_MONO)) != 0;
  switch (type) {
    case DFC_BUTTON: {
      UINT kind = state & 0x1F;
      if (kind & DFCS_BUTTONPUSH) {
        RECT r = *rect;
        // A button that is checked but not held down shows the checkered face; while held down it
        // looks like any pushed button.
        if (checked && !pushed) {
          DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_SOFT | BF_ADJUST | (flat ? BF_FLAT : 0));
          RECT face = r;
          for (int y = face.top; y < face.bottom; ++y)
            for (int x = face.left; x < face.right; ++x)
              SetPixel(dc, x, y, GetSysColor(((x + y) & 1) ? COLOR_BTNFACE : COLOR_BTNHIGHLIGHT));
        } else {
          PushButton(dc, r, pushed || checked, false, flat);
        }
        return TRUE;
      }
      if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
        if (kind & DFCS_BUTTONRADIOMASK) {
          // The mask: black where the button is, white around it.
          RECT r = *rect;
          FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
          RECT sq = RECT{r.left + (r.right - r.left - 12) / 2, r.top + (r.bottom - r.top - 12) / 2, 0, 0};
          // Ring and face letters all give one colour here, so the mask is a filled disc and not a
          // ring.
          PixelArt(dc, sq.left, sq.top, kRadio, 12, [](char c, int, int) { return c == '.' ? -1 : COLOR_WINDOWFRAME; });
          return TRUE;
        }
        RadioButton(dc, *rect, checked, !inactive, pushed);
        return TRUE;
      }
      // Check boxes are what remains when no push or radio bit is set. The three-state kind counts
      // only together with DFCS_CHECKED, which turns the tick into the grayed state.
      int s = checked ? ((kind & DFCS_BUTTON3STATE) ? 2 : 1) : 0;
      CheckBox(dc, *rect, s, !inactive, pushed, flat);
      return TRUE;
    }
    case DFC_CAPTION: CaptionButton(dc, *rect, state); return TRUE;
    case DFC_SCROLL: ScrollButton(dc, *rect, state); return TRUE;
    case DFC_MENU: return TRUE;
    default: return FALSE;
  }
}

// Draws text or a bitmap at x, y, plain or greyed with DSS_DISABLED; other kinds give FALSE. Sizes
// of 0 or less are taken from the content.
BOOL DrawStateA(HDC dc, HBRUSH, void*, LPARAM data, WPARAM dataLength, int x, int y, int cx, int cy, UINT flags) {
  UINT kind = flags & 0x000F;
  bool disabled = (flags & DSS_DISABLED) != 0;
  if (kind == DST_TEXT || kind == DST_PREFIXTEXT) {
    auto text = reinterpret_cast<LPCSTR>(data);
    if (!text) return FALSE;
    int length = dataLength ? static_cast<int>(dataLength) : static_cast<int>(std::strlen(text));
    UINT format = DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP | (kind == DST_TEXT ? DT_NOPREFIX : 0);
    RECT r{x, y, x + cx, y + cy};
    // One missing size is enough to have both measured, and the measured box then replaces the one
    // given.
    if (cx <= 0 || cy <= 0) {
      RECT m{x, y, x, y};
      DrawTextA(dc, text, length, &m, format | DT_CALCRECT);
      r = m;
    }
    if (disabled) {
      EngravedText(dc, std::string_view(text, static_cast<std::size_t>(length)), r, format);
    } else {
      int mode = SetBkMode(dc, TRANSPARENT);
      DrawTextA(dc, text, length, &r, format);
      SetBkMode(dc, mode);
    }
    return TRUE;
  }
  if (kind == DST_BITMAP) {
    auto bitmap = reinterpret_cast<HBITMAP>(data);
    BITMAP bm{};
    // Checked before the memory context is created, so that this return has nothing to release.
    if (!GetObjectA(bitmap, sizeof bm, &bm)) return FALSE;
    if (cx <= 0) cx = bm.bmWidth;
    if (cy <= 0) cy = bm.bmHeight;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    if (!disabled) {
      BitBlt(dc, x, y, cx, cy, mem, 0, 0, SRCCOPY);
    } else {
      // Embossed: every pixel darker than the button face becomes ink, drawn white one pixel
      // right and down and grey in place.
      for (int pass = 0; pass < 2; ++pass) {
        for (int py = 0; py < cy; ++py) {
          for (int px = 0; px < cx; ++px) {
            COLORREF c = GetPixel(mem, px, py);
            // The limit is 3 * 192 = 576: mid grey sums to 384 and counts as ink, while the face
            // colour 192,192,192 reaches 576 and is skipped. CLR_INVALID comes back for positions
            // outside the bitmap, when cx or cy exceeds its size.
            if (c == CLR_INVALID || GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 0xC0) continue;
            if (pass == 0) SetPixel(dc, x + px + 1, y + py + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
            else SetPixel(dc, x + px, y + py, GetSysColor(COLOR_BTNSHADOW));
          }
        }
      }
    }
    // The caller's bitmap is taken out before the context goes, so that it is no longer selected
    // anywhere by this call.
    SelectObject(mem, old);
    DeleteDC(mem);
    return TRUE;
  }
  return FALSE;
}
