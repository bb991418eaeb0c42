/*
 * Copies one cell of a strip with BitBlt. Index 10 in 4 columns and 3 rows is column 2, row 2, so
 * 13-pixel cells start at 26, 26.
 */
#include "exlib/ExBitmaps.h"

bool CopyBitmapCell(TBitmap& dest, TBitmap& strip, int columns, int rows, int index) {
  if (columns <= 0 || rows <= 0 || index < 0 || index >= columns * rows || strip.Empty()) return false;
  const int w = strip.Width() / columns;
  const int h = strip.Height() / rows;
  if (w <= 0 || h <= 0) return false;
  if (dest.Width() != w) dest.SetWidth(w);
  if (dest.Height() != h) dest.SetHeight(h);
  BitBlt(dest.Canvas()->Handle(), 0, 0, w, h, strip.Canvas()->Handle(), w * (index % columns), h * (index / columns),
         SRCCOPY);
  return true;
}
