#pragma once
// FreeType and what it brings (PNG, zlib, Brotli), loaded when the first font is opened
// rather than with the program: a program that starts on a real display opens its fonts
// while the display starts beside it (StartDisplay), and then does not pay for mapping and
// relocating them before it can start the display.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace w9x::win32::gdi {

struct FreeTypeLibrary {
  decltype(&FT_Init_FreeType) Init_FreeType;
  decltype(&FT_New_Face) New_Face;
  decltype(&FT_Open_Face) Open_Face;
  decltype(&FT_Done_Face) Done_Face;
  decltype(&FT_Set_Pixel_Sizes) Set_Pixel_Sizes;
  decltype(&FT_Get_Sfnt_Table) Get_Sfnt_Table;
  decltype(&FT_Get_Char_Index) Get_Char_Index;
  decltype(&FT_Load_Glyph) Load_Glyph;
  decltype(&FT_Render_Glyph) Render_Glyph;
  decltype(&FT_GlyphSlot_Embolden) GlyphSlot_Embolden;
  decltype(&FT_GlyphSlot_Oblique) GlyphSlot_Oblique;
};

// Loaded on the first call; null (with a line on standard error) when it cannot be.
const FreeTypeLibrary* FreeType();

}  // namespace w9x::win32::gdi
