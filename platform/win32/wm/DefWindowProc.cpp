// The default window procedure: one switch that decodes each message and hands it to a
// small handler.

#include <algorithm>
#include <cstring>

#include "win32/wm/GdiSeam.h"
#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

constexpr WPARAM kIconSmall = 0;
constexpr WPARAM kIconBig = 1;

POINT PointOf(LPARAM lp) { return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

// Both forms of the message work here, because NCCALCSIZE_PARAMS begins with the window rectangle.
LRESULT OnNcCalcSize(Window& w, LPARAM lParam) {
  auto* r = reinterpret_cast<RECT*>(lParam);
  if (!r) return 0;
  Insets in = FrameInsets(w.style, w.exStyle, true);
  r->left += in.left;
  r->top += in.top;
  // The clamp gives a window smaller than its frame an empty client area, not an inverted one:
  // left 0, right 5 and insets of 4 give left 4 and right max(4, 1) = 4.
  r->right = std::max(r->left, r->right - in.right);
  r->bottom = std::max(r->top, r->bottom - in.bottom);
  return 0;
}

LRESULT OnSetText(Window& w, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  w.text = text ? text : "";
  if (IsTopLevel(w)) {
    if (w.driverId) Driver().SetTitle(w.driverId, TitleUtf8(w));
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the test compares the whole mask;
    // a window with only a border has no title to redraw.
    if ((w.style & WS_CAPTION) == WS_CAPTION) w.frameNeeded = true;
  }
  return TRUE;
}

LRESULT OnGetText(Window& w, WPARAM size, LPARAM lParam) {
  char* buffer = reinterpret_cast<char*>(lParam);
  // A size of 0 must stop here, since size - 1 below would wrap round to a huge count.
  if (!buffer || size == 0) return 0;
  // The size includes the terminating null: with size 5, the text "Notepad" is cut to "Note" and 4
  // is returned.
  std::size_t n = std::min<std::size_t>(size - 1, w.text.size());
  std::memcpy(buffer, w.text.data(), n);
  buffer[n] = 0;
  return static_cast<LRESULT>(n);
}

HBRUSH ClassBrush(const Window& w) {
  HBRUSH b = w.cls ? w.cls->wc.hbrBackground : nullptr;
  // Such a value is a small number and not a handle: COLOR_BTNFACE + 1 is 16, which gives colour
  // index 15.
  auto value = reinterpret_cast<ULONG_PTR>(b);
  // (HBRUSH)(COLOR_x + 1) names a system colour.
  if (b && value <= 0x20) return GetSysColorBrush(static_cast<int>(value - 1));
  return b;
}

LRESULT OnEraseBackground(Window& w, WPARAM wParam) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  if (!dc) return 0;
  HBRUSH brush = ClassBrush(w);
  // Returning 0 reports that the background was not erased, which leaves the job to the painting
  // code.
  if (!brush) return 0;
  RECT r = ClientBounds(w);
  FillRect(dc, &r, brush);
  return 1;
}

// The brush returned matches the background colour set in the device context, so the cells behind
// the text blend with the rest of the control.
LRESULT OnCtlColor(UINT msg, WPARAM wParam) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  if (msg == WM_CTLCOLORSCROLLBAR) return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
  bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  int back = window ? COLOR_WINDOW : COLOR_3DFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(back));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

LRESULT OnSysCommand(const WindowPtr& w, WPARAM wParam, LPARAM lParam) {
  // The low four bits are not part of the command: 0xF012 becomes 0xF010, SC_MOVE. A command
  // chosen from the system menu is posted as a new WM_SYSCOMMAND, so it runs after the menu has
  // closed; 0 means nothing was chosen.
  switch (wParam & 0xFFF0) {
    case SC_KEYMENU:
      // Alt+Space; another Alt chord would name an item of a menu bar, which no window has.
      if (lParam == ' ')
        if (WPARAM command = RunSystemMenu(w, true)) PostMessageA(w->handle, WM_SYSCOMMAND, command, 0);
      return 0;
    case SC_MOUSEMENU:
      if (WPARAM command = RunSystemMenu(w, false)) PostMessageA(w->handle, WM_SYSCOMMAND, command, 0);
      return 0;
    case SC_MOVE:
    case SC_SIZE: MoveSizeByKeyboard(w, wParam & 0xFFF0); return 0;
    case SC_CLOSE:
      // Without a system menu there is no close command; CS_NOCLOSE greys it out.
      if ((w->style & WS_SYSMENU) && !(w->cls && (w->cls->wc.style & CS_NOCLOSE)))
        Call(w, WM_CLOSE, 0, 0);
      return 0;
    case SC_MINIMIZE: ShowWindow(w->handle, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(w->handle, SW_SHOWMAXIMIZED); return 0;
    case SC_RESTORE: ShowWindow(w->handle, SW_RESTORE); return 0;
    default: return 0;
  }
}

// A child asks its parent first, and TRUE from the parent ends the matter. The request can climb
// through several levels, as each parent that defaults does the same.
LRESULT OnSetCursor(const WindowPtr& w, WPARAM wParam, LPARAM lParam) {
  if (w->style & WS_CHILD) {
    if (WindowPtr parent = Find(w->parent))
      if (Call(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  }
  // This also makes a parent that was only asked on a child's behalf answer FALSE, so the child
  // goes on to set its own cursor.
  if (reinterpret_cast<HWND>(wParam) != w->handle) return FALSE;  // a child's own business
  if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT) {
    if (w->cls && w->cls->wc.hCursor) {
      SetCursor(w->cls->wc.hCursor);
      return TRUE;
    }
    return FALSE;
  }
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  return FALSE;
}

LRESULT OnPaint(HWND hwnd, WPARAM wParam) {
  if (wParam) return 0;  // painting into a given device context is the class's own job
  PAINTSTRUCT ps;
  // Beginning and ending the paint validates the update region; without that, WM_PAINT would keep
  // coming back.
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  return 0;
}

}  // namespace
}  // namespace w9x::win32::wm

