#pragma once
// Font files as FreeType reads them: through reads of the bytes it asks for instead of a
// mapping of the whole file. A face's look-ups jump about its file (tables, then one glyph
// here and one there); mapped, every page touched brings the kernel's 64 KB around it into
// the process, a few hundred kilobytes per face that nothing reads. Read, a face costs the
// tables FreeType keeps, the glyphs it loads and four blocks of 4 KB through which its small
// reads go.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace w9x::win32::gdi {

// Opens face `index` of `file`; the caller hands it to FT_Done_Face, which closes the file.
FT_Error OpenFontFace(FT_Library library, const std::string& file, int index, FT_Face* face);

}  // namespace w9x::win32::gdi
