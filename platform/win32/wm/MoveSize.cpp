// Moving and sizing a window from its system menu (SC_MOVE, SC_SIZE): the arrow keys move the
// window or the edge they chose by eight pixels (one with Ctrl), the mouse moves it by as much
// as the pointer moves; Return or a click keeps the new place, Esc puts the window back. The
// window itself moves (as with full-window dragging), so that no host is asked to draw an
// outline on its desktop.

#include <algorithm>

#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

constexpr int kStep = 8;

struct Edges {
  bool left = false, top = false, right = false, bottom = false;
  bool Any() const { return left || top || right || bottom; }
};

// Sizing: the first arrow chooses the edge it points at; the next ones move that edge.
void Size(RECT& r, Edges& edges, int vk, int step) {
  if (!edges.Any()) {
    edges.left = vk == VK_LEFT;
    edges.right = vk == VK_RIGHT;
    edges.top = vk == VK_UP;
    edges.bottom = vk == VK_DOWN;
    return;
  }
  const int dx = vk == VK_LEFT ? -step : vk == VK_RIGHT ? step : 0;
  const int dy = vk == VK_UP ? -step : vk == VK_DOWN ? step : 0;
  if (dx && !edges.left && !edges.right) (dx < 0 ? edges.left : edges.right) = true;
  if (dy && !edges.top && !edges.bottom) (dy < 0 ? edges.top : edges.bottom) = true;
  const int minW = GetSystemMetrics(SM_CXMIN), minH = GetSystemMetrics(SM_CYMIN);
  if (edges.left) r.left = std::min(r.left + dx, r.right - minW);
  if (edges.right) r.right = std::max(r.right + dx, r.left + minW);
  if (edges.top) r.top = std::min(r.top + dy, r.bottom - minH);
  if (edges.bottom) r.bottom = std::max(r.bottom + dy, r.top + minH);
}

}  // namespace

void MoveSizeByKeyboard(const WindowPtr& w, WPARAM command) {
  const bool sizing = command == SC_SIZE;
  if (!IsTopLevel(*w) || !IsShown(*w) || (w->style & WS_MAXIMIZE)) return;
  if (sizing && !(w->style & WS_THICKFRAME)) return;
  const RECT start = w->rect;
  RECT now = start;
  Edges edges;
  Call(w, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(w->handle);
  const HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
  POINT pointer = PointerNow(S().cursorPos);
  auto apply = [&] {
    SetWindowPos(w->handle, nullptr, now.left, now.top, Width(now), Height(now),
                 SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE));
  };
  MSG msg{};
  for (bool done = false; !done;) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      const int vk = static_cast<int>(msg.wParam);
      const int step = (GetKeyState(VK_CONTROL) & 0x8000) ? 1 : kStep;
      switch (vk) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
          if (sizing) {
            Size(now, edges, vk, step);
          } else {
            now = Offset(now, vk == VK_LEFT ? -step : vk == VK_RIGHT ? step : 0,
                         vk == VK_UP ? -step : vk == VK_DOWN ? step : 0);
          }
          apply();
          break;
        case VK_RETURN: done = true; break;
        case VK_ESCAPE:
          now = start;
          apply();
          done = true;
          break;
        default: break;
      }
    } else if (msg.message == WM_MOUSEMOVE) {
      const POINT p = PointerNow(msg.pt);
      if (!sizing) {
        now = Offset(now, p.x - pointer.x, p.y - pointer.y);
        apply();
      }
      pointer = p;
    } else if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_LBUTTONUP) {
      done = true;
    } else if (!(msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) &&
               !(msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (w->destroyed || GetCapture() != w->handle) break;
  }
  if (GetCapture() == w->handle) ReleaseCapture();
  SetCursor(cursor);
  if (!w->destroyed) Call(w, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace w9x::win32::wm