using namespace w9x::win32::wm;

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowPtr w = Find(hwnd);
  // A handle that is not found and the desktop window both get 0 for every message.
  if (!w || w == S().desktop) return 0;
  switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: return OnNcCalcSize(*w, lParam);
    case WM_NCHITTEST: return FrameHitTest(*w, PointOf(lParam));
    case WM_NCPAINT: DrawFrame(*w); return 0;
    case WM_NCACTIVATE:
      // The frame is marked for redrawing only when the active state really changes.
      if (w->ncActive != (wParam != 0)) {
        w->ncActive = wParam != 0;
        w->frameNeeded = true;
      }
      return TRUE;
    case WM_NCLBUTTONDOWN: FrameButtonDown(w, static_cast<LRESULT>(wParam), PointOf(lParam)); return 0;
    case WM_NCLBUTTONDBLCLK:
      // The icon closes, the caption toggles maximising; elsewhere it is one more press.
      if (static_cast<LRESULT>(wParam) == HTSYSMENU) {
        PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (static_cast<LRESULT>(wParam) == HTCAPTION) {
        if (w->style & WS_MAXIMIZEBOX)
          PostMessageA(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, 0);
      } else {
        FrameButtonDown(w, static_cast<LRESULT>(wParam), PointOf(lParam));
      }
      return 0;
    case WM_SETTEXT: return OnSetText(*w, lParam);
    case WM_GETTEXT: return OnGetText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT: w->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    // Any wParam other than kIconBig sets the small icon. The old icon is returned because the
    // caller still owns it.
    case WM_SETICON: {
      HICON& slot = wParam == kIconBig ? w->icon : w->smallIcon;
      HICON old = slot;
      slot = reinterpret_cast<HICON>(lParam);
      if (IsTopLevel(*w)) {
        w->frameNeeded = true;
        UpdateDriverDragArea(*w);
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
      // A request for a missing small icon falls back to the big one.
      return reinterpret_cast<LRESULT>(wParam == kIconSmall && w->smallIcon ? w->smallIcon : w->icon);
    case WM_ERASEBKGND: return OnEraseBackground(*w, wParam);
    case WM_PAINT: return OnPaint(hwnd, wParam);
    case WM_SETREDRAW: w->redraw = wParam != 0; return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return OnSysCommand(w, wParam, lParam);
    // The system keys of the window's frame, from whichever of its windows has the focus.
    case WM_SYSKEYDOWN:
      // The focus may be in a child, so the close command goes to its top-level window. The high
      // bit of GetKeyState means that Alt is down now.
      if (wParam == static_cast<WPARAM>(VK_F4) && (GetKeyState(VK_MENU) & 0x8000))
        PostMessageA(TopOf(w.get())->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCHAR:
      // The space in lParam is what SC_KEYMENU checks before it opens the system menu.
      if (wParam == ' ') SendMessageA(TopOf(w.get())->handle, WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return 0;
    case WM_ACTIVATE:
      // Focus moves to the window only if it is not already there or in one of its descendants, so
      // a control that was focused earlier in the activation keeps it. A minimized window takes no
      // focus.
      if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) {
        HWND f = GetFocus();
        if (!f || (f != hwnd && !IsChild(hwnd, f))) SetFocus(hwnd);
      }
      return 0;
    // A parent's nonzero answer overrides the child's, so an outer window can refuse activation
    // for everything inside it.
    case WM_MOUSEACTIVATE:
      if (w->style & WS_CHILD)
        if (WindowPtr parent = Find(w->parent))
          if (LRESULT r = Call(parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
      return MA_ACTIVATE;
    case WM_SETCURSOR: return OnSetCursor(w, wParam, lParam);
    case WM_RBUTTONUP: {
      POINT pt = PointOf(lParam);
      // WM_CONTEXTMENU carries screen coordinates, while the button message carries client ones.
      ClientToScreen(hwnd, &pt);
      Call(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
      return 0;
    }
    case WM_CONTEXTMENU:
      // The message climbs from parent to parent until a window handles it or a window without
      // WS_CHILD is reached.
      if (w->style & WS_CHILD) SendMessageA(w->parent, WM_CONTEXTMENU, wParam, lParam);
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return OnCtlColor(msg, wParam);
    case WM_WINDOWPOSCHANGED:
      if (lParam) WindowPosChangedDefault(hwnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_CANCELMODE:
      // Capture held by another window is left alone.
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_VKEYTOITEM:
    // The answer -1 tells the list box to carry out its own default action for the key.
    case WM_CHARTOITEM: return -1;
    default: return 0;
  }
}
