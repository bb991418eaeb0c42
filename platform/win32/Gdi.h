/*
 * Gives callers a Win32-style drawing interface built around the device context, which holds the
 * selected objects, colours, modes, origins and clip that the drawing calls use. The usual order
 * is to get a DC, create objects and select them, draw, select the former objects again, and only
 * then delete the new objects and any memory DC. Setters that hand back the former value let a
 * caller restore it. The rectangle helpers at the end are inline and work on plain RECT values
 * without a DC.
 */
#pragma once
// Drawing: device contexts, GDI objects, text, bitmaps, the 3-D edges and frame controls,
// system colours, with Win32 semantics. A font height in LOGFONTA is the cell height when
// positive and the character height in pixels when negative.

#include "base/Win32Types.h"

// ---- Colours -----------------------------------------------------------------------------
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
// Same value as COLOR_BTNFACE, so a switch over colour indexes cannot have a case for both names.
inline constexpr int COLOR_3DFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_3DSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DHILIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
DWORD GetSysColor(int index);        // the Windows 95 standard scheme
HBRUSH GetSysColorBrush(int index);  // a stock brush; DeleteObject ignores it

// ---- Device contexts ---------------------------------------------------------------------
HDC CreateCompatibleDC(HDC dc);  // a memory DC holding a 1x1 bitmap until one is selected
// Select the DC's original bitmap again first, so that the caller's own bitmap is no longer in use
// and can be deleted.
BOOL DeleteDC(HDC dc);
// The result names the saved state for RestoreDC; saves nest like a stack.
int SaveDC(HDC dc);
// A positive `saved` is a number from SaveDC and a negative one counts back from the newest, so -1
// undoes the last save. States saved after the restored one are dropped.
BOOL RestoreDC(HDC dc, int saved);
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(HDC dc, int index);  // 96 pixels per inch, 32 bits per pixel

// A logical point reaches the device as point - window origin + viewport origin. With a window
// origin of 10 and a viewport origin of 50, x = 30 lands at 30 - 10 + 50 = 70.
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL GetViewportOrgEx(HDC dc, LPPOINT org);
// Adds to the present origin instead of replacing it, so nested drawing code can shift further and
// undo it with the negated offsets.
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old);
// Works against the viewport origin: raising the window origin by 10 moves the output 10 to the
// left.
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL GetWindowOrgEx(HDC dc, LPPOINT org);

// Clipping (regions are unions of rectangles)
inline constexpr int ERROR = 0;
// An empty region is 1 and failure is 0, so a plain truth test on a result detects failure, not
// emptiness.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
// The part of the first region outside the second, so unlike AND, OR and XOR the order of the two
// matters.
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;
// Can only shrink the clip. To widen it again, bracket the call with SaveDC and RestoreDC.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// Cutting 10..20 both ways out of a 0..30 square leaves a ring, which takes several rectangles and
// so counts as COMPLEXREGION.
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// The bounding box of the clip, so it can include points that are clipped away, such as the hole
// left by ExcludeClipRect.
int GetClipBox(HDC dc, LPRECT rect);
int SelectClipRgn(HDC dc, HRGN region);  // null: back to the DC's own clip
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// `dest` must already be a region; its former contents are replaced. It may be the same handle as
// `a` or `b`.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
BOOL DeleteRgn(HRGN region);
BOOL PtInRegion(HRGN region, int x, int y);
int GetRgnBox(HRGN region, LPRECT rect);

// ---- Objects -----------------------------------------------------------------------------
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
// The same index as NULL_BRUSH. Selected, it makes Rectangle and Ellipse draw the outline and
// leave the inside alone.
inline constexpr int HOLLOW_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;
// Brushes, pens and fonts share one numbering, so the index alone decides the kind of object: 5 is
// a brush, 8 a pen and 13 a font.
HGDIOBJ GetStockObject(int index);
// Replaces the selected object of the same kind and returns the former one. Keep that and select
// it again before deleting the new one.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
// The object must not be selected in a DC at the time.
BOOL DeleteObject(HGDIOBJ obj);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;
// `out` is untyped, so the caller must match the structure and `size` to the kind of object behind
// the handle.
int GetObjectA(HGDIOBJ obj, int size, LPVOID out);  // BITMAP, LOGFONTA, LOGBRUSH, LOGPEN

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = 1;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr UINT BS_PATTERN = 3;
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  // Pointer-sized because with BS_PATTERN it carries a bitmap handle instead of a hatch number.
  ULONG_PTR lbHatch;
};
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
HBRUSH CreatePatternBrush(HBITMAP bitmap);  // the bitmap tiles from the DC's origin

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;
struct LOGPEN {
  UINT lopnStyle;
  // Only x is the pen width; y is not used.
  POINT lopnWidth;
  COLORREF lopnColor;
};
HPEN CreatePen(int style, int width, COLORREF color);

