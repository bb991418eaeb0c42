/*
 * Small services that the control classes call while they handle messages and paint. Two paths run
 * through several functions: telling or asking the parent window by SendMessageA, which runs the
 * parent's handler before it returns, and drawing labels, where disabled text goes through the
 * style painter with DrawParagraphs as its drawing routine. The functions keep no state of their
 * own; fonts, brushes and bitmaps stay with whoever passed them in.
 */
#include "win32/controls/ControlCommon.h"

#include <algorithm>
#include <vector>

#include "win32/Controls.h"
#include "win32/gdi/StylePainter.h"

namespace w9x::win32::controls {

std::string WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthA(hwnd);
  if (length <= 0) return {};
  // One byte more than the length, because GetWindowTextA also writes a terminating zero. The
  // resize below drops it and trims the string to what was really copied.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

HFONT EffectiveFont(HFONT font) {
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void NotifyParent(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  const WORD id = static_cast<WORD>(GetDlgCtrlID(hwnd));
  // The id goes in the low word and the code in the high word. This is a synchronous send, so the
  // parent may have changed or destroyed the control by the time it returns.
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
}

HBRUSH ControlColors(HWND hwnd, HDC dc, UINT ctlColorMessage, int defaultBackground, int defaultText) {
  // The defaults go into the DC before the parent is asked; set afterwards, they would overwrite
  // the colours it chose.
  SetTextColor(dc, GetSysColor(defaultText));
  SetBkColor(dc, GetSysColor(defaultBackground));
  HBRUSH brush = nullptr;
  if (HWND parent = GetParent(hwnd)) {
    brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, ctlColorMessage,
                                                  reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(hwnd)));
  }
  return brush ? brush : GetSysColorBrush(defaultBackground);
}

unsigned char UpperCp1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  // Latin-1 lower-case letters sit 32 above their capitals, except the division sign and ÿ.
  if (c >= 0xE0 && c != 0xF7 && c != 0xFF) return static_cast<unsigned char>(c - 32);
  // These three sit 16 above their capitals: 0x9A - 0x10 = 0x8A.
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);  // š œ ž
  if (c == 0xFF) return 0x9F;                                                        // ÿ
  return c;
}

unsigned char LowerCp1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);  // Š Œ Ž
  if (c == 0x9F) return 0xFF;                                                        // Ÿ
  return c;
}

unsigned char AcceleratorOf(std::string_view text) {
  // Stops one short of the end, so a trailing '&' marks nothing. In "A&&B&Go" the pair is skipped
  // and the result is 'G'.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;  // "&&" is a literal ampersand
      continue;
    }
    return UpperCp1252(static_cast<unsigned char>(text[i + 1]));
  }
  return 0;
}

void DrawLabel(HDC dc, std::string_view text, RECT rect, UINT format, bool disabled) {
  if (disabled) {
    style::DisabledText(dc, text, rect, format, DrawParagraphs);
    return;
  }
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &rect, format);
}

int DrawParagraphs(HDC dc, std::string_view text, RECT* rect, UINT format) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Runs one step past the last character so that the final line is stored too. "a\r\n\r\nb" gives
  // "a", "" and "b"; an empty text gives one empty line.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // Single-line and vertical alignment flags would defeat word wrapping and the stacking by y, so
  // they are removed for the separate paragraphs.
  const UINT lineFormat = (format & ~(DT_SINGLELINE | DT_VCENTER | DT_BOTTOM)) | DT_WORDBREAK;
  int y = rect->top;
  int widest = 0;
  for (std::string_view line : lines) {
    RECT r{rect->left, y, rect->right, y + 0x3FFF};
    if (line.empty()) {
      // An empty line has nothing to measure but must still take up one line of height.
      y += tm.tmHeight;
      continue;
    }
    // DT_CALCRECT rewrites the rectangle it is given, so measuring works on a copy and r keeps the
    // full width for drawing.
    RECT calc = r;
    const int h = DrawTextA(dc, line.data(), static_cast<int>(line.size()), &calc,
                            lineFormat | DT_CALCRECT);
    widest = std::max(widest, static_cast<int>(calc.right - calc.left));
    if (!(format & DT_CALCRECT)) {
      r.bottom = y + h;
      DrawTextA(dc, line.data(), static_cast<int>(line.size()), &r, lineFormat & ~DT_CALCRECT);
    }
    y += h;
  }
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = y;
  }
  return y - rect->top;
}

LRESULT SetControlFont(HWND hwnd, HFONT& slot, WPARAM font, LPARAM redraw) {
  slot = reinterpret_cast<HFONT>(font);
  // Just the low word of lParam carries the redraw flag.
  if (LOWORD(static_cast<DWORD_PTR>(redraw))) InvalidateRect(hwnd, nullptr, TRUE);
  return 0;
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP bm{};
  GetObjectA(bitmap, sizeof(bm), &bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y) {
  const SIZE size = BitmapSize(bitmap);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(dc, x, y, size.cx, size.cy, mem, 0, 0, SRCCOPY);
  // The bitmap must leave the memory DC before that is deleted; it still belongs to the caller.
  SelectObject(mem, old);
  DeleteDC(mem);
}

POINT ClientPointToScreen(HWND hwnd, POINT pt) {
  ClientToScreen(hwnd, &pt);
  return pt;
}

}  // namespace w9x::win32::controls
