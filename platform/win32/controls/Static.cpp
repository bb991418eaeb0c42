/*
 * Implements the static control: the type bits of the window style choose between text, a picture,
 * a shape or drawing by the parent. Each window has a small state with its font, icon and bitmap,
 * looked up at the start of every message. Pictures come from the window text at creation and on
 * WM_SETTEXT, or from the image messages; the text itself is read from the window at each paint.
 * Messages that change what is shown lead to a repaint through Paint.
 */
#include "win32/controls/Static.h"

#include "win32/Controls.h"
#include "win32/Resources.h"
#include "win32/controls/ControlCommon.h"
#include "win32/controls/ControlState.h"

namespace w9x::win32::controls {
namespace {

struct StaticState {
  // Null until a font is set; EffectiveFont settles which font is used for drawing.
  HFONT font = nullptr;
  HICON icon = nullptr;
  HBITMAP bitmap = nullptr;
};

// Per thread, like the windows whose state it holds.
thread_local ControlStateTable<StaticState> gStatics;

// The type is a number in the low bits, not a set of flags, so it has to be masked out and
// compared as a whole.
DWORD Kind(DWORD style) { return style & SS_TYPEMASK; }

// An icon or bitmap static names its picture by its window text, as a resource name.
void LoadPictureFromText(HWND hwnd, StaticState& s, LPCSTR text) {
  const DWORD kind = Kind(Style(hwnd));
  // An empty text leaves the present picture in place.
  if (!text || !*text) return;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (kind == SS_ICON) s.icon = LoadIconA(instance, text);
  if (kind == SS_BITMAP) s.bitmap = LoadBitmapA(instance, text);
}

// Draws the label in three steps: background, format from the style, then text. The rectangle is a
// copy, so drawing cannot disturb the one Paint uses for the sunken edge.
void PaintText(HWND hwnd, HDC dc, const StaticState& s, DWORD style, RECT r) {
  HBRUSH bg = ControlColors(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  // Done before the test for empty text, so that clearing a label also wipes its old words.
  FillRect(dc, &r, bg);
  const std::string text = WindowText(hwnd);
  if (text.empty()) return;
  HGDIOBJ oldFont = SelectObject(dc, EffectiveFont(s.font));
  UINT format = 0;
  switch (Kind(style)) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_SINGLELINE; break;
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    default: format = DT_LEFT | DT_WORDBREAK; break;
  }
  // Without this an & is taken as a prefix that underlines the next character.
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  // DT_VCENTER works on single lines only, so word wrapping has to go.
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  // The background is already filled; opaque text would paint its own colour behind the letters.
  SetBkMode(dc, TRANSPARENT);
  const bool disabled = !IsWindowEnabled(hwnd);
  // Wrapped text goes to DrawParagraphs, as in the message box, unless the control is disabled;
  // DrawLabel takes the disabled flag for that case.
  if (format & DT_SINGLELINE) DrawLabel(dc, text, r, format, disabled);
  else if (disabled) DrawLabel(dc, text, r, format, true);
  else DrawParagraphs(dc, text, &r, format);
  SelectObject(dc, oldFont);
}

// Fills the background first, so a control whose picture is missing shows an empty area instead of
// old pixels.
void PaintPicture(HWND hwnd, HDC dc, const StaticState& s, DWORD style, RECT r) {
  HBRUSH bg = ControlColors(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &r, bg);
  if (Kind(style) == SS_ICON && s.icon) {
    DrawIcon(dc, r.left, r.top, s.icon);
    return;
  }
  if (Kind(style) == SS_BITMAP && s.bitmap) {
    const SIZE size = BitmapSize(s.bitmap);
    int x = r.left;
    int y = r.top;
    // A bitmap 40 wide in a client of 100 starts at 30. One that is larger gets a negative offset
    // and is cut on both sides.
    if (style & SS_CENTERIMAGE) {
      x = r.left + (r.right - r.left - size.cx) / 2;
      y = r.top + (r.bottom - r.top - size.cy) / 2;
    }
    DrawBitmap(dc, s.bitmap, x, y);
  }
}

// Uses system colours, so black, gray and white follow the colour scheme. The etched lines draw
// just one edge of the rectangle, at the top or the left; unknown kinds draw nothing.
void PaintShape(HDC dc, DWORD kind, RECT r) {
  switch (kind) {
    case SS_BLACKRECT: FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: FillRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: FillRect(dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT)); break;
    case SS_BLACKFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT)); break;
    case SS_ETCHEDHORZ: DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT); break;
    case SS_ETCHEDFRAME: DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT); break;
    default: break;
  }
}