// ---- Fonts -------------------------------------------------------------------------------
inline constexpr int LF_FACESIZE = 32;
struct LOGFONTA {
  // A point size becomes a negative height in pixels: 9 points at 96 pixels per inch is -(9 * 96 /
  // 72) = -12.
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  // One pitch value combined with one family value: VARIABLE_PITCH | FF_SWISS is 0x22.
  BYTE lfPitchAndFamily;
  // The terminating zero counts, which leaves 31 characters for the name.
  CHAR lfFaceName[LF_FACESIZE];
};
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_THIN = 100;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_MEDIUM = 500;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_HEAVY = 900;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
inline constexpr BYTE OEM_CHARSET = 255;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
HFONT CreateFontIndirectA(const LOGFONTA* lf);
// The parameters follow the order of the LOGFONTA fields, so the two ways of making a font can be
// compared item by item.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);

struct TEXTMETRICA {
  // Ascent plus descent. Without tmInternalLeading it is the character height that a negative
  // lfHeight asks for.
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  // Not part of tmHeight; lines of text are spaced by tmHeight + tmExternalLeading.
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
// Describes the font selected in the DC, so select the font before measuring.
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm);
int GetTextFaceA(HDC dc, int size, LPSTR face);

// ---- Text --------------------------------------------------------------------------------
inline constexpr int TRANSPARENT = 1;
// The gaps behind the characters are filled with the background colour; under TRANSPARENT that
// colour is not used for text.
inline constexpr int OPAQUE = 2;
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
// Contains the TA_RIGHT bit (6 = 4 + 2), so test for centring with (align & TA_CENTER) ==
// TA_CENTER. TA_BASELINE contains TA_BOTTOM in the same way.
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
// Replaces the whole setting, so pass the horizontal, vertical and update choices together:
// TA_RIGHT | TA_BASELINE is 26.
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
// All texts are Windows-1252 bytes.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                 const INT* dx);
// Measures with the font selected in the DC. `length` counts bytes, which are also characters in
// this encoding.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);
BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int length, SIZE* size);
// Tabs: with no tab positions a stop every 8 average character widths; with one position T a
// stop at every multiple of T from the origin; with several, those stops. The result packs the
// width in the low word and the height in the high word.
LONG TabbedTextOutA(HDC dc, int x, int y, LPCSTR text, int length, int tabCount, const INT* tabs,
                    int tabOrigin);
// A text 80 wide and 16 high gives 0x00100050.
DWORD GetTabbedTextExtentA(HDC dc, LPCSTR text, int length, int tabCount, const INT* tabs);

inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
// Takes effect only together with DT_SINGLELINE, as does DT_BOTTOM.
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
// In Win32 this flag turns bits 8 to 15 of the format into the tab width, the same bits as
// DT_NOCLIP up to DT_END_ELLIPSIS, so those cannot be combined with it.
inline constexpr UINT DT_TABSTOP = 0x00000080;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
// Measures instead of drawing and writes the needed size into the caller's rectangle, so pass a
// copy if the original is still wanted.
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_INTERNAL = 0x00001000;
inline constexpr UINT DT_EDITCONTROL = 0x00002000;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;
// '&' marks the next character as an accelerator (underlined) unless DT_NOPREFIX; "&&" is one '&'.
int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);

