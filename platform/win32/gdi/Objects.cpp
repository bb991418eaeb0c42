/*
 * Creates, finds, describes and deletes brushes, pens, fonts and bitmaps behind GDI handles. Each
 * creating call fills an object and gives it to RegisterObject, whose table holds one shared
 * reference; LookupObject hands out another, so an object in use outlives the deletion of its
 * handle. Stock objects, system colour brushes and the default bitmap are built together on first
 * use and marked so that DeleteObject leaves them. The table is guarded by one mutex, which
 * doesn't cover the contents of the objects.
 */
#include "win32/gdi/Objects.h"

#include <array>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "win32/gdi/Fonts.h"

namespace w9x::win32::gdi {
namespace {

// Erasing an entry ends the handle but drops only the table's share of the object.
struct Registry {
  std::mutex mutex;
  std::unordered_map<HGDIOBJ, std::shared_ptr<GdiObject>> live;
};

Registry& TheRegistry() {
  static Registry* r = new Registry;  // never destroyed: objects may be released at exit
  return *r;
}

// The Windows 95 standard scheme, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 29> kScheme = {
    0xC0C0C0,  // COLOR_SCROLLBAR
    0x008080,  // COLOR_BACKGROUND
    0x000080,  // COLOR_ACTIVECAPTION
    0x808080,  // COLOR_INACTIVECAPTION
    0xC0C0C0,  // COLOR_MENU
    0xFFFFFF,  // COLOR_WINDOW
    0x000000,  // COLOR_WINDOWFRAME
    0x000000,  // COLOR_MENUTEXT
    0x000000,  // COLOR_WINDOWTEXT
    0xFFFFFF,  // COLOR_CAPTIONTEXT
    0xC0C0C0,  // COLOR_ACTIVEBORDER
    0xC0C0C0,  // COLOR_INACTIVEBORDER
    0x808080,  // COLOR_APPWORKSPACE
    0x000080,  // COLOR_HIGHLIGHT
    0xFFFFFF,  // COLOR_HIGHLIGHTTEXT
    0xC0C0C0,  // COLOR_BTNFACE
    0x808080,  // COLOR_BTNSHADOW
    0x808080,  // COLOR_GRAYTEXT
    0x000000,  // COLOR_BTNTEXT
    0xC0C0C0,  // COLOR_INACTIVECAPTIONTEXT
    0xFFFFFF,  // COLOR_BTNHIGHLIGHT
    0x000000,  // COLOR_3DDKSHADOW
    0xC0C0C0,  // COLOR_3DLIGHT
    0x000000,  // COLOR_INFOTEXT
    0xFFFFE1,  // COLOR_INFOBK
    0xB5B5B5,  // 25, unused in the scheme
    0x0000FF,  // COLOR_HOTLIGHT
    0x000080,  // COLOR_GRADIENTACTIVECAPTION
    0x808080,  // COLOR_GRADIENTINACTIVECAPTION
};

// The mask removes the top byte of the COLORREF, which holds no colour, so only the three channels
// are stored.
std::shared_ptr<Brush> NewSolidBrush(COLORREF c, bool stock) {
  auto b = std::make_shared<Brush>();
  b->color = c & 0xFFFFFF;
  b->stock = stock;
  return b;
}

// Width 0 asks Win32 for the thinnest line, so anything below 1 is stored as one pixel.
std::shared_ptr<Pen> NewPen(int style, int width, COLORREF c, bool stock) {
  auto p = std::make_shared<Pen>();
  p->style = style;
  p->width = width < 1 ? 1 : width;
  p->color = c & 0xFFFFFF;
  p->stock = stock;
  return p;
}

// The heights passed in are negative: they give the character height and not the cell height.
std::shared_ptr<Font> NewStockFont(const char* face, int height, int weight) {
  auto f = std::make_shared<Font>();
  f->logfont.lfHeight = height;
  f->logfont.lfWeight = weight;
  f->logfont.lfCharSet = ANSI_CHARSET;
  std::strncpy(f->logfont.lfFaceName, face, LF_FACESIZE - 1);
  f->stock = true;
  return f;
}

// The constructor runs inside the first call of Stock(), so it must not call GetStockObject,
// GetSysColorBrush or DefaultBitmap, which would enter that unfinished initialisation again.
// GetSysColor is fine, as it reads only kScheme.
struct StockObjects {
  std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> stock{};
  std::array<HBRUSH, kScheme.size()> sysBrushes{};
  std::shared_ptr<Bitmap> defaultBitmap;
  StockObjects() {
    // An index without a put keeps its null handle, and GetStockObject then returns null for it.
    auto put = [&](int index, std::shared_ptr<GdiObject> o) { stock[index] = RegisterObject(std::move(o)); };
    put(WHITE_BRUSH, NewSolidBrush(RGB(255, 255, 255), true));
    put(LTGRAY_BRUSH, NewSolidBrush(RGB(192, 192, 192), true));
    put(GRAY_BRUSH, NewSolidBrush(RGB(128, 128, 128), true));
    put(DKGRAY_BRUSH, NewSolidBrush(RGB(64, 64, 64), true));
    put(BLACK_BRUSH, NewSolidBrush(RGB(0, 0, 0), true));
    auto hollow = NewSolidBrush(0, true);
    // Set before registering. The colour of a BS_NULL brush has no meaning, hence the 0.
    hollow->style = BS_NULL;
    put(NULL_BRUSH, hollow);
    put(WHITE_PEN, NewPen(PS_SOLID, 1, RGB(255, 255, 255), true));
    put(BLACK_PEN, NewPen(PS_SOLID, 1, RGB(0, 0, 0), true));
    put(NULL_PEN, NewPen(PS_NULL, 1, 0, true));
    put(OEM_FIXED_FONT, NewStockFont("Courier New", -12, FW_NORMAL));
    put(ANSI_FIXED_FONT, NewStockFont("Courier New", -12, FW_NORMAL));
    put(ANSI_VAR_FONT, NewStockFont("MS Sans Serif", -11, FW_NORMAL));
    put(SYSTEM_FONT, NewStockFont("System", -13, FW_BOLD));
    put(DEVICE_DEFAULT_FONT, NewStockFont("System", -13, FW_BOLD));
    put(SYSTEM_FIXED_FONT, NewStockFont("Courier New", -13, FW_NORMAL));
    put(DEFAULT_GUI_FONT, NewStockFont("MS Sans Serif", -11, FW_NORMAL));
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
      sysBrushes[i] = RegisterObject(NewSolidBrush(GetSysColor(static_cast<int>(i)), true));
    }
    defaultBitmap = MakeBitmap(1, 1, 1);
    defaultBitmap->stock = true;
    // MakeBitmap starts black, so the single pixel is made white here.
    defaultBitmap->surface.pixels[0] = 0xFFFFFF;
    // Passed as a copy, since defaultBitmap keeps its own share for DefaultBitmap().
    RegisterObject(defaultBitmap);
  }
};

