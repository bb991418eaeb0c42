/*
 * Keeps icons behind their handles, draws the five system icons and blends an icon onto a device
 * context. A system icon is painted with ordinary GDI calls on a magenta bitmap, read back into
 * pixels and opacity, registered, and then handed out again from a cache. DrawIconEx finds the
 * picture by its handle, takes or averages one source colour for each target pixel and mixes it in
 * by opacity. The handle table has its own mutex, and the system cache takes a second one before
 * it.
 */
#include "win32/gdi/Icons.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

#include "win32/Gdi.h"
#include "win32/Resources.h"
#include "win32/gdi/Raster.h"

namespace w9x::win32::gdi {
namespace {

// A handle is the address of the Icon it stands for, and the table owns the icon. The mutex guards
// the map, not the pictures.
struct IconTable {
  std::mutex mutex;
  std::unordered_map<HICON, std::unique_ptr<Icon>> live;
};
// Allocated once and left alive, so handles can still be looked up while other statics are being
// destroyed at exit.
IconTable& Table() {
  static IconTable* t = new IconTable;
  return *t;
}

constexpr COLORREF kKey = RGB(255, 0, 255);  // background while drawing; becomes transparent

// Leaves a new brush and pen selected without keeping their handles. Each call needs a DropShape
// before the next one, or the first pair could no longer be deleted.
void Shape(HDC dc, COLORREF fill, COLORREF line) {
  SelectObject(dc, CreateSolidBrush(fill));
  SelectObject(dc, CreatePen(PS_SOLID, 1, line));
}
// SelectObject returns what was selected before, which is what Shape created. Putting a stock
// object in its place first means that nothing is deleted while still in use.
void DropShape(HDC dc) {
  DeleteObject(SelectObject(dc, GetStockObject(WHITE_BRUSH)));
  DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
}

void Letter(HDC dc, const char* text, COLORREF colour, int height, RECT r) {
  // A negative height asks for the size of the characters themselves, without the internal leading
  // that a positive cell height includes.
  HFONT f = CreateFontA(-height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Times New Roman");
  HGDIOBJ old = SelectObject(dc, f);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(f);
}

// The speech balloon of the question and information icons.
void Balloon(HDC dc) {
  Shape(dc, RGB(255, 255, 255), RGB(0, 0, 0));
  Ellipse(dc, 1, 1, 30, 25);
  POINT tail[] = {{8, 21}, {6, 30}, {15, 23}};
  Polygon(dc, tail, 3);
  DropShape(dc);
  // Cover the tail's join with the balloon.
  Shape(dc, RGB(255, 255, 255), RGB(255, 255, 255));
  // White outline and white fill together erase the black lines where the tail and the ellipse
  // cross.
  Rectangle(dc, 9, 20, 14, 23);
  DropShape(dc);
}

// Expects a 32 x 32 surface already filled with kKey; whatever a case leaves unpainted becomes
// transparent.
void Paint(HDC dc, unsigned id) {
  switch (id) {
    case 32513: {  // IDI_HAND: the red stop sign with a white cross
      Shape(dc, RGB(255, 0, 0), RGB(128, 0, 0));
      Ellipse(dc, 1, 1, 31, 31);
      DropShape(dc);
      HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
      HGDIOBJ old = SelectObject(dc, pen);
      // LineTo stops short of its end point, so the two strokes run over the same columns, 10 to
      // 21, before the pen's width is added.
      MoveToEx(dc, 10, 10, nullptr);
      LineTo(dc, 22, 22);
      MoveToEx(dc, 21, 10, nullptr);
      LineTo(dc, 9, 22);
      SelectObject(dc, old);
      DeleteObject(pen);
      break;
    }
    case 32514:  // IDI_QUESTION
      Balloon(dc);
      Letter(dc, "?", RGB(0, 0, 255), 20, RECT{1, 1, 30, 25});
      break;
    case 32515: {  // IDI_EXCLAMATION: the yellow warning triangle
      Shape(dc, RGB(255, 255, 0), RGB(0, 0, 0));
      POINT t[] = {{15, 1}, {30, 29}, {1, 29}};
      Polygon(dc, t, 3);
      DropShape(dc);
      RECT bar{14, 10, 17, 21};
      FillRect(dc, &bar, GetStockObject(BLACK_BRUSH));
      RECT dot{14, 23, 17, 26};
      FillRect(dc, &dot, GetStockObject(BLACK_BRUSH));
      break;
    }
    case 32516:  // IDI_ASTERISK: information
      Balloon(dc);
      Letter(dc, "i", RGB(0, 0, 255), 20, RECT{1, 1, 30, 25});
      break;
    default: {  // IDI_APPLICATION: a window
      Shape(dc, RGB(255, 255, 255), RGB(0, 0, 0));
      Rectangle(dc, 2, 4, 30, 28);
      DropShape(dc);
      // One pixel inside the window's outline on the left, top and right, so the caption leaves
      // the black frame visible.
      RECT title{3, 5, 29, 10};
      FillRect(dc, &title, GetSysColorBrush(COLOR_ACTIVECAPTION));
      break;
    }
  }
}

std::unique_ptr<Icon> DrawSystemIcon(unsigned id) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(nullptr, 32, 32);
  HGDIOBJ old = SelectObject(dc, bm);
  HBRUSH key = CreateSolidBrush(kKey);
  RECT all{0, 0, 32, 32};
  FillRect(dc, &all, key);
  DeleteObject(key);
  Paint(dc, id);
  auto icon = std::make_unique<Icon>();
  // SystemIcon hands the same handle to every caller, so one caller's DestroyIcon must not free
  // it.
  icon->shared = true;
  icon->picture.pixels.Resize(32, 32);
  icon->picture.alpha.assign(32 * 32, 255);
  icon->picture.hasAlpha = true;
  // The key goes through the same conversion as the pixels read back, so the two can be compared
  // exactly. Opacity here is either 0 or 255.
  std::uint32_t keyPixel = display::PixelFromColorref(kKey);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      std::uint32_t p = display::PixelFromColorref(GetPixel(dc, x, y));
      icon->picture.pixels.Set(x, y, p);
      if (p == keyPixel) icon->picture.alpha[static_cast<std::size_t>(y * 32 + x)] = 0;
    }
  }
  // The bitmap has to leave the device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteDC(dc);
  return icon;
}

}  // namespace

