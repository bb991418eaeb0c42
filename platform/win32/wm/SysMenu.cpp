// The system menu: the commands of a window's frame (restore, move, size, minimise,
// maximise, close) that Alt+Space and a press on the caption's icon open below the icon. The
// menu is a pop-up window of its own that never takes the focus; while it is open, its loop
// takes every key and, through the capture, every mouse message of the thread.

#include <algorithm>
#include <string>
#include <vector>

#include "win32/wm/GdiSeam.h"
#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

constexpr char kMenuClass[] = "#32768";
constexpr int kBorder = 3;  // the raised edge and one pixel of face
constexpr int kItemHeight = 17;
constexpr int kSeparatorHeight = 8;
constexpr int kTextLeft = 15;  // room for a check mark, from inside the border
constexpr int kAcceleratorGap = 16;
constexpr int kTextRight = 16;

struct Item {
  WPARAM command = 0;  // 0: a separator
  const char* text = "";
  const char* accelerator = "";
  bool enabled = false;
};

// Windows 95's system menu: a dialog frame has only Move and Close.
std::vector<Item> ItemsFor(const Window& w) {
  const bool minimized = w.style & WS_MINIMIZE;
  const bool maximized = w.style & WS_MAXIMIZE;
  const bool closable = !(w.cls && (w.cls->wc.style & CS_NOCLOSE));
  if (w.exStyle & WS_EX_DLGMODALFRAME)
    return {{SC_MOVE, "&Move", "", !maximized}, {}, {SC_CLOSE, "&Close", "Alt+F4", closable}};
  return {{SC_RESTORE, "&Restore", "", minimized || maximized},
          {SC_MOVE, "&Move", "", !maximized},
          {SC_SIZE, "&Size", "", (w.style & WS_THICKFRAME) && !minimized && !maximized},
          {SC_MINIMIZE, "Mi&nimize", "", (w.style & WS_MINIMIZEBOX) && !minimized},
          {SC_MAXIMIZE, "Ma&ximize", "", (w.style & WS_MAXIMIZEBOX) && !maximized},
          {},
          {SC_CLOSE, "&Close", "Alt+F4", closable}};
}

unsigned char Mnemonic(const char* text) {
  for (const char* p = text; *p; ++p)
    if (*p == '&' && p[1] && p[1] != '&') return static_cast<unsigned char>(p[1] & ~0x20);
  return 0;
}

HFONT MenuFont(bool bold) {
  static HFONT normal = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  static HFONT heavy = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  return bold ? heavy : normal;
}

// One open menu; the pop-up's user data points at it.
struct Menu {
  std::vector<Item> items;
  WPARAM defaultCommand = SC_CLOSE;
  std::vector<RECT> rows;  // client coordinates, one per item
  SIZE size{};
  int acceleratorLeft = 0;
  int highlight = -1;
  bool done = false;
  WPARAM chosen = 0;

