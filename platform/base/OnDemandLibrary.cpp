/*
 * Loads a shared library in the constructor and looks up its functions by name, printing at most
 * one message per object, as both steps share reported_.
 */
#include "base/OnDemandLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>

namespace w9x::rtl {

OnDemandLibrary::OnDemandLibrary(const char* soname, const char* user) : soname_(soname), user_(user) {
  // RTLD_NOW makes unresolved functions fail here rather than at a later call.
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    std::fprintf(stderr, "%s: cannot load %s: %s\n", user, soname, dlerror());
    reported_ = true;
    return;
  }
  link_map* map = nullptr;
  if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) file_ = map->l_name;
}

void* OnDemandLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (!symbol && !reported_) {
    std::fprintf(stderr, "%s: %s lacks %s\n", user_.c_str(), soname_.c_str(), name);
    reported_ = true;
  }
  return symbol;
}

}  // namespace w9x::rtl
