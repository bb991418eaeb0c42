#include "win32/controls/Progress.h"

#include <algorithm>
#include <memory>

#include "win32/Controls.h"
#include "win32/controls/ControlCommon.h"
#include "win32/internal/WindowStates.h"

namespace w9x::win32::controls {
namespace {

class ProgressWindow {
 public:
  explicit ProgressWindow(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT SetPos(int pos);
  LRESULT SetRange(int low, int high);
  LRESULT GetRange(bool low) const { return low ? low_ : high_; }
  LRESULT SetStep(int step);
  LRESULT StepIt();
  void Paint(HDC dc);

  HWND hwnd_;
  int low_ = 0;
  int high_ = 100;
  int pos_ = 0;
  int step_ = 10;
};

thread_local WindowStates<ProgressWindow> gBars;

LRESULT ProgressWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case PBM_SETRANGE: return SetRange(LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
    case PBM_SETRANGE32: return SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE: return GetRange(wParam != 0);
    case PBM_SETPOS: return SetPos(static_cast<int>(wParam));
    case PBM_GETPOS: return pos_;
    case PBM_DELTAPOS: return SetPos(pos_ + static_cast<int>(wParam));
    case PBM_SETSTEP: return SetStep(static_cast<int>(wParam));
    case PBM_STEPIT: return StepIt();
    case WM_GETDLGCODE: return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return PaintMessage(hwnd_, wParam, [&](HDC dc) { Paint(dc); });
    default: return DefWindowProcA(hwnd_, msg, wParam, lParam);
  }
}

LRESULT ProgressWindow::SetPos(int pos) {
  const int old = pos_;
  pos_ = std::clamp(pos, low_, std::max(low_, high_));
  if (pos_ != old) InvalidateRect(hwnd_, nullptr, FALSE);
  return old;
}

LRESULT ProgressWindow::SetRange(int low, int high) {
  const LRESULT old = MAKELONG(static_cast<WORD>(low_), static_cast<WORD>(high_));
  low_ = low;
  high_ = high;
  pos_ = std::clamp(pos_, low_, std::max(low_, high_));
  InvalidateRect(hwnd_, nullptr, FALSE);
  return static_cast<LRESULT>(static_cast<DWORD>(old));
}

LRESULT ProgressWindow::SetStep(int step) {
  const int old = step_;
  step_ = step;
  return old;
}

LRESULT ProgressWindow::StepIt() {
  // Stepping past the end starts again from the beginning.
  int next = pos_ + step_;
  if (next > high_) next = low_ + (next - high_);
  if (next < low_) next = high_ - (low_ - next);
  return SetPos(next);
}

void ProgressWindow::Paint(HDC dc) {
  RECT r{};
  GetClientRect(hwnd_, &r);
  RECT inner = r;
  DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  FillRect(dc, &inner, GetSysColorBrush(COLOR_BTNFACE));
  // One pixel of face colour between the border and the blocks.
  RECT bar{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
  const int span = high_ - low_;
  if (span <= 0 || bar.right <= bar.left || bar.bottom <= bar.top) return;
  const bool vertical = (Style(hwnd_) & PBS_VERTICAL) != 0;
  const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
  const int filled = static_cast<int>(static_cast<long long>(length) * (pos_ - low_) / span);
  HBRUSH blocks = GetSysColorBrush(COLOR_HIGHLIGHT);
  if (Style(hwnd_) & PBS_SMOOTH) {
    RECT f = bar;
    if (vertical) f.top = bar.bottom - filled;
    else f.right = bar.left + filled;
    FillRect(dc, &f, blocks);
    return;
  }
  // Blocks two thirds as wide as the bar is high, two pixels apart; a block is drawn once the
  // position reaches into it, so the last one may be cut at the bar's end.
  const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  const int block = std::max(2, thickness * 2 / 3);
  constexpr int kGap = 2;
  for (int at = 0; at < filled; at += block + kGap) {
    const int end = std::min(at + block, length);
    RECT b = bar;
    if (vertical) {
      b.bottom = bar.bottom - at;
      b.top = bar.bottom - end;
    } else {
      b.left = bar.left + at;
      b.right = bar.left + end;
    }
    FillRect(dc, &b, blocks);
  }
}

}  // namespace

LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return gBars.Dispatch(hwnd, msg, wParam, lParam, [&](const CREATESTRUCTA&) { return std::make_shared<ProgressWindow>(hwnd); });
}

}  // namespace w9x::win32::controls