  void Layout() {
    HDC dc = CreateCompatibleDC(nullptr);
    int text = 0, accelerator = 0;
    for (const Item& item : items) {
      if (!item.command) continue;
      HGDIOBJ old = SelectObject(dc, MenuFont(item.command == defaultCommand));
      RECT r{0, 0, 0, 0};
      DrawTextA(dc, item.text, -1, &r, DT_SINGLELINE | DT_CALCRECT);
      text = std::max(text, static_cast<int>(r.right));
      r = {0, 0, 0, 0};
      if (*item.accelerator) {
        DrawTextA(dc, item.accelerator, -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        accelerator = std::max(accelerator, static_cast<int>(r.right));
      }
      SelectObject(dc, old);
    }
    DeleteDC(dc);
    acceleratorLeft = kBorder + kTextLeft + text + kAcceleratorGap;
    const int width = acceleratorLeft + (accelerator ? accelerator : -kAcceleratorGap) + kTextRight + kBorder;
    int y = kBorder;
    rows.clear();
    for (const Item& item : items) {
      const int h = item.command ? kItemHeight : kSeparatorHeight;
      rows.push_back({kBorder, y, width - kBorder, y + h});
      y += h;
    }
    size = {width, y + kBorder};
  }

  int ItemAt(POINT p) const {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (items[i].command && Contains(rows[i], p)) return static_cast<int>(i);
    return -1;
  }

  // The next item that is not a separator, from `from` on in `step`s, wrapping round.
  int Step(int from, int step) const {
    const int n = static_cast<int>(items.size());
    for (int k = 1; k <= n; ++k) {
      const int i = ((from + step * k) % n + n) % n;
      if (items[static_cast<std::size_t>(i)].command) return i;
    }
    return -1;
  }

  void Choose(int i) {
    if (i < 0 || !items[static_cast<std::size_t>(i)].enabled) return;
    chosen = items[static_cast<std::size_t>(i)].command;
    done = true;
  }

  void Paint(HDC dc) const {
    RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &all, EDGE_RAISED, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Item& item = items[i];
      RECT row = rows[i];
      if (!item.command) {
        RECT line{row.left + 1, row.top + kSeparatorHeight / 2 - 1, row.right - 1, 0};
        line.bottom = line.top + 2;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        continue;
      }
      const bool lit = static_cast<int>(i) == highlight;
      if (lit) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
      HGDIOBJ old = SelectObject(dc, MenuFont(item.command == defaultCommand));
      auto text = [&](int dx, int dy, int colour) {
        SetTextColor(dc, GetSysColor(colour));
        RECT r = Offset(RECT{row.left + kTextLeft, row.top, row.right, row.bottom}, dx, dy);
        DrawTextA(dc, item.text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (*item.accelerator) {
          r = Offset(RECT{acceleratorLeft, row.top, row.right, row.bottom}, dx, dy);
          DrawTextA(dc, item.accelerator, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        }
      };
      if (item.enabled) {
        text(0, 0, lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
      } else {
        // Greyed as if engraved, unless it lies under the highlight.
        if (!lit) text(1, 1, COLOR_3DHILIGHT);
        text(0, 0, COLOR_GRAYTEXT);
      }
      SelectObject(dc, old);
    }
  }
};

Menu* MenuOf(HWND hwnd) { return reinterpret_cast<Menu*>(GetWindowLongA(hwnd, GWL_USERDATA)); }

LRESULT MenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE:
      SetWindowLongA(hwnd, GWL_USERDATA,
                     reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
      return TRUE;
    case WM_ERASEBKGND: return 1;  // the painting covers everything
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (Menu* menu = MenuOf(hwnd)) menu->Paint(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

// Where the menu opens: below the caption's icon, on the screen; the caption's metric holds
// the line under the bar, so the menu starts where the client area does.
POINT MenuPlace(const Window& w, SIZE size) {
  RECT caption = CaptionRect(w);
  POINT o = WindowScreenOrigin(w);
  POINT p{o.x + caption.left, o.y + (Empty(caption) ? 0 : caption.top + GetSystemMetrics(SM_CYCAPTION))};
  p.x = std::clamp<LONG>(p.x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - size.cx));
  if (p.y + size.cy > GetSystemMetrics(SM_CYSCREEN)) p.y = std::max(0, o.y + caption.top - size.cy);
  return p;
}

bool IsKey(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }
bool IsMouse(UINT m) { return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCRBUTTONUP); }

void Key(Menu& menu, const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return;  // releases, characters
  const int vk = static_cast<int>(msg.wParam);
  switch (vk) {
    case VK_UP: menu.highlight = menu.Step(menu.highlight < 0 ? 0 : menu.highlight, -1); return;
    case VK_DOWN: menu.highlight = menu.Step(menu.highlight < 0 ? -1 : menu.highlight, 1); return;
    case VK_HOME: menu.highlight = menu.Step(-1, 1); return;
    case VK_END: menu.highlight = menu.Step(0, -1); return;
    case VK_RETURN: menu.Choose(menu.highlight); return;
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_F10: menu.done = true; return;
    case VK_MENU:
      if (!(msg.lParam & (1 << 30))) menu.done = true;  // a new press of Alt, not the held one
      return;
    default:
      for (std::size_t i = 0; i < menu.items.size(); ++i)
        if (menu.items[i].command && Mnemonic(menu.items[i].text) == vk) menu.Choose(static_cast<int>(i));
      return;
  }
}

// Mouse messages come to the pop-up through the capture, in its client coordinates.
void Mouse(Menu& menu, const MSG& msg, Window& owner, bool openedByPress, DWORD openedAt) {
  POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  const bool inside = Contains({0, 0, menu.size.cx, menu.size.cy}, p);
  const int at = inside ? menu.ItemAt(p) : -1;
  switch (msg.message) {
    case WM_MOUSEMOVE: menu.highlight = at; return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (inside) {
        menu.highlight = at;
        return;
      }
      menu.done = true;
      // The second press of a double click on the icon closes the window.
      if (openedByPress && msg.message == WM_LBUTTONDOWN && msg.time - openedAt <= GetDoubleClickTime() &&
          FrameHitTest(owner, msg.pt) == HTSYSMENU)
        menu.chosen = SC_CLOSE;
      return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // A release outside (the press that opened the menu) leaves it open.
      if (inside) menu.Choose(at);
      return;
    default: return;
  }
}

}  // namespace

void RegisterMenuClass() {
  WNDCLASSA wc{};
  wc.style = CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = MenuProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kMenuClass;
  RegisterClassA(&wc);
}

WPARAM RunSystemMenu(const WindowPtr& w, bool byKeyboard) {
  if (!IsTopLevel(*w) || !(w->style & WS_SYSMENU) || (w->style & WS_DISABLED) || !IsShown(*w)) return 0;
  Menu menu;
  menu.items = ItemsFor(*w);
  menu.defaultCommand = (w->style & WS_MINIMIZE) ? SC_RESTORE : SC_CLOSE;
  menu.Layout();
  const POINT at = MenuPlace(*w, menu.size);
  HWND popup = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kMenuClass, "", WS_POPUP, at.x, at.y, menu.size.cx,
                               menu.size.cy, w->handle, nullptr, nullptr, &menu);
  if (!popup) return 0;
  if (byKeyboard) menu.highlight = 0;
  SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  UpdateWindow(popup);
  SetCapture(popup);
  const DWORD openedAt = GetTickCount();
  int shown = menu.highlight;
  MSG msg{};
  while (!menu.done) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the loop that asked for the end sees it too
      break;
    }
    if (IsKey(msg.message)) {
      Key(menu, msg);
    } else if (IsMouse(msg.message)) {
      Mouse(menu, msg, *w, !byKeyboard, openedAt);
    } else {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Another window took the mouse or the activation.
    if (GetCapture() != popup || S().active != w->handle || w->destroyed) break;
    if (menu.highlight != shown) {
      shown = menu.highlight;
      InvalidateRect(popup, nullptr, FALSE);
      UpdateWindow(popup);
    }
  }
  if (GetCapture() == popup) ReleaseCapture();
  DestroyWindow(popup);
  return menu.chosen;
}

}  // namespace w9x::win32::wm
