#pragma once
// fontconfig, loaded when a font is first asked of it rather than with the program: with the
// answers kept between runs (FontAnswers.h), a program on a real display usually starts
// without asking it anything, and then need not map and relocate it either. Only its header
// is used at build time; the library is loaded under the name the linker would record.

#include <fontconfig/fontconfig.h>

#include <string>

namespace w9x::win32::gdi {

struct FontconfigLibrary {
  decltype(&FcInit) Init;
  decltype(&FcFini) Fini;
  decltype(&FcPatternCreate) PatternCreate;
  decltype(&FcPatternDestroy) PatternDestroy;
  decltype(&FcPatternAddString) PatternAddString;
  decltype(&FcPatternAddInteger) PatternAddInteger;
  decltype(&FcPatternAddBool) PatternAddBool;
  decltype(&FcPatternGetString) PatternGetString;
  decltype(&FcPatternGetInteger) PatternGetInteger;
  decltype(&FcConfigSubstitute) ConfigSubstitute;
  decltype(&FcDefaultSubstitute) DefaultSubstitute;
  decltype(&FcFontMatch) FontMatch;
  decltype(&FcWeightFromOpenType) WeightFromOpenType;
  decltype(&FcWeightToOpenType) WeightToOpenType;
  decltype(&FcConfigGetConfigFiles) ConfigGetConfigFiles;
  decltype(&FcConfigGetConfigDirs) ConfigGetConfigDirs;
  decltype(&FcConfigGetFontDirs) ConfigGetFontDirs;
  decltype(&FcStrListNext) StrListNext;
  decltype(&FcStrListDone) StrListDone;
  std::string file;  // the library's own file, which the kept answers also rest on
};

// Loaded on the first call; null (with a line on standard error) when it cannot be.
const FontconfigLibrary* Fontconfig();

}  // namespace w9x::win32::gdi
