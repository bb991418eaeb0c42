/*
 * Draws the message box icons from plain GDI shapes at fixed offsets in a 32 pixel square whose
 * top left corner is x, y. DrawMessageBoxIcon picks the shape from the flags; the question mark
 * and the "i" share one balloon. Later shapes cover earlier ones, so the order of the calls is
 * part of each picture.
 */
#include "win32/controls/MessageBoxIcons.h"

#include <array>

#include "win32/Dialogs.h"

namespace w9x::win32::controls {
namespace {

// Selects a pen and brush for a shape and puts the old ones back afterwards.
class Paint {
 public:
  Paint(HDC dc, COLORREF outline, COLORREF fill)
      : dc_(dc), pen_(CreatePen(PS_SOLID, 1, outline)), brush_(CreateSolidBrush(fill)) {
    oldPen_ = SelectObject(dc_, pen_);
    oldBrush_ = SelectObject(dc_, brush_);
  }
  // The old objects go back first, because GDI does not properly delete a pen or brush that is
  // still selected.
  ~Paint() {
    SelectObject(dc_, oldPen_);
    SelectObject(dc_, oldBrush_);
    DeleteObject(pen_);
    DeleteObject(brush_);
  }
  // A copy would delete the same pen and brush twice.
  Paint(const Paint&) = delete;
  Paint& operator=(const Paint&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
  HGDIOBJ oldPen_;
  HGDIOBJ oldBrush_;
};

// Right and bottom are exclusive, as FillRect has them: from x + 15 to x + 18 is three pixels.
void Fill(HDC dc, int l, int t, int r, int b, COLORREF color) {
  RECT rect{l, t, r, b};
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Balloon(HDC dc, int x, int y) {
  Paint p(dc, RGB(0, 0, 0), RGB(255, 255, 255));
  // Drawn before the ellipse, which then covers the tail's upper part.
  const std::array<POINT, 3> tail{{{x + 8, y + 20}, {x + 4, y + 30}, {x + 15, y + 23}}};
  Polygon(dc, tail.data(), static_cast<int>(tail.size()));
  Ellipse(dc, x + 1, y + 1, x + 31, y + 25);
  // Cover the tail's edge where it joins the balloon.
  Fill(dc, x + 8, y + 20, x + 14, y + 23, RGB(255, 255, 255));
}

void Hand(HDC dc, int x, int y) {
  {
    Paint p(dc, RGB(128, 0, 0), RGB(255, 0, 0));
    Ellipse(dc, x + 1, y + 1, x + 31, y + 31);
  }
  // The pen is white too, so the bars of the cross get no dark edge.
  Paint p(dc, RGB(255, 255, 255), RGB(255, 255, 255));
  // Both bars are centred on x + 16, y + 16, the middle of the circle.
  const std::array<POINT, 4> down{{{x + 9, y + 11}, {x + 11, y + 9}, {x + 23, y + 21}, {x + 21, y + 23}}};
  const std::array<POINT, 4> up{{{x + 9, y + 21}, {x + 21, y + 9}, {x + 23, y + 11}, {x + 11, y + 23}}};
  Polygon(dc, down.data(), 4);
  Polygon(dc, up.data(), 4);
}

void Exclamation(HDC dc, int x, int y) {
  {
    Paint p(dc, RGB(0, 0, 0), RGB(255, 255, 0));
    const std::array<POINT, 3> triangle{{{x + 16, y + 1}, {x + 31, y + 29}, {x + 1, y + 29}}};
    Polygon(dc, triangle.data(), 3);
  }
  // The stroke ends at y + 21 and the dot starts at y + 23, leaving two yellow rows between them.
  Fill(dc, x + 15, y + 9, x + 18, y + 21, RGB(0, 0, 0));
  Fill(dc, x + 15, y + 23, x + 18, y + 26, RGB(0, 0, 0));
}

void Information(HDC dc, int x, int y) {
  Balloon(dc, x, y);
  const COLORREF blue = RGB(0, 0, 255);
  Fill(dc, x + 14, y + 4, x + 18, y + 8, blue);     // the dot
  Fill(dc, x + 14, y + 10, x + 18, y + 20, blue);   // the stem
  Fill(dc, x + 12, y + 10, x + 14, y + 12, blue);   // its serif at the top
  Fill(dc, x + 12, y + 19, x + 20, y + 21, blue);   // and its foot
}

void Question(HDC dc, int x, int y) {
  Balloon(dc, x, y);
  const COLORREF blue = RGB(0, 0, 255);
  // The hook of the question mark, then its stem and dot.
  Fill(dc, x + 12, y + 4, x + 20, y + 6, blue);
  Fill(dc, x + 10, y + 6, x + 13, y + 10, blue);
  Fill(dc, x + 19, y + 6, x + 22, y + 12, blue);
  // Leads from the right side of the hook back to the middle, overlapping it by a pixel so that no
  // gap shows.
  Fill(dc, x + 16, y + 11, x + 20, y + 14, blue);
  Fill(dc, x + 15, y + 14, x + 18, y + 17, blue);
  Fill(dc, x + 15, y + 19, x + 18, y + 22, blue);
}

}  // namespace

// Masks the value again, so the full flags of a box work as well as the icon part.
void DrawMessageBoxIcon(HDC dc, int x, int y, UINT icon) {
  switch (icon & MB_ICONMASK) {
    case MB_ICONHAND: Hand(dc, x, y); break;
    case MB_ICONQUESTION: Question(dc, x, y); break;
    case MB_ICONEXCLAMATION: Exclamation(dc, x, y); break;
    case MB_ICONASTERISK: Information(dc, x, y); break;
    default: break;
  }
}

}  // namespace w9x::win32::controls
