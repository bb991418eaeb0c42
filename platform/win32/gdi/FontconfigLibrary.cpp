#include "win32/gdi/FontconfigLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <mutex>

namespace w9x::win32::gdi {
namespace {

template <class F>
bool Take(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

bool Load(FontconfigLibrary& fc) {
  void* library = dlopen(W9X_FONTCONFIG_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "fonts: cannot load %s: %s\n", W9X_FONTCONFIG_SONAME, dlerror());
    return false;
  }
  bool ok = Take(library, "FcInit", fc.Init) && Take(library, "FcFini", fc.Fini) &&
            Take(library, "FcPatternCreate", fc.PatternCreate) &&
            Take(library, "FcPatternDestroy", fc.PatternDestroy) &&
            Take(library, "FcPatternAddString", fc.PatternAddString) &&
            Take(library, "FcPatternAddInteger", fc.PatternAddInteger) &&
            Take(library, "FcPatternAddBool", fc.PatternAddBool) &&
            Take(library, "FcPatternGetString", fc.PatternGetString) &&
            Take(library, "FcPatternGetInteger", fc.PatternGetInteger) &&
            Take(library, "FcConfigSubstitute", fc.ConfigSubstitute) &&
            Take(library, "FcDefaultSubstitute", fc.DefaultSubstitute) &&
            Take(library, "FcFontMatch", fc.FontMatch) &&
            Take(library, "FcWeightFromOpenType", fc.WeightFromOpenType) &&
            Take(library, "FcWeightToOpenType", fc.WeightToOpenType) &&
            Take(library, "FcConfigGetConfigFiles", fc.ConfigGetConfigFiles) &&
            Take(library, "FcConfigGetConfigDirs", fc.ConfigGetConfigDirs) &&
            Take(library, "FcConfigGetFontDirs", fc.ConfigGetFontDirs) &&
            Take(library, "FcStrListNext", fc.StrListNext) && Take(library, "FcStrListDone", fc.StrListDone);
  if (!ok) {
    std::fprintf(stderr, "fonts: %s lacks a function: %s\n", W9X_FONTCONFIG_SONAME, dlerror());
    return false;
  }
  link_map* map = nullptr;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) fc.file = map->l_name;
  return true;
}

}  // namespace

const FontconfigLibrary* Fontconfig() {
  static FontconfigLibrary library{};
  static bool loaded = false;
  static std::once_flag once;
  std::call_once(once, [] { loaded = Load(library); });
  return loaded ? &library : nullptr;
}

}  // namespace w9x::win32::gdi