// ---- Lines and areas ---------------------------------------------------------------------
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOT = 6;
// Drawing the same line twice restores the pixels: 0xF0 ^ 0x3C = 0xCC, and 0xCC ^ 0x3C = 0xF0.
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_WHITE = 16;
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old);
// Starts at the current position and leaves it at the end point, whose own pixel is not drawn:
// from 0 to 10 paints 0 to 9.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// Joins the last point to the first, which Polyline does not do.
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Takes the brush as an argument, so nothing has to be selected first.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
BOOL DrawFocusRect(HDC dc, const RECT* rect);  // dotted, XOR: drawing twice removes it
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
// A colour uses the low 24 bits and white is 0x00FFFFFF, so this value cannot be mistaken for a
// pixel's colour.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// ---- Bitmaps and blits -------------------------------------------------------------------
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// In the truth tables the pattern is 0xF0, the source 0xCC and the destination 0xAA. Combining
// those bytes gives the code: source OR destination is 0xCC | 0xAA = 0xEE.
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
// Source AND NOT destination: 0xCC & 0x55 = 0x44.
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
// Pattern AND source: 0xF0 & 0xCC = 0xC0.
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
// Pattern OR NOT source OR destination: 0xF0 | 0x33 | 0xAA = 0xFB.
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
// Any ternary raster operation is accepted: bits 16 to 23 are the operation's truth table.
BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                DWORD rop);
// Has no source DC, so use operations whose table does not depend on the source, such as PATCOPY,
// PATINVERT, DSTINVERT, BLACKNESS and WHITENESS.
BOOL PatBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop);
inline constexpr int BLACKONWHITE = 1;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
// Set it on the destination DC before StretchBlt.
int SetStretchBltMode(HDC dc, int mode);

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // The distance in bytes between rows, padding included, so step through rows by this and not by
  // a value worked out from the width.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  // In a bottom-up image of 4 by 3 pixels at 32 bits a row takes 16 bytes, and the top row starts
  // at byte 2 * 16 = 32.
  LONG biHeight;  // positive: bottom-up rows; negative: top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
// Blue comes first in memory, while a COLORREF has red in its low byte. The two cannot be copied
// into each other without swapping red and blue.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Declared with one entry but stands for a colour table of varying length; a longer table needs
  // a larger allocation than sizeof(BITMAPINFO).
  RGBQUAD bmiColors[1];
};
inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// To draw on it, select it into a memory DC, where it takes the place of the 1x1 bitmap.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 32 bits per pixel only; *bits receives the pixel memory (BGRA bytes, as the DIB says).
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);

// ---- 3-D edges and frame controls: the Windows 95 look ---------------------------------
inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
inline constexpr UINT BDR_OUTER = 0x0003;
inline constexpr UINT BDR_INNER = 0x000C;
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
// Mixing a sunken outer with a raised inner edge gives a groove; EDGE_BUMP is the reverse and
// gives a ridge.
inline constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr UINT BF_LEFT = 0x0001;
inline constexpr UINT BF_TOP = 0x0002;
inline constexpr UINT BF_RIGHT = 0x0004;
inline constexpr UINT BF_BOTTOM = 0x0008;
inline constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
inline constexpr UINT BF_TOPRIGHT = BF_TOP | BF_RIGHT;
inline constexpr UINT BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
inline constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
inline constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr UINT BF_DIAGONAL = 0x0010;
inline constexpr UINT BF_MIDDLE = 0x0800;
inline constexpr UINT BF_SOFT = 0x1000;
// Makes DrawEdge shrink the caller's rectangle to the area inside the edge, which is why it takes
// a writable rectangle.
inline constexpr UINT BF_ADJUST = 0x2000;
inline constexpr UINT BF_FLAT = 0x4000;
inline constexpr UINT BF_MONO = 0x8000;
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);

inline constexpr UINT DFC_CAPTION = 1;
inline constexpr UINT DFC_MENU = 2;
inline constexpr UINT DFC_SCROLL = 3;
inline constexpr UINT DFC_BUTTON = 4;
// The low state bits depend on the DFC_ type: 1 is a minimise button, a down arrow or a radio
// image. The flags from DFCS_INACTIVE upwards do not overlap them.
inline constexpr UINT DFCS_CAPTIONCLOSE = 0x0000;
inline constexpr UINT DFCS_CAPTIONMIN = 0x0001;
inline constexpr UINT DFCS_CAPTIONMAX = 0x0002;
inline constexpr UINT DFCS_CAPTIONRESTORE = 0x0003;
inline constexpr UINT DFCS_CAPTIONHELP = 0x0004;
inline constexpr UINT DFCS_SCROLLUP = 0x0000;
inline constexpr UINT DFCS_SCROLLDOWN = 0x0001;
inline constexpr UINT DFCS_SCROLLLEFT = 0x0002;
inline constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
inline constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;
inline constexpr UINT DFCS_BUTTONCHECK = 0x0000;
inline constexpr UINT DFCS_BUTTONRADIOIMAGE = 0x0001;
inline constexpr UINT DFCS_BUTTONRADIOMASK = 0x0002;
inline constexpr UINT DFCS_BUTTONRADIO = 0x0004;
inline constexpr UINT DFCS_BUTTON3STATE = 0x0008;
inline constexpr UINT DFCS_BUTTONPUSH = 0x0010;
inline constexpr UINT DFCS_INACTIVE = 0x0100;
inline constexpr UINT DFCS_PUSHED = 0x0200;
inline constexpr UINT DFCS_CHECKED = 0x0400;
inline constexpr UINT DFCS_FLAT = 0x4000;
inline constexpr UINT DFCS_MONO = 0x8000;
BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);