StockObjects& Stock() {
  static StockObjects* s = new StockObjects;
  return *s;
}

}  // namespace

// Describes the pixels so that row 0 is the top row whichever way they are stored. For a bottom-up
// bitmap of 4 x 3, base lies 8 pixels in and the stride is -4, so row 2 ends up at offset 0.
// Strides count pixels, not bytes. An empty surface returns before any pointer is formed.
PixelTarget Bitmap::Target() {
  PixelTarget t;
  t.width = surface.width;
  t.height = surface.height;
  t.mono = bitsPerPixel == 1;
  if (surface.pixels.empty()) return t;
  if (bottomUp) {
    t.base = surface.pixels.data() + static_cast<std::ptrdiff_t>(surface.height - 1) * surface.width;
    t.stride = -surface.width;
  } else {
    t.base = surface.pixels.data();
    t.stride = surface.width;
  }
  return t;
}

std::shared_ptr<FontInstance> Font::Instance() {
  // The face is looked up on first use and then kept, so a later change to logfont would have no
  // effect once an instance exists.
  if (!instance_) instance_ = FontInstance::For(logfont);
  return instance_;
}

HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> obj) {
  Registry& r = TheRegistry();
  // The handle comes from the object's address and must be taken before obj is moved into the
  // table.
  HGDIOBJ h = HandleOf(obj.get());
  std::lock_guard<std::mutex> lock(r.mutex);
  r.live[h] = std::move(obj);
  return h;
}

// Returns a share of the object, so it stays alive for the caller even if another thread deletes
// the handle meanwhile.
std::shared_ptr<GdiObject> LookupObject(HGDIOBJ h) {
  if (!h) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.live.find(h);
  return it == r.live.end() ? nullptr : it->second;
}

