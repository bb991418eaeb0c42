#pragma once
// The Windows 95 look in one place: 3-D edges, push buttons, check cells, radio buttons,
// caption and scroll buttons, engraved (disabled) text. DrawEdge, DrawFrameControl and
// DrawStateA are built on it; the system window classes, the window frames and the forms
// library call it (or those three) instead of drawing bevels of their own.

#include <string_view>

#include "win32/Gdi.h"

namespace w9x::win32::style {

// One ring of an edge: top and left lines in `topLeft`, bottom and right in `bottomRight`
// (system colour indices), the bottom-right colour taking the two far corners. Shrinks `r`
// by one pixel on each side drawn.
void EdgeRing(HDC dc, RECT& r, UINT sides, int topLeft, int bottomRight);

// A push button's frame and face. `isDefault` adds the black frame of the default button;
// pushed draws the pressed look, flat inside that frame for the default button. `r` becomes
// the face area left for the caption (text is drawn one pixel right and down when pushed).
void PushButton(HDC dc, RECT& r, bool pushed, bool isDefault, bool flat = false);

// A 13 x 13 check cell (any square size) centred in `r`: state 0 unchecked, 1 checked,
// 2 grayed (checked on a checkered face).
void CheckBox(HDC dc, const RECT& r, int state, bool enabled = true, bool pushed = false, bool flat = false);

// The 12 x 12 radio button centred in `r`.
void RadioButton(HDC dc, const RECT& r, bool checked, bool enabled = true, bool pushed = false);

// Draws text into a rectangle in the DC's text colour: DrawTextA's way, or a caller's own
// layout of its lines (same arguments, same answer).
using TextDrawer = int (*)(HDC dc, std::string_view text, RECT* r, UINT format);

// A disabled control's caption in `r`, where DrawTextA with `format` would put it, engraved:
// white one pixel right and down, grey on top. One line is measured, placed and engraved
// through DrawStateA; wrapped text is engraved as `draw` lays it out (DrawTextA when null).
void DisabledText(HDC dc, std::string_view text, RECT r, UINT format, TextDrawer draw = nullptr);

}  // namespace w9x::win32::style
