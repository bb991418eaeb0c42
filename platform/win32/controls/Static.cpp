#include "win32/controls/Static.h"

#include <memory>

#include "win32/Controls.h"
#include "win32/Resources.h"
#include "win32/controls/ControlCommon.h"
#include "win32/internal/WindowStates.h"

namespace w9x::win32::controls {
namespace {

// The type is a number in the low bits, not a set of flags, so it has to be masked out and
// compared as a whole.
DWORD Kind(DWORD style) { return style & SS_TYPEMASK; }

class StaticWindow {
 public:
  explicit StaticWindow(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT OnCreate(const CREATESTRUCTA* cs);
  LRESULT OnHitTest() const;
  LRESULT OnButtonDown();
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  LRESULT OnEnable();
  LRESULT SetImage(WPARAM type, LPARAM image);
  LRESULT GetImage(WPARAM type) const;
  void LoadPictureFromText(LPCSTR text);
  void Paint(HDC dc);
  void PaintText(HDC dc, DWORD style, RECT r);
  void PaintPicture(HDC dc, DWORD style, RECT r);

  HWND hwnd_;
  HFONT font_ = nullptr;
  HICON icon_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

thread_local WindowStates<StaticWindow> gStatics;

LRESULT StaticWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: return OnCreate(reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_SETFONT: return SetControlFont(hwnd_, font_, wParam, lParam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST: return OnHitTest();
    case WM_LBUTTONDOWN: return OnButtonDown();
    case WM_SETTEXT: return OnSetText(wParam, lParam);
    case WM_ENABLE: return OnEnable();
    case STM_SETICON: return SwapHandle(hwnd_, icon_, reinterpret_cast<HICON>(wParam));
    case STM_GETICON: return reinterpret_cast<LRESULT>(icon_);
    case STM_SETIMAGE: return SetImage(wParam, lParam);
    case STM_GETIMAGE: return GetImage(wParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return PaintMessage(hwnd_, wParam, [&](HDC dc) { Paint(dc); });
    default: return DefWindowProcA(hwnd_, msg, wParam, lParam);
  }
}

LRESULT StaticWindow::OnCreate(const CREATESTRUCTA* cs) {
  if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) LoadPictureFromText(cs->lpszName);
  return 0;
}

LRESULT StaticWindow::OnHitTest() const {
  // Labels let clicks through to what lies below, unless they want to report them.
  return (Style(hwnd_) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
}

LRESULT StaticWindow::OnButtonDown() {
  if (Style(hwnd_) & SS_NOTIFY) NotifyParent(hwnd_, STN_CLICKED);
  return 0;
}

LRESULT StaticWindow::OnSetText(WPARAM wParam, LPARAM lParam) {
  const LRESULT r = DefWindowProcA(hwnd_, WM_SETTEXT, wParam, lParam);
  const DWORD kind = Kind(Style(hwnd_));
  if (kind == SS_ICON || kind == SS_BITMAP) LoadPictureFromText(reinterpret_cast<LPCSTR>(lParam));
  InvalidateRect(hwnd_, nullptr, TRUE);
  return r;
}

LRESULT StaticWindow::OnEnable() {
  InvalidateRect(hwnd_, nullptr, TRUE);
  return 0;
}

LRESULT StaticWindow::SetImage(WPARAM type, LPARAM image) {
  if (type == IMAGE_ICON) return SwapHandle(hwnd_, icon_, reinterpret_cast<HICON>(image));
  if (type == IMAGE_BITMAP) return SwapHandle(hwnd_, bitmap_, reinterpret_cast<HBITMAP>(image));
  return 0;
}

LRESULT StaticWindow::GetImage(WPARAM type) const {
  if (type == IMAGE_ICON) return reinterpret_cast<LRESULT>(icon_);
  if (type == IMAGE_BITMAP) return reinterpret_cast<LRESULT>(bitmap_);
  return 0;
}

// An icon or bitmap static names its picture by its window text, as a resource name.
void StaticWindow::LoadPictureFromText(LPCSTR text) {
  const DWORD kind = Kind(Style(hwnd_));
  if (!text || !*text) return;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (kind == SS_ICON) icon_ = LoadIconA(instance, text);
  if (kind == SS_BITMAP) bitmap_ = LoadBitmapA(instance, text);
}

void StaticWindow::PaintText(HDC dc, DWORD style, RECT r) {
  HBRUSH bg = ControlColors(hwnd_, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &r, bg);
  const std::string text = WindowText(hwnd_);
  if (text.empty()) return;
  HGDIOBJ oldFont = SelectObject(dc, EffectiveFont(font_));
  UINT format = 0;
  switch (Kind(style)) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_SINGLELINE; break;
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    default: format = DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  SetBkMode(dc, TRANSPARENT);
  const bool disabled = !IsWindowEnabled(hwnd_);
  if (format & DT_SINGLELINE) DrawLabel(dc, text, r, format, disabled);
  else if (disabled) DrawLabel(dc, text, r, format, true);
  else DrawParagraphs(dc, text, &r, format);
  SelectObject(dc, oldFont);
}

void StaticWindow::PaintPicture(HDC dc, DWORD style, RECT r) {
  HBRUSH bg = ControlColors(hwnd_, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &r, bg);
  if (Kind(style) == SS_ICON && icon_) {
    DrawIcon(dc, r.left, r.top, icon_);
    return;
  }
  if (Kind(style) == SS_BITMAP && bitmap_) {
    const SIZE size = BitmapSize(bitmap_);
    int x = r.left;
    int y = r.top;
    if (style & SS_CENTERIMAGE) {
      x = r.left + (r.right - r.left - size.cx) / 2;
      y = r.top + (r.bottom - r.top - size.cy) / 2;
    }
    DrawBitmap(dc, bitmap_, x, y);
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

void StaticWindow::Paint(HDC dc) {
  const DWORD style = Style(hwnd_);
  RECT r{};
  GetClientRect(hwnd_, &r);
  const DWORD kind = Kind(style);
  switch (kind) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
      PaintText(dc, style, r);
      break;
    case SS_ICON:
    case SS_BITMAP:
      PaintPicture(dc, style, r);
      break;
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_STATIC;
      dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
      dis.itemAction = ODA_DRAWENTIRE;
      if (!IsWindowEnabled(hwnd_)) dis.itemState = ODS_DISABLED;
      dis.hwndItem = hwnd_;
      dis.hDC = dc;
      dis.rcItem = r;
      if (HWND parent = GetParent(hwnd_)) {
        SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      }
      break;
    }
    default:
      PaintShape(dc, kind, r);
      break;
  }
  if (style & SS_SUNKEN) {
    RECT edge = r;
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
  }
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return gStatics.Dispatch(hwnd, msg, wParam, lParam, [&](const CREATESTRUCTA&) { return std::make_shared<StaticWindow>(hwnd); });
}

}  // namespace w9x::win32::controls
