#pragma once
// A region as a union of disjoint rectangles. Clipping and the region handles both use it;
// the rectangle counts stay small (a paint region, a few excluded controls), so plain lists
// are fast enough and easy to get right.

#include <vector>

#include "win32/Gdi.h"

namespace w9x::win32::gdi {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r) { Add(r); }

  static bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
  static RECT Intersection(const RECT& a, const RECT& b);

  bool IsEmpty() const { return rects_.empty(); }
  const std::vector<RECT>& Rects() const { return rects_; }
  RECT Bounds() const;
  bool Contains(int x, int y) const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;

  void IntersectWith(const Region& other);
  void IntersectWith(const RECT& r);
  void Subtract(const RECT& r);
  void Subtract(const Region& other);
  void Unite(const Region& other);
  void Xor(const Region& other);
  void Offset(int dx, int dy);

 private:
  void Add(const RECT& r) {
    if (!Empty(r)) rects_.push_back(r);
  }
  std::vector<RECT> rects_;
};

}  // namespace w9x::win32::gdi