std::shared_ptr<Brush> ResolveBrush(HBRUSH h) {
  auto value = reinterpret_cast<std::uintptr_t>(h);
  // Win32 accepts a system colour index plus one in place of a brush handle. COLOR_WINDOW is 5, so
  // the value 6 gives the white window brush. The range 1 to 29 matches the entries of kScheme.
  if (value >= 1 && value <= kScheme.size()) return LookupAs<Brush>(GetSysColorBrush(static_cast<int>(value - 1)), ObjectKind::Brush);
  return LookupAs<Brush>(h, ObjectKind::Brush);
}

std::shared_ptr<Bitmap> DefaultBitmap() { return Stock().defaultBitmap; }

std::shared_ptr<Bitmap> MakeBitmap(int width, int height, int bitsPerPixel) {
  auto b = std::make_shared<Bitmap>();
  // Only two depths exist internally: one bit, or 32 for everything else. Either way a pixel takes
  // a full 32-bit word.
  b->bitsPerPixel = bitsPerPixel == 1 ? 1 : 32;
  // A monochrome bitmap starts black, as Win32's do; a colour one too.
  b->surface.Resize(width, height, 0);
  return b;
}

}  // namespace w9x::win32::gdi

using namespace w9x::win32::gdi;

DWORD GetSysColor(int index) {
  // An index out of range gives 0, the same value as black.
  if (index < 0 || index >= static_cast<int>(kScheme.size())) return 0;
  // The table is written as 0xRRGGBB, while a COLORREF has red in its lowest byte. COLOR_INFOBK,
  // 0xFFFFE1, becomes 0xE1FFFF.
  return w9x::display::ColorrefFromPixel(kScheme[static_cast<std::size_t>(index)]);
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= static_cast<int>(kScheme.size())) return nullptr;
  // These brushes belong to the system set; callers may pass them to DeleteObject without harm to
  // other users.
  return Stock().sysBrushes[static_cast<std::size_t>(index)];
}

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
  return Stock().stock[static_cast<std::size_t>(index)];
}

BOOL DeleteObject(HGDIOBJ obj) {
  // The look-up has to finish before the lock below, because it takes the same mutex. Holding o
  // also means that erasing the entry can't run the object's destructor under the lock: the lock
  // is released first, then o.
  std::shared_ptr<GdiObject> o = LookupObject(obj);
  if (!o) return FALSE;
  // Reports success although nothing is freed, so callers needn't know whether their handle was a
  // stock one.
  if (o->stock) return TRUE;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.live.erase(obj);
  return TRUE;
}

