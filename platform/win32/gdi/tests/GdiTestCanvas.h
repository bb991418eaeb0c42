#pragma once
// A memory DC over a 32-bit bitmap for pixel tests: paint, then read pixels back.

#include <cstdint>
#include <string>

#include "display/Png.h"
#include "win32/Gdi.h"
#include "win32/internal/SurfaceDC.h"

namespace w9x::win32::gdi::testing {

class TestCanvas {
 public:
  TestCanvas(int w, int h, COLORREF fill = RGB(192, 192, 192)) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(nullptr, w, h);
    old_ = SelectObject(dc_, bitmap_);
    HBRUSH b = CreateSolidBrush(fill);
    RECT r{0, 0, w, h};
    FillRect(dc_, &r, b);
    DeleteObject(b);
  }
  ~TestCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  TestCanvas(const TestCanvas&) = delete;
  TestCanvas& operator=(const TestCanvas&) = delete;

  HDC dc() const { return dc_; }
  // 0xRRGGBB, as the surface holds it (and as colours read in hex).
  std::uint32_t At(int x, int y) const { return SurfaceOfDC(dc_)->At(x, y); }
  // For looking at a failing case: writes the picture beside the test's working folder.
  void Save(const std::string& path) const { display::WritePng(*SurfaceOfDC(dc_), path); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

}  // namespace w9x::win32::gdi::testing
