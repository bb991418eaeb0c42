// Drawing the non-client area in the Windows 95 style: the border, the caption bar with
// its icon, title and buttons, the client edge and the scroll bars.

#include "win32/wm/GdiSeam.h"
#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

// Does not stop at zero: a rectangle smaller than twice the amount turns inside out.
void Shrink(RECT& r, int by) {
  r.left += by;
  r.top += by;
  r.right -= by;
  r.bottom -= by;
}

// Created on first use and shared by all captions from then on, so callers must not delete it.
HFONT CaptionFont() {
  static HFONT font = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                                  "MS Sans Serif");
  return font;
}

// Paints the bar first and the icon, title and buttons over it. It takes its places from the same
// functions as FrameHitTest, so what is seen and what is pressed agree.
void DrawCaption(Window& w, HDC dc) {
  RECT bar = CaptionRect(w);
  if (Empty(bar)) return;
  bool active = w.ncActive;
  FillRect(dc, &bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  int textLeft = bar.left + 2;
  if (!Empty(CaptionIconRect(w))) {
    DrawIconEx(dc, bar.left + 1, bar.top + 1, w.smallIcon ? w.smallIcon : w.icon, GetSystemMetrics(SM_CXSMICON),
               GetSystemMetrics(SM_CYSMICON), 0, nullptr, DI_NORMAL);
    textLeft = bar.left + 20;
  }
  // Finds the leftmost button, where the title must end. In a 300 wide window with a border of 4
  // and all three buttons, the title runs from 6, or from 24 beside an icon, to 242.
  RECT firstButton = CaptionButtonRect(w, HTMINBUTTON);
  if (Empty(firstButton)) firstButton = CaptionButtonRect(w, HTCLOSE);
  RECT text{textLeft, bar.top, Empty(firstButton) ? bar.right - 2 : firstButton.left - 2, bar.bottom};
  HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // DT_NOPREFIX keeps an ampersand in the title as it is; a title too long for the space ends in
  // an ellipsis.
  DrawTextA(dc, w.text.c_str(), static_cast<int>(w.text.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, oldFont);

  struct Button {
    LRESULT hit;
    UINT kind;
  };
  const Button buttons[] = {
      {HTCLOSE, DFCS_CAPTIONCLOSE},
      {HTMAXBUTTON, (w.style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX},
      {HTMINBUTTON, DFCS_CAPTIONMIN},
  };
  for (const Button& b : buttons) {
    RECT r = CaptionButtonRect(w, b.hit);
    // An empty rectangle means the window's style gives it no such button.
    if (Empty(r)) continue;
    UINT state = b.kind;
    if (!CaptionButtonUsable(w, b.hit)) state |= DFCS_INACTIVE;
    if (CaptionButtonPressed(w, b.hit)) state |= DFCS_PUSHED;
    DrawFrameControl(dc, &r, DFC_CAPTION, state);
  }
}

}  // namespace

// Draws nothing and discards the sizes. Its effect is that the caption font exists and the current
// titles have been measured with it before any frame is painted.
void PrepareCaptions() {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return;
  HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
  for (HWND hwnd : S().topLevels) {
    WindowPtr w = Find(hwnd);
    if (!w || Empty(CaptionRect(*w)) || w->text.empty()) continue;
    SIZE size{};
    GetTextExtentPoint32A(dc, w->text.c_str(), static_cast<int>(w->text.size()), &size);
  }
  // The font is selected out before the context is deleted, since CaptionFont goes on using it.
  SelectObject(dc, oldFont);
  DeleteDC(dc);
}

// Works from the outside in, shrinking r past each layer it draws. FrameInsets adds up the same
// layers for the client area, so a change of order or thickness here needs one there too.
void DrawFrame(Window& w) {
  if (!IsTopLevel(w) && FrameBorder(w.style, w.exStyle) == 0 && !(w.exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) &&
      !(w.style & (WS_VSCROLL | WS_HSCROLL)))
    return;  // nothing outside the client area
  HDC dc = MakeDC(w, true);
  if (!dc) return;
  RECT r{0, 0, Width(w.rect), Height(w.rect)};
  bool active = w.ncActive;
  if (w.style & WS_THICKFRAME) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    Shrink(r, 2);
    HBRUSH border = GetSysColorBrush(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    FrameRect(dc, &r, border);
    Shrink(r, 1);
    FrameRect(dc, &r, border);
    Shrink(r, 1);
  } else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
    // This border is 3 pixels wide, 2 for the edge and 1 for the face, and has to match
    // SM_CXDLGFRAME.
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    Shrink(r, 2);
    FrameRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
    Shrink(r, 1);
  } else if (w.style & WS_BORDER) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    Shrink(r, 1);
  }
  if ((w.style & WS_CAPTION) == WS_CAPTION) {
    DrawCaption(w, dc);
    // Fills the one row that CaptionRect leaves out. With r.top at 4 and a caption height of 19 it
    // is row 22.
    RECT line{r.left, r.top + GetSystemMetrics(SM_CYCAPTION) - 1, r.right, r.top + GetSystemMetrics(SM_CYCAPTION)};
    FillRect(dc, &line, GetSysColorBrush(COLOR_3DFACE));
    r.top += GetSystemMetrics(SM_CYCAPTION);
  }
  if (w.exStyle & WS_EX_CLIENTEDGE) {
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    Shrink(r, 2);
  }
  // One pixel, the same amount FrameInsets adds for this style.
  if (w.exStyle & WS_EX_STATICEDGE) {
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    Shrink(r, 1);
  }
  DrawScrollBars(w, dc);
  ReleaseDC(w.handle, dc);
}

}  // namespace w9x::win32::wm
