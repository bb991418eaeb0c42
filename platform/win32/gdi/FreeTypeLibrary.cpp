/*
 * Fills one table of FreeType function pointers by name from a shared library opened at run time.
 */
#include "win32/gdi/FreeTypeLibrary.h"

#include "base/OnDemandLibrary.h"

namespace w9x::win32::gdi {
namespace {

bool Load(FreeTypeLibrary& ft) {
  static rtl::OnDemandLibrary library(W9X_FREETYPE_SONAME, "fonts");
  // The chain stops at the first name that cannot be taken, so true means that each pointer is
  // set; a member added to FreeTypeLibrary needs its own Take here.
  return library.Take("FT_Init_FreeType", ft.Init_FreeType) && library.Take("FT_New_Face", ft.New_Face) &&
         library.Take("FT_Open_Face", ft.Open_Face) && library.Take("FT_Done_Face", ft.Done_Face) &&
         library.Take("FT_Set_Pixel_Sizes", ft.Set_Pixel_Sizes) &&
         library.Take("FT_Get_Sfnt_Table", ft.Get_Sfnt_Table) &&
         library.Take("FT_Get_Char_Index", ft.Get_Char_Index) && library.Take("FT_Load_Glyph", ft.Load_Glyph) &&
         library.Take("FT_Render_Glyph", ft.Render_Glyph) &&
         library.Take("FT_GlyphSlot_Embolden", ft.GlyphSlot_Embolden) &&
         library.Take("FT_GlyphSlot_Oblique", ft.GlyphSlot_Oblique);
}

}  // namespace

const FreeTypeLibrary* FreeType() { return rtl::LoadedOnce<FreeTypeLibrary, Load>(); }

}  // namespace w9x::win32::gdi
