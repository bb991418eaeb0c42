/*
 * Does set arithmetic on regions held as lists of non-empty rectangles that do not overlap. The
 * operations build a new list from pairwise intersections or from the pieces left around a hole,
 * then put it in place of the old one. Unite and Xor are built on Subtract, which is what keeps
 * their results free of overlap. Drawing depends on this: an inverting fill would undo itself on a
 * pixel covered twice.
 */
#include "win32/gdi/Region.h"

#include <algorithm>

namespace w9x::win32::gdi {

// Without overlap the result is inverted (right below left or bottom below top), so callers test
// it with Empty.
RECT Region::Intersection(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

RECT Region::Bounds() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool Region::Contains(int x, int y) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  });
}

int Region::Kind() const {
  if (rects_.empty()) return NULLREGION;
  // Rectangles are not merged, so two that together form one larger rectangle still count as
  // complex.
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void Region::IntersectWith(const RECT& r) {
  std::vector<RECT> out;
  for (const RECT& a : rects_) {
    RECT i = Intersection(a, r);
    if (!Empty(i)) out.push_back(i);
  }
  rects_.swap(out);
}

void Region::IntersectWith(const Region& other) {
  std::vector<RECT> out;
  for (const RECT& a : rects_) {
    for (const RECT& b : other.rects_) {
      RECT i = Intersection(a, b);
      if (!Empty(i)) out.push_back(i);
    }
  }
  rects_.swap(out);
}

void Region::Subtract(const RECT& r) {
  if (Empty(r)) return;
  std::vector<RECT> out;
  for (const RECT& a : rects_) {
    // Cutting {3,3,6,6} out of {0,0,10,10} leaves {0,0,10,3}, {0,6,10,10}, {0,3,3,6} and
    // {6,3,10,6}.
    RECT i = Intersection(a, r);
    if (Empty(i)) {
      out.push_back(a);
      continue;
    }
    // Up to four pieces: the bands above and below, then left and right of the hole.
    if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
  }
  rects_.swap(out);
}

void Region::Subtract(const Region& other) {
  for (const RECT& r : other.rects_) Subtract(r);
}

void Region::Unite(const Region& other) {
  // Only the part not yet covered is appended. The copy also makes uniting a region with itself
  // harmless.
  Region extra = other;
  extra.Subtract(*this);
  rects_.insert(rects_.end(), extra.rects_.begin(), extra.rects_.end());
}

void Region::Xor(const Region& other) {
  Region a = *this;
  a.Subtract(other);
  Region b = other;
  b.Subtract(*this);
  rects_ = a.rects_;
  rects_.insert(rects_.end(), b.rects_.begin(), b.rects_.end());
}

void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

}  // namespace w9x::win32::gdi
