#pragma once
// GDI objects behind the handles. A handle is the address of its object; a table of live
// objects tells a valid handle from a stale one. Device contexts hold shared references to
// what is selected into them, so deleting a selected object only retires its handle and the
// object lives on until it is deselected (Win32 forbids that order; we only make it safe).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "display/Surface.h"
#include "win32/Gdi.h"

namespace w9x::win32::gdi {

class FontInstance;

enum class ObjectKind { Pen, Brush, Font, Bitmap };

// Where pixels are written: rows may run bottom-up in memory (a bottom-up DIB section).
struct PixelTarget {
  std::uint32_t* base = nullptr;  // row 0, the top row
  std::ptrdiff_t stride = 0;      // in pixels, negative for bottom-up memory
  int width = 0;
  int height = 0;
  bool mono = false;  // a 1 bpp bitmap: every pixel is 0 or 0xFFFFFF
  std::uint32_t* Row(int y) const { return base + y * stride; }
};

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  ObjectKind kind;
  bool stock = false;  // DeleteObject leaves it alone
};

struct Bitmap : GdiObject {
  Bitmap() : GdiObject(ObjectKind::Bitmap) {}
  display::Surface surface;  // pixels 0x00RRGGBB
  int bitsPerPixel = 32;     // 1 or 32
  bool dib = false;          // a DIB section: the caller holds the address of the pixels
  bool bottomUp = false;     // a DIB section whose first row in memory is the bottom one
  PixelTarget Target();
};

struct Brush : GdiObject {
  Brush() : GdiObject(ObjectKind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  ULONG_PTR hatch = 0;
  std::shared_ptr<Bitmap> pattern;  // BS_PATTERN: a copy of the bitmap taken at creation
};

struct Pen : GdiObject {
  Pen() : GdiObject(ObjectKind::Pen) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct Font : GdiObject {
  Font() : GdiObject(ObjectKind::Font) {}
  LOGFONTA logfont{};
  std::shared_ptr<FontInstance> Instance();  // resolved on first use

 private:
  std::shared_ptr<FontInstance> instance_;
};

HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> obj);
std::shared_ptr<GdiObject> LookupObject(HGDIOBJ h);
template <class T>
std::shared_ptr<T> LookupAs(HGDIOBJ h, ObjectKind kind) {
  std::shared_ptr<GdiObject> o = LookupObject(h);
  if (!o || o->kind != kind) return nullptr;
  return std::static_pointer_cast<T>(o);
}
inline HGDIOBJ HandleOf(const GdiObject* o) {
  return reinterpret_cast<HGDIOBJ>(const_cast<GdiObject*>(o));
}
// A brush handle, also the (HBRUSH)(COLOR_x + 1) values that FillRect and window classes take.
std::shared_ptr<Brush> ResolveBrush(HBRUSH h);

// The 1x1 monochrome bitmap that a new memory DC holds.
std::shared_ptr<Bitmap> DefaultBitmap();
std::shared_ptr<Bitmap> MakeBitmap(int width, int height, int bitsPerPixel);

}  // namespace w9x::win32::gdi
