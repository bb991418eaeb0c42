/*
 * Keeps the table of live device contexts and regions and implements the GDI calls that create,
 * query, change and delete them. A handle is the object's own address, used only as a key into
 * that table, so an unknown handle is rejected without being dereferenced. A DC draws either on a
 * surface it does not own or on the bitmap selected into it. Logical coordinates become device
 * ones through the window and viewport origins, then surface pixels through the DC's origin.
 * Drawing code asks CanvasFor for pixels, clip and offset together, after the setters here have
 * shaped the DCState.
 */
#include "win32/gdi/DeviceContext.h"

#include <mutex>
#include <unordered_map>

#include "win32/internal/SurfaceDC.h"

namespace w9x::win32::gdi {
namespace {

// One mutex guards both maps, but not the objects in them: lookups hand out raw pointers after
// unlocking, and these last only until the handle is deleted.
struct DCTable {
  std::mutex mutex;
  std::unordered_map<HDC, std::unique_ptr<DeviceContext>> live;
  std::unordered_map<HRGN, std::unique_ptr<Region>> regions;
};

// Allocated once and never freed, so code that runs during process exit can still reach it.
DCTable& Table() {
  static DCTable* t = new DCTable;
  return *t;
}

// Selects the stock pen, brush and font before publishing the DC, so that the first SelectObject
// has a previous object to return. The bitmap is left to the caller, because only memory DCs have
// one.
HDC AddDC(std::unique_ptr<DeviceContext> dc) {
  DeviceContext* p = dc.get();
  p->state.pen = LookupAs<Pen>(GetStockObject(BLACK_PEN), ObjectKind::Pen);
  p->state.brush = LookupAs<Brush>(GetStockObject(WHITE_BRUSH), ObjectKind::Brush);
  p->state.font = LookupAs<Font>(GetStockObject(SYSTEM_FONT), ObjectKind::Font);
  HDC h = reinterpret_cast<HDC>(p);
  DCTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.live[h] = std::move(dc);
  return h;
}

// The flag must match the DC's kind: DeleteDC cannot destroy a surface DC, and DeleteSurfaceDC
// cannot destroy a memory one.
BOOL RemoveDC(HDC dc, bool memory) {
  DCTable& t = Table();
  // Declared outside the locked block so that the DC, with its references to pens, fonts and
  // bitmaps, is destroyed after the mutex is released.
  std::unique_ptr<DeviceContext> doomed;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.live.find(dc);
    if (it == t.live.end() || it->second->memory != memory) return FALSE;
    doomed = std::move(it->second);
    t.live.erase(it);
  }
  return TRUE;
}

Region* LookupRegion(HRGN h) {
  DCTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.regions.find(h);
  return it == t.regions.end() ? nullptr : it->second.get();
}

// The DC's drawable area in device coordinates.
RECT DeviceBounds(const DeviceContext& dc) {
  // A memory DC may draw on its whole bitmap; without a bitmap the bounds are empty.
  if (dc.memory) {
    const Bitmap* b = dc.state.bitmap.get();
    return RECT{0, 0, b ? b->surface.width : 0, b ? b->surface.height : 0};
  }
  // baseClip is in surface pixels, so it is cut to the surface first and then shifted by the
  // origin. With origin (10, 20), a clip of {10, 20, 110, 70} becomes {0, 0, 100, 50}.
  RECT r = dc.baseClip;
  if (dc.surface) r = Region::Intersection(r, RECT{0, 0, dc.surface->width, dc.surface->height});
  return RECT{r.left - dc.origin.x, r.top - dc.origin.y, r.right - dc.origin.x, r.bottom - dc.origin.y};
}

// The effective clip in device coordinates.
Region DeviceClip(const DeviceContext& dc) {
  // The bounds are worked out afresh on each call, so a selected clip can narrow the drawable area
  // but never widen it.
  Region r(DeviceBounds(dc));
  if (dc.state.clip) r.IntersectWith(*dc.state.clip);
  return r;
}

// There is no scaling, only two shifts: with a window origin of 100 and a viewport origin of 20,
// logical x 130 is device x 50.
POINT LogicalToDevice(const DeviceContext& dc, int x, int y) {
  return POINT{x - dc.state.windowOrg.x + dc.state.viewportOrg.x, y - dc.state.windowOrg.y + dc.state.viewportOrg.y};
}

RECT RectToDevice(const DeviceContext& dc, int l, int t, int r, int b) {
  POINT a = LogicalToDevice(dc, l, t);
  POINT c = LogicalToDevice(dc, r, b);
  return RECT{a.x, a.y, c.x, c.y};
}

}  // namespace

DeviceContext* LookupDC(HDC dc) {
  if (!dc) return nullptr;
  DCTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.live.find(dc);
  return it == t.live.end() ? nullptr : it->second.get();
}

// The stride equals the width, so it counts pixels, not bytes. A null DC, a missing bitmap or a
// surface without pixels gives a default target.
PixelTarget TargetOf(DeviceContext* dc) {
  if (!dc) return {};
  if (dc->memory) return dc->state.bitmap ? dc->state.bitmap->Target() : PixelTarget{};
  PixelTarget t;
  if (!dc->surface || dc->surface->pixels.empty()) return t;
  t.base = dc->surface->pixels.data();
  t.stride = dc->surface->width;
  t.width = dc->surface->width;
  t.height = dc->surface->height;
  return t;
}

// On failure the canvas keeps a null dc and so tests false; dc is filled in only once there are
// pixels to draw on.
Canvas CanvasFor(HDC h) {
  Canvas c;
  DeviceContext* dc = LookupDC(h);
  if (!dc) return c;
  c.target = TargetOf(dc);
  if (!c.target.base) return c;
  c.dc = dc;
  c.deviceOrigin = dc->memory ? POINT{0, 0} : dc->origin;
  c.clip = DeviceClip(*dc);
  // DeviceClip works in device coordinates while drawing works in surface pixels, so the clip is
  // moved by the origin and then held inside the pixel buffer.
  c.clip.Offset(c.deviceOrigin.x, c.deviceOrigin.y);
  c.clip.IntersectWith(RECT{0, 0, c.target.width, c.target.height});
  // Folds both shifts into one addition. With a device origin of 10, a window origin of 100 and a
  // viewport origin of 20 the offset is -70, so logical 130 lands on surface pixel 60.
  c.offset = POINT{c.deviceOrigin.x - dc->state.windowOrg.x + dc->state.viewportOrg.x,
                   c.deviceOrigin.y - dc->state.windowOrg.y + dc->state.viewportOrg.y};
  return c;
}

// The DC keeps the surface pointer without owning it. Both origin and clip are given in surface
// pixels.
HDC CreateSurfaceDC(display::Surface* surface, POINT origin, const RECT& clip) {
  if (!surface) return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  dc->surface = surface;
  dc->origin = origin;
  dc->baseClip = clip;
  return AddDC(std::move(dc));
}

// Intersects with the present clip, so repeated calls can only shrink the area. Memory DCs are
// left alone.
void SetSurfaceDCClip(HDC h, const RECT& clip) {
  DeviceContext* dc = LookupDC(h);
  if (dc && !dc->memory) dc->baseClip = Region::Intersection(dc->baseClip, clip);
}

void DeleteSurfaceDC(HDC dc) { RemoveDC(dc, false); }

// For a memory DC the result points inside the selected bitmap, so it is good only while that
// bitmap lives.
display::Surface* SurfaceOfDC(HDC h) {
  DeviceContext* dc = LookupDC(h);
  if (!dc) return nullptr;
  if (dc->memory) return dc->state.bitmap ? &dc->state.bitmap->surface : nullptr;
  return dc->surface;
}

}  // namespace w9x::win32::gdi

using namespace w9x::win32::gdi;

// The argument is ignored: a new memory DC starts with DefaultBitmap selected whatever it is
// given.
HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_unique<DeviceContext>();
  dc->memory = true;
  dc->state.bitmap = DefaultBitmap();
  return AddDC(std::move(dc));
}

BOOL DeleteDC(HDC dc) { return RemoveDC(dc, true); }

// Returns the new depth, which is also the level RestoreDC accepts; 0 means failure. The copy
// shares ownership of the selected objects, so they outlive a later selection.
int SaveDC(HDC h) {
  DeviceContext* dc = LookupDC(h);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC h, int level) {
  DeviceContext* dc = LookupDC(h);
  if (!dc) return FALSE;
  int count = static_cast<int>(dc->saved.size());
  // A negative level counts back from the newest save and a positive one is 1-based. With three
  // saves, -1 gives index 2 and 1 gives index 0; level 0 becomes -1 and is refused.
  int index = level < 0 ? count + level : level - 1;
  if (index < 0 || index >= count) return FALSE;
  dc->state = dc->saved[static_cast<std::size_t>(index)];
  // Drops the restored level and those above it, which is why the state is copied out first.
  dc->saved.resize(static_cast<std::size_t>(index));
  return TRUE;
}

int GetDeviceCaps(HDC h, int index) {
  DeviceContext* dc = LookupDC(h);
  switch (index) {
    case HORZRES:
    case VERTRES: {
      w9x::display::Surface* s = dc ? SurfaceOfDC(h) : nullptr;
      // Without a surface to measure, a fixed screen size is reported; a memory DC reports the
      // size of its bitmap.
      if (!s) return index == HORZRES ? 1024 : 768;
      return index == HORZRES ? s->width : s->height;
    }
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

namespace {
// Shared by the origin and position setters, with the member pointer choosing the field. The old
// value is written out before the field changes, and offsets are added to it when relative is set.
BOOL SetPoint(HDC h, POINT DCState::*field, int x, int y, LPPOINT old, bool relative) {
  DeviceContext* dc = LookupDC(h);
  if (!dc) return FALSE;
  POINT& p = dc->state.*field;
  if (old) *old = p;
  p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}
BOOL GetPoint(HDC h, POINT DCState::*field, LPPOINT out) {
  DeviceContext* dc = LookupDC(h);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}
}  // namespace

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) { return SetPoint(dc, &DCState::viewportOrg, x, y, old, false); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old) { return SetPoint(dc, &DCState::viewportOrg, dx, dy, old, true); }
BOOL GetViewportOrgEx(HDC dc, LPPOINT org) { return GetPoint(dc, &DCState::viewportOrg, org); }
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old) { return SetPoint(dc, &DCState::windowOrg, x, y, old, false); }
BOOL GetWindowOrgEx(HDC dc, LPPOINT org) { return GetPoint(dc, &DCState::windowOrg, org); }
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old) { return SetPoint(dc, &DCState::position, x, y, old, false); }

// ---- Clipping --------------------------------------------------------------------------

int IntersectClipRect(HDC h, int left, int top, int right, int bottom) {
  DeviceContext* dc = LookupDC(h);
  if (!dc) return ERROR;
  // With no clip selected, the DC's bounds are the starting region. The result is stored in device
  // coordinates, so later origin changes do not move it.
  Region r = dc->state.clip ? *dc->state.clip : Region(DeviceBounds(*dc));
  r.IntersectWith(RectToDevice(*dc, left, top, right, bottom));
  dc->state.clip = r;
  // Reports the kind of the effective clip, which can be smaller than the region just stored.
  return DeviceClip(*dc).Kind();
}

int ExcludeClipRect(HDC h, int left, int top, int right, int bottom) {
  DeviceContext* dc = LookupDC(h);
  if (!dc) return ERROR;
  Region r = dc->state.clip ? *dc->state.clip : Region(DeviceBounds(*dc));
  r.Subtract(RectToDevice(*dc, left, top, right, bottom));
  dc->state.clip = r;
  return DeviceClip(*dc).Kind();
}

int GetClipBox(HDC h, LPRECT rect) {
  DeviceContext* dc = LookupDC(h);
  if (!dc || !rect) return ERROR;
  Region r = DeviceClip(*dc);
  RECT b = r.Bounds();
  // Undoes LogicalToDevice: with a viewport origin of 20 and a window origin of 100, d is -80, and
  // device 50 goes back to logical 130.
  POINT d{dc->state.viewportOrg.x - dc->state.windowOrg.x, dc->state.viewportOrg.y - dc->state.windowOrg.y};
  *rect = RECT{b.left - d.x, b.top - d.y, b.right - d.x, b.bottom - d.y};
  return r.Kind();
}

// A null region removes the clip; an unknown handle leaves it unchanged. The region is copied and
// taken as device coordinates, so the caller may delete or alter its own afterwards.
int SelectClipRgn(HDC h, HRGN region) {
  DeviceContext* dc = LookupDC(h);
  if (!dc) return ERROR;
  if (!region) {
    dc->state.clip.reset();
  } else {
    Region* r = LookupRegion(region);
    if (!r) return ERROR;
    dc->state.clip = *r;
  }
  return DeviceClip(*dc).Kind();
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto r = std::make_unique<Region>(RECT{left, top, right, bottom});
  HRGN h = reinterpret_cast<HRGN>(r.get());
  DCTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.regions[h] = std::move(r);
  return h;
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

// The destination must already exist. The work is done on a copy, so it may also be one of the
// sources, and an unknown mode leaves it untouched.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  Region* d = LookupRegion(dest);
  Region* ra = LookupRegion(a);
  // RGN_COPY takes no second source, so b is not looked up and may be null.
  Region* rb = mode == RGN_COPY ? ra : LookupRegion(b);
  if (!d || !ra || !rb) return ERROR;
  Region result = *ra;
  switch (mode) {
    case RGN_AND: result.IntersectWith(*rb); break;
    case RGN_OR: result.Unite(*rb); break;
    case RGN_XOR: result.Xor(*rb); break;
    case RGN_DIFF: result.Subtract(*rb); break;
    case RGN_COPY: break;
    default: return ERROR;
  }
  *d = result;
  return d->Kind();
}

BOOL DeleteRgn(HRGN region) {
  DCTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.regions.erase(region) ? TRUE : FALSE;
}

BOOL PtInRegion(HRGN region, int x, int y) {
  Region* r = LookupRegion(region);
  return r && r->Contains(x, y) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, LPRECT rect) {
  Region* r = LookupRegion(region);
  if (!r || !rect) return ERROR;
  *rect = r->Bounds();
  return r->Kind();
}

// ---- Selected objects and modes --------------------------------------------------------

HGDIOBJ SelectObject(HDC h, HGDIOBJ obj) {
  DeviceContext* dc = LookupDC(h);
  std::shared_ptr<GdiObject> o = LookupObject(obj);
  if (!dc || !o) return nullptr;
  auto swap = [&](auto& slot) -> HGDIOBJ {
    // The old handle is read before the assignment, which may release the slot's reference to that
    // object.
    HGDIOBJ old = HandleOf(slot.get());
    // The cast is unchecked; it relies on the switch below pairing each kind with the slot of that
    // type.
    slot = std::static_pointer_cast<typename std::remove_reference_t<decltype(slot)>::element_type>(o);
    return old;
  };
  switch (o->kind) {
    case ObjectKind::Pen: return swap(dc->state.pen);
    case ObjectKind::Brush: return swap(dc->state.brush);
    case ObjectKind::Font: return swap(dc->state.font);
    case ObjectKind::Bitmap:
      // Bitmaps go into memory DCs only, since a surface DC has its pixels elsewhere.
      if (!dc->memory) return nullptr;
      return swap(dc->state.bitmap);
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC h, UINT type) {
  DeviceContext* dc = LookupDC(h);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return HandleOf(dc->state.pen.get());
    case OBJ_BRUSH: return HandleOf(dc->state.brush.get());
    case OBJ_FONT: return HandleOf(dc->state.font.get());
    case OBJ_BITMAP: return dc->state.bitmap ? HandleOf(dc->state.bitmap.get()) : nullptr;
    default: return nullptr;
  }
}

namespace {
// T is deduced from the field, the value and the failure result together, so callers cast
// constants where the types would differ.
template <class T>
T Exchange(HDC h, T DCState::*field, T value, T fail) {
  DeviceContext* dc = LookupDC(h);
  if (!dc) return fail;
  T old = dc->state.*field;
  dc->state.*field = value;
  return old;
}
template <class T>
T Read(HDC h, T DCState::*field, T fail) {
  DeviceContext* dc = LookupDC(h);
  return dc ? dc->state.*field : fail;
}
}  // namespace

// Keeps the low 24 bits, so 0x02123456 is stored as 0x123456 and a stored colour can never equal
// CLR_INVALID.
COLORREF SetTextColor(HDC dc, COLORREF c) { return Exchange(dc, &DCState::textColor, c & 0xFFFFFF, CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return Read(dc, &DCState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF c) { return Exchange(dc, &DCState::bkColor, c & 0xFFFFFF, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return Read(dc, &DCState::bkColor, CLR_INVALID); }
int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Exchange(dc, &DCState::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &DCState::bkMode, 0); }
UINT SetTextAlign(HDC dc, UINT align) { return Exchange(dc, &DCState::textAlign, align, static_cast<UINT>(0xFFFFFFFF)); }
UINT GetTextAlign(HDC dc) { return Read(dc, &DCState::textAlign, static_cast<UINT>(0xFFFFFFFF)); }
// Modes outside the range are refused with 0 before the DC is touched.
int SetROP2(HDC dc, int mode) {
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return Exchange(dc, &DCState::rop2, mode, 0);
}
int GetROP2(HDC dc) { return Read(dc, &DCState::rop2, 0); }
int SetStretchBltMode(HDC dc, int mode) { return Exchange(dc, &DCState::stretchMode, mode, 0); }

HBITMAP CreateCompatibleBitmap(HDC h, int width, int height) {
  // The product is taken in 64 bits because 65536 by 65536 would overflow an int. The limit is
  // 2^28 pixels, so 16384 by 16384 just passes.
  if (width < 0 || height < 0 || static_cast<long long>(width) * height > (1LL << 28)) return nullptr;
  // As in Win32, a memory DC still holding its monochrome bitmap makes monochrome bitmaps;
  // a window DC, or no DC at all, makes colour ones.
  DeviceContext* dc = LookupDC(h);
  bool mono = dc && dc->memory && dc->state.bitmap && dc->state.bitmap->bitsPerPixel == 1;
  return RegisterObject(MakeBitmap(width, height, mono ? 1 : 32));
}
