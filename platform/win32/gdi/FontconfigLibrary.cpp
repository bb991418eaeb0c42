/*
 * Loads fontconfig at run time and fills a table of pointers to its functions, through which font
 * matching and the answer store call it. Loading succeeds only if each function asked for is
 * found, so holders of the table call its members unchecked.
 */
#include "win32/gdi/FontconfigLibrary.h"

#include "base/OnDemandLibrary.h"

namespace w9x::win32::gdi {
namespace {

// The chain stops at the first missing name. A function added to FontconfigLibrary needs its own
// Take here.
bool Load(FontconfigLibrary& fc) {
  static rtl::OnDemandLibrary library(W9X_FONTCONFIG_SONAME, "fonts");
  // CurrentStamps stamps this path, so replacing the library drops the stored answers.
  fc.file = library.File();
  return library.Take("FcInit", fc.Init) && library.Take("FcFini", fc.Fini) &&
         library.Take("FcPatternCreate", fc.PatternCreate) && library.Take("FcPatternDestroy", fc.PatternDestroy) &&
         library.Take("FcPatternAddString", fc.PatternAddString) &&
         library.Take("FcPatternAddInteger", fc.PatternAddInteger) &&
         library.Take("FcPatternAddBool", fc.PatternAddBool) &&
         library.Take("FcPatternGetString", fc.PatternGetString) &&
         library.Take("FcPatternGetInteger", fc.PatternGetInteger) &&
         library.Take("FcConfigSubstitute", fc.ConfigSubstitute) &&
         library.Take("FcDefaultSubstitute", fc.DefaultSubstitute) && library.Take("FcFontMatch", fc.FontMatch) &&
         library.Take("FcWeightFromOpenType", fc.WeightFromOpenType) &&
         library.Take("FcWeightToOpenType", fc.WeightToOpenType) &&
         library.Take("FcConfigGetConfigFiles", fc.ConfigGetConfigFiles) &&
         library.Take("FcConfigGetConfigDirs", fc.ConfigGetConfigDirs) &&
         library.Take("FcConfigGetFontDirs", fc.ConfigGetFontDirs) &&
         library.Take("FcStrListNext", fc.StrListNext) && library.Take("FcStrListDone", fc.StrListDone);
}

}  // namespace

const FontconfigLibrary* Fontconfig() { return rtl::LoadedOnce<FontconfigLibrary, Load>(); }

}  // namespace w9x::win32::gdi