HBRUSH CreateSolidBrush(COLORREF color) { return RegisterObject(NewSolidBrush(color, false)); }

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  // For this style lbHatch carries a bitmap handle instead of a hatch number.
  if (lb->lbStyle == BS_PATTERN) return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
  auto b = NewSolidBrush(lb->lbColor, false);
  b->style = lb->lbStyle == BS_NULL ? BS_NULL : BS_SOLID;
  b->hatch = lb->lbHatch;
  return RegisterObject(b);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto bm = LookupAs<Bitmap>(bitmap, ObjectKind::Bitmap);
  if (!bm || bm->surface.width <= 0 || bm->surface.height <= 0) return nullptr;
  auto b = std::make_shared<Brush>();
  b->style = BS_PATTERN;
  // Win32 lets the caller delete the bitmap after making the brush, so keep a copy.
  b->pattern = MakeBitmap(bm->surface.width, bm->surface.height, bm->bitsPerPixel);
  // Reading through Target takes the rows from the top, even when the source is a bottom-up
  // section.
  PixelTarget src = bm->Target();
  for (int y = 0; y < src.height; ++y) {
    std::memcpy(b->pattern->surface.Row(y), src.Row(y), sizeof(std::uint32_t) * static_cast<std::size_t>(src.width));
  }
  // Kept as a plain number so that GetObjectA can report it; the brush draws from its copy.
  b->hatch = reinterpret_cast<ULONG_PTR>(bitmap);
  return RegisterObject(b);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
  return RegisterObject(NewPen(style, width, color, false));
}

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  auto f = std::make_shared<Font>();
  f->logfont = *lf;
  // The caller's array may be filled to its last byte, so the name is cut there to make sure that
  // it ends.
  f->logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
  return RegisterObject(f);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
  // Zeroed first, so a name cut short by strncpy is still terminated and a null faceName leaves an
  // empty name, for which the face is chosen by pitch and family.
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfStrikeOut = strikeOut ? 1 : 0;
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width < 0 || height < 0 || planes > 1 || (bitsPerPixel != 1 && bitsPerPixel != 32 && bitsPerPixel != 24)) return nullptr;
  // Multiplied in 64 bits to avoid overflow. The limit of 2^28 pixels is 1 GiB at four bytes each.
  if (static_cast<long long>(width) * height > (1LL << 28)) return nullptr;
  auto b = MakeBitmap(width, height, static_cast<int>(bitsPerPixel));
  if (bits) {
    const auto* p = static_cast<const std::uint8_t*>(bits);
    // Rows of a device-dependent bitmap are padded to 16 bits.
    std::size_t rowBytes = ((static_cast<std::size_t>(width) * bitsPerPixel + 15) / 16) * 2;
    // A one-bit row of 17 pixels takes (17 + 15) / 16 = 2 words, so the next row starts 4 bytes
    // on.
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = p + rowBytes * static_cast<std::size_t>(y);
      std::uint32_t* out = b->surface.Row(y);
      for (int x = 0; x < width; ++x) {
        if (bitsPerPixel == 1) {
          // The highest bit is the leftmost pixel, and a set bit becomes white.
          out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0;
        } else {
          const std::uint8_t* px = row + static_cast<std::size_t>(x) * (bitsPerPixel / 8);
          // Bytes come as blue, green, red. At 32 bits the fourth byte is left out, which keeps
          // the top byte of the stored pixel zero.
          out[x] = (static_cast<std::uint32_t>(px[2]) << 16) | (static_cast<std::uint32_t>(px[1]) << 8) | px[0];
        }
      }
    }
  }
  return RegisterObject(b);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared before the checks, so a caller sees null after a failure.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biBitCount != 32 || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0) return nullptr;
  // Widened before the sign is changed, since the lowest 32-bit value has no positive counterpart.
  long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
  if (h.biWidth * height > (1LL << 28)) return nullptr;
  auto b = MakeBitmap(h.biWidth, static_cast<int>(height), 32);
  b->dib = true;
  // The program writes its rows straight into this memory, so they stay in its order and Target
  // does the turning. A positive height means that the bottom row comes first.
  b->bottomUp = h.biHeight > 0;
  // 0x00RRGGBB in little-endian memory is exactly the B, G, R, 0 bytes a 32-bit DIB holds.
  if (bits) *bits = b->surface.pixels.data();
  // The pointer given out is into the bitmap's own surface, so it lasts only as long as the bitmap
  // does.
  return RegisterObject(b);
}

int GetObjectA(HGDIOBJ obj, int size, LPVOID out) {
  std::shared_ptr<GdiObject> o = LookupObject(obj);
  if (!o) return 0;
  // Follows the Win32 rule for every kind: a null buffer asks for the size needed, and a buffer
  // that is too small gets 0 with nothing written.
  auto copy = [&](const auto& value) -> int {
    int need = static_cast<int>(sizeof(value));
    if (!out) return need;
    if (size < need) return 0;
    std::memcpy(out, &value, sizeof(value));
    return need;
  };
  switch (o->kind) {
    case ObjectKind::Bitmap: {
      auto* b = static_cast<Bitmap*>(o.get());
      BITMAP bm{};
      bm.bmWidth = b->surface.width;
      bm.bmHeight = b->surface.height;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = static_cast<WORD>(b->bitsPerPixel);
      // Describes rows by Win32's rules for the depth: 17 one-bit pixels give 4 bytes. For such a
      // bitmap this isn't the layout in memory, where each pixel takes a word.
      bm.bmWidthBytes = b->bitsPerPixel == 1 ? ((b->surface.width + 15) / 16) * 2 : b->surface.width * 4;
      // Only a section made by CreateDIBSection exposes its memory; other bitmaps report null.
      bm.bmBits = b->dib ? b->surface.pixels.data() : nullptr;
      return copy(bm);
    }
    case ObjectKind::Brush: {
      auto* b = static_cast<Brush*>(o.get());
      LOGBRUSH lb{b->style, b->color, b->hatch};
      return copy(lb);
    }
    case ObjectKind::Pen: {
      auto* p = static_cast<Pen*>(o.get());
      // A LOGPEN keeps the width in the x of a POINT; y is unused.
      LOGPEN lp{static_cast<UINT>(p->style), POINT{p->width, 0}, p->color};
      return copy(lp);
    }
    case ObjectKind::Font:
      return copy(static_cast<Font*>(o.get())->logfont);
  }
  return 0;
}