// Text or a bitmap drawn normally or disabled (engraved: white offset by one, then grey).
inline constexpr UINT DST_TEXT = 0x0001;
inline constexpr UINT DST_PREFIXTEXT = 0x0002;
inline constexpr UINT DST_BITMAP = 0x0004;
inline constexpr UINT DSS_NORMAL = 0x0000;
inline constexpr UINT DSS_DISABLED = 0x0020;
// `data` is a text pointer or a bitmap handle, as the DST_ flag says. One DST_ and one DSS_ value
// are combined: disabled text is 0x21.
BOOL DrawStateA(HDC dc, HBRUSH brush, void* unused, LPARAM data, WPARAM dataLength, int x, int y,
                int cx, int cy, UINT flags);

// ---- Rectangles --------------------------------------------------------------------------
// Right and bottom are exclusive; a rectangle is empty when it has no width or no height.
inline BOOL SetRect(LPRECT r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}
// Going through SetRect also gives it the null check.
inline BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
inline BOOL CopyRect(LPRECT dest, const RECT* src) {
  if (!dest || !src) return FALSE;
  *dest = *src;
  return TRUE;
}
// Null counts as empty, and so does a reversed rectangle such as {10, 0, 5, 8}.
inline BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
// Compares coordinates, not areas: {0, 0, 0, 0} and {5, 5, 5, 5} are both empty yet not equal. Two
// null pointers are not equal either.
inline BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
inline BOOL OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  *r = RECT{r->left + dx, r->top + dy, r->right + dx, r->bottom + dy};
  return TRUE;
}
// Moves both sides, so the width changes by 2 * dx. {10, 10, 20, 20} by 2 becomes {8, 8, 22, 22};
// by -6 it becomes {16, 16, 14, 14}, which IsRectEmpty treats as empty.
inline BOOL InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  *r = RECT{r->left - dx, r->top - dy, r->right + dx, r->bottom + dy};
  return TRUE;
}
// Left and top belong to the rectangle, right and bottom do not, so a point on the border between
// two adjoining rectangles lies in just one of them.
inline BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
// False, with an empty result, when the two do not overlap.
inline BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b) {
  // On a null argument the output is left as it was, unlike the no-overlap case below, which
  // clears it.
  if (!out || !a || !b) return FALSE;
  // Built in a local, so `out` may be `a` or `b`. {0, 0, 10, 10} and {5, 5, 20, 20} give {5, 5,
  // 10, 10}.
  RECT r{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
         a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom};
  // Rectangles that lie apart give a reversed result, and those that only touch give zero width or
  // height; both count as no overlap.
  if (IsRectEmpty(&r)) {
    SetRectEmpty(out);
    return FALSE;
  }
  *out = r;
  return TRUE;
}
// Gives the smallest rectangle around both, including any gap between them. `out` may be one of
// the inputs.
inline BOOL UnionRect(LPRECT out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  if (IsRectEmpty(a) && IsRectEmpty(b)) {
    SetRectEmpty(out);
    return FALSE;
  }
  // An empty rectangle must not take part: {0, 0, 0, 0} with {50, 50, 60, 60} would otherwise
  // stretch the result to {0, 0, 60, 60}.
  if (IsRectEmpty(a)) return CopyRect(out, b);
  if (IsRectEmpty(b)) return CopyRect(out, a);
  *out = RECT{a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
              a->right > b->right ? a->right : b->right, a->bottom > b->bottom ? a->bottom : b->bottom};
  return TRUE;
}
