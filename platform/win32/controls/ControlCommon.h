#pragma once
// Helpers that every system control class of this folder shares: its text and font, the
// notifications to its parent, the colours the parent chooses, and label drawing.

#include <string>
#include <string_view>

#include "win32/Gdi.h"
#include "win32/Window.h"

namespace w9x::win32::controls {

std::string WindowText(HWND hwnd);
DWORD Style(HWND hwnd);

// The font a control draws with: the one WM_SETFONT gave it, or the dialog font.
HFONT EffectiveFont(HFONT font);

// WM_COMMAND with the control's id and a notification code, sent to the parent.
void NotifyParent(HWND hwnd, WORD code);

// Asks the parent for the control's colours (WM_CTLCOLOR*): the DC gets the default text and
// background colours first, which the parent may change; the answer is the brush to fill the
// background with, or the system colour brush `defaultBackground` when the parent has none.
HBRUSH ControlColors(HWND hwnd, HDC dc, UINT ctlColorMessage, int defaultBackground,
                     int defaultText = COLOR_BTNTEXT);

// Letter case in Windows-1252.
unsigned char UpperCp1252(unsigned char c);
unsigned char LowerCp1252(unsigned char c);

// The character that an '&' marks in a label, upper-cased, or 0 when there is none.
unsigned char AcceleratorOf(std::string_view text);

// Draws a label inside `rect` with DrawTextA's format, engraved by the style painter when
// disabled; disabled wrapped text keeps its paragraphs (DrawParagraphs).
void DrawLabel(HDC dc, std::string_view text, RECT rect, UINT format, bool disabled);

// Splits a text at carriage returns and line feeds ("\r\n", "\r" or "\n" each end a line) and
// draws or measures it paragraph by paragraph with word breaks; returns the height used.
// With DT_CALCRECT the rectangle's right edge shrinks to the widest line.
int DrawParagraphs(HDC dc, std::string_view text, RECT* rect, UINT format);

// WM_PAINT as the system classes answer it: into the DC that wParam gives, or between
// BeginPaint and EndPaint.
template <class PaintFn>
LRESULT PaintMessage(HWND hwnd, WPARAM wParam, PaintFn paint) {
  if (wParam) {
    paint(reinterpret_cast<HDC>(wParam));
    return 0;
  }
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  paint(dc);
  EndPaint(hwnd, &ps);
  return 0;
}

// Replaces a picture or font handle the control keeps, repaints, and answers the old one.
template <class Handle>
LRESULT SwapHandle(HWND hwnd, Handle& slot, Handle value) {
  Handle old = slot;
  slot = value;
  InvalidateRect(hwnd, nullptr, TRUE);
  return reinterpret_cast<LRESULT>(old);
}

// WM_SETFONT for a control that keeps its font in `slot`: takes the font, repaints when the
// message asks to, and answers 0.
LRESULT SetControlFont(HWND hwnd, HFONT& slot, WPARAM font, LPARAM redraw);

// A bitmap's size, and the bitmap copied to (x, y) of a DC.
SIZE BitmapSize(HBITMAP bitmap);
void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y);

// Screen point of a client point.
POINT ClientPointToScreen(HWND hwnd, POINT pt);

}  // namespace w9x::win32::controls
