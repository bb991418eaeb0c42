// The caret: one per thread, a bar inverted straight on the surface. It is taken off the
// picture before anyone draws on that surface and put back before the picture is shown,
// so drawing never leaves half a caret behind.

#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

constexpr UINT kBlinkMs = 530;
bool blinkOn = true;

// The caret's rectangle on its top-level surface, cut to what the window shows.
bool CaretArea(Window*& top, RECT& area) {
  Caret& c = S().caret;
  WindowPtr w = Find(c.hwnd);
  if (!w) return false;
  top = TopOf(w.get());
  if (!top || !top->surface) return false;
  POINT o = OriginInTop(*w);
  RECT r{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
  area = Intersect(Offset(r, o.x + w->client.left, o.y + w->client.top), VisibleInTop(*w, false));
  return true;
}

void Invert() {
  Window* top = nullptr;
  RECT r{};
  Caret& c = S().caret;
  c.drawn = !c.drawn;
  if (!CaretArea(top, r)) return;
  auto& s = *top->surface;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) s.Set(x, y, s.At(x, y) ^ 0x00FFFFFF);
  top->surfaceDirty = true;
}

bool ShouldShow() {
  Caret& c = S().caret;
  if (!c.hwnd || c.hideCount > 0 || !blinkOn) return false;
  WindowPtr w = Find(c.hwnd);
  // While someone draws on the surface the caret stays off; it comes back when the
  // picture is shown.
  return w && IsPaintable(*w) && !HasOpenDC(*TopOf(w.get()));
}

void Erase() {
  if (S().caret.drawn) Invert();
}

}  // namespace

void CaretBeforeDraw(Window& top) {
  Caret& c = S().caret;
  if (!c.drawn) return;
  WindowPtr w = Find(c.hwnd);
  if (w && TopOf(w.get()) == &top) Invert();
}

void CaretAfterDraw() {
  if (ShouldShow() != S().caret.drawn) Invert();
}

void CaretWindowGone(HWND hwnd) {
  if (S().caret.hwnd == hwnd) DestroyCaret();
}

}  // namespace w9x::win32::wm

using namespace w9x::win32::wm;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  WindowPtr w = Find(hwnd);
  if (!w) return FALSE;
  DestroyCaret();
  Caret& c = S().caret;
  c.hwnd = hwnd;
  c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  c.hideCount = 1;
  c.drawn = false;
  blinkOn = true;
  c.timer = AddInternalTimer(kBlinkMs, [] {
    blinkOn = !blinkOn;
    CaretAfterDraw();
  });
  return TRUE;
}

BOOL DestroyCaret() {
  Caret& c = S().caret;
  if (!c.hwnd) return FALSE;
  Erase();
  RemoveTimer(nullptr, c.timer);
  c = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  Caret& c = S().caret;
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return FALSE;
  if (c.hideCount > 0 && --c.hideCount == 0) {
    blinkOn = true;
    CaretAfterDraw();
  }
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  Caret& c = S().caret;
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return FALSE;
  ++c.hideCount;
  Erase();
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  Caret& c = S().caret;
  if (!c.hwnd) return FALSE;
  Erase();
  c.pos = {x, y};
  blinkOn = true;
  CaretAfterDraw();
  return TRUE;
}

BOOL GetCaretPos(LPPOINT pt) {
  if (!pt) return FALSE;
  *pt = S().caret.pos;
  return TRUE;
}