HICON RegisterIcon(std::unique_ptr<Icon> icon) {
  // Taken before the move, after which icon.get() would be null.
  HICON h = reinterpret_cast<HICON>(icon.get());
  IconTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.live[h] = std::move(icon);
  return h;
}

// The table keeps ownership: the pointer is good only until the icon is destroyed, and the lock is
// no longer held when the caller uses it.
Icon* LookupIcon(HICON h) {
  IconTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.live.find(h);
  return it == t.live.end() ? nullptr : it->second.get();
}

// False means an unknown handle. A shared icon reports success but stays in the table.
bool DestroyIconHandle(HICON h) {
  IconTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.live.find(h);
  if (it == t.live.end()) return false;
  if (!it->second->shared) t.live.erase(it);
  return true;
}

HICON SystemIcon(unsigned id) {
  if (id < 32512 || id > 32516) return nullptr;
  static std::mutex m;
  static std::map<unsigned, HICON> made;
  // Held while drawing too, so two threads asking for the same icon at once get one handle instead
  // of registering two.
  std::lock_guard<std::mutex> lock(m);
  auto it = made.find(id);
  if (it != made.end()) return it->second;
  HICON h = RegisterIcon(DrawSystemIcon(id));
  made[id] = h;
  return h;
}

}  // namespace w9x::win32::gdi

using namespace w9x::win32::gdi;

BOOL DestroyIcon(HICON icon) { return DestroyIconHandle(icon) ? TRUE : FALSE; }

namespace {

// One pixel of the icon scaled to cx by cy: the area-weighted average of the source pixels
// it covers (premultiplied by their opacity), so a 32 x 32 icon keeps its shapes at 16 x 16.
void SampleScaled(const Picture& p, int cx, int cy, int px, int py, std::uint32_t& colour, unsigned& alpha) {
  const int w = p.pixels.width, h = p.pixels.height;
  // The source columns for this pixel. From 32 to 16, px = 3 covers columns 6 and 7. From 32 to
  // 48, px = 0 would give the empty range 0 to 0, so max widens it to one column.
  const int x0 = px * w / cx, x1 = std::max(x0 + 1, (px + 1) * w / cx);
  const int y0 = py * h / cy, y1 = std::max(y0 + 1, (py + 1) * h / cy);
  unsigned long sum[3] = {0, 0, 0}, alphaSum = 0, count = 0;
  for (int sy = y0; sy < y1 && sy < h; ++sy) {
    for (int sx = x0; sx < x1 && sx < w; ++sx) {
      const unsigned a = p.alpha[static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)];
      const std::uint32_t c = p.pixels.At(sx, sy);
      for (int k = 0; k < 3; ++k) sum[k] += ((c >> (8 * k)) & 0xFF) * a;
      alphaSum += a;
      ++count;
    }
  }
  alpha = count ? static_cast<unsigned>(alphaSum / count) : 0;
  colour = 0;
  if (alphaSum == 0) return;
  // Dividing by the summed opacity undoes the weighting. One opaque red pixel among three
  // transparent magenta ones gives pure red with alpha 255 / 4 = 63, so the key colour doesn't
  // bleed into the edges.
  for (int k = 0; k < 3; ++k) colour |= static_cast<std::uint32_t>((sum[k] + alphaSum / 2) / alphaSum) << (8 * k);
}

}  // namespace

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT) {
  Icon* ic = LookupIcon(icon);
  Canvas c = CanvasFor(dc);
  if (!ic || !c) return FALSE;
  const Picture& p = ic->picture;
  if (cx <= 0) cx = p.pixels.width;
  if (cy <= 0) cy = p.pixels.height;
  const bool natural = cx == p.pixels.width && cy == p.pixels.height;
  for (int py = 0; py < cy; ++py) {
    for (int px = 0; px < cx; ++px) {
      std::uint32_t s;
      unsigned a;
      if (natural) {
        a = p.alpha[static_cast<std::size_t>(py) * static_cast<std::size_t>(p.pixels.width) + static_cast<std::size_t>(px)];
        s = p.pixels.At(px, py);
      } else {
        SampleScaled(p, cx, cy, px, py, s, a);
      }
      int sx = c.SX(x + px), sy = c.SY(y + py);
      // The clip test comes before the row is addressed, so no target pixel outside the clip is
      // read or written.
      if (a == 0 || !c.clip.Contains(sx, sy)) continue;
      std::uint32_t& d = c.target.Row(sy)[sx];
      if (a == 255) {
        d = c.target.mono ? ToMono(s) : s;
        continue;
      }
      std::uint32_t out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        unsigned sc = (s >> shift) & 0xFF, dc2 = (d >> shift) & 0xFF;
        // Adding 127 rounds to nearest. Black at alpha 63 over a channel of 192 gives (192 * 192 +
        // 127) / 255 = 145.
        out |= ((sc * a + dc2 * (255 - a) + 127) / 255) << shift;
      }
      // A monochrome target is reduced after blending, so partial opacity still counts in the
      // choice.
      d = c.target.mono ? ToMono(out) : out;
    }
  }
  return TRUE;
}

// Zero width and height select the picture's own size.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }
