#pragma once
// A device context: where it draws (a window's surface or the bitmap selected into a memory
// DC), its coordinate origins, its clip and the selected objects and modes.

#include <memory>
#include <optional>
#include <vector>

#include "win32/gdi/Objects.h"
#include "win32/gdi/Region.h"

namespace w9x::win32::gdi {

struct DCState {
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  std::shared_ptr<Bitmap> bitmap;  // memory DCs only
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  POINT viewportOrg{0, 0};
  POINT windowOrg{0, 0};
  POINT position{0, 0};
  std::optional<Region> clip;  // device coordinates; none: only the DC's own bounds
};

struct DeviceContext {
  bool memory = false;
  display::Surface* surface = nullptr;  // window DCs
  POINT origin{0, 0};                   // device (0, 0) in surface pixels
  RECT baseClip{0, 0, 0, 0};            // surface pixels (window DCs)
  DCState state;
  std::vector<DCState> saved;
};

DeviceContext* LookupDC(HDC dc);

// A DC made ready for one drawing call: the pixels, the clip in surface pixels and the offset
// from logical coordinates to surface pixels.
struct Canvas {
  DeviceContext* dc = nullptr;
  PixelTarget target;
  Region clip;
  POINT offset{0, 0};  // surface = logical + offset
  POINT deviceOrigin{0, 0};  // surface = device + deviceOrigin
  explicit operator bool() const { return dc != nullptr && target.base != nullptr; }
  int SX(int x) const { return x + offset.x; }
  int SY(int y) const { return y + offset.y; }
  RECT ToSurface(const RECT& r) const {
    return RECT{r.left + offset.x, r.top + offset.y, r.right + offset.x, r.bottom + offset.y};
  }
};
Canvas CanvasFor(HDC dc);
// Where the DC's pixels are, ignoring clip (the source side of a blit).
PixelTarget TargetOf(DeviceContext* dc);

}  // namespace w9x::win32::gdi
