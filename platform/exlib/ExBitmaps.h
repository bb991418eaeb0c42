#pragma once
// Bitmap routines of the extension library.

#include "vcl/Graphics.h"

// Copies cell `index` (numbered row by row from the top left) of `strip`, an image of
// `columns` by `rows` equal cells, into `dest`, which takes the cell's size. An index
// outside the strip leaves `dest` as it is and answers false.
bool CopyBitmapCell(TBitmap& dest, TBitmap& strip, int columns, int rows, int index);

// The greater of two integers.
constexpr int Max(int a, int b) { return a > b ? a : b; }