void Paint(HWND hwnd, HDC dc, const StaticState& s) {
  const DWORD style = Style(hwnd);
  RECT r{};
  GetClientRect(hwnd, &r);
  const DWORD kind = Kind(style);
  switch (kind) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
      PaintText(hwnd, dc, s, style, r);
      break;
    case SS_ICON:
    case SS_BITMAP:
      PaintPicture(hwnd, dc, s, style, r);
      break;
    // The parent does the drawing, synchronously through SendMessageA, so the DC and the structure
    // on this stack stay valid for as long as it needs them.
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_STATIC;
      dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
      dis.itemAction = ODA_DRAWENTIRE;
      if (!IsWindowEnabled(hwnd)) dis.itemState = ODS_DISABLED;
      dis.hwndItem = hwnd;
      dis.hDC = dc;
      dis.rcItem = r;
      if (HWND parent = GetParent(hwnd)) {
        SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      }
      break;
    }
    default:
      PaintShape(dc, kind, r);
      break;
  }
  // Comes last so that the edge lies on top of the content. SS_SUNKEN lies outside the type bits
  // and combines with any kind.
  if (style & SS_SUNKEN) {
    RECT edge = r;
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
  }
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  StaticState* s = gStatics.ForMessage(hwnd, msg);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  // Font messages are dealt with before the switch and never reach it.
  if (FontMessage(hwnd, msg, wParam, lParam, s->font, &result)) return result;
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      // A name that is really a small integer resource id is no pointer and must not be read as a
      // string.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) LoadPictureFromText(hwnd, *s, cs->lpszName);
      return 0;
    }
    case WM_NCDESTROY:
      gStatics.Destroy(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
      // Tells the dialog code that this is a label, so it takes no focus and its mnemonic leads to
      // the next control.
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Labels let clicks through to what lies below, unless they want to report them.
      return (Style(hwnd) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (Style(hwnd) & SS_NOTIFY) NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_SETTEXT: {
      // The default handler stores the text first; its result is what the caller gets, whether or
      // not a picture is loaded.
      const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
      const DWORD kind = Kind(Style(hwnd));
      if (kind == SS_ICON || kind == SS_BITMAP) {
        LoadPictureFromText(hwnd, *s, reinterpret_cast<LPCSTR>(lParam));
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    // A disabled label is drawn differently, so the change has to be painted.
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case STM_SETICON:
      return SwapHandle(hwnd, s->icon, reinterpret_cast<HICON>(wParam));
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(s->icon);
    case STM_SETIMAGE:
      // Does the same as STM_SETICON, with the handle in lParam instead of wParam.
      if (wParam == IMAGE_ICON) return SwapHandle(hwnd, s->icon, reinterpret_cast<HICON>(lParam));
      if (wParam == IMAGE_BITMAP) return SwapHandle(hwnd, s->bitmap, reinterpret_cast<HBITMAP>(lParam));
      return 0;
    case STM_GETIMAGE:
      if (wParam == IMAGE_ICON) return reinterpret_cast<LRESULT>(s->icon);
      if (wParam == IMAGE_BITMAP) return reinterpret_cast<LRESULT>(s->bitmap);
      return 0;
    case WM_ERASEBKGND:
      // The painting code fills its own background, so there is nothing to erase.
      return 1;
    case WM_PAINT:
      return PaintMessage(hwnd, wParam, [&](HDC dc) { Paint(hwnd, dc, *s); });
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace w9x::win32::controls
