#include "unrar/DecodingLibraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace w9x::unrar {
namespace {

template <class F>
bool Take(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

void* Open(const char* soname) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) std::fprintf(stderr, "unrar: cannot load %s: %s\n", soname, dlerror());
  return library;
}

bool Load(DecodingLibraries& l) {
  void* la = Open(W9X_LIBARCHIVE_SONAME);
  void* unarr = Open(W9X_LIBUNARR_SONAME);
  if (!la || !unarr) return false;
  bool ok = Take(la, "archive_read_new", l.archive_read_new) &&
            Take(la, "archive_read_support_format_rar5", l.archive_read_support_format_rar5) &&
            Take(la, "archive_read_open_filename", l.archive_read_open_filename) &&
            Take(la, "archive_read_next_header", l.archive_read_next_header) &&
            Take(la, "archive_read_data", l.archive_read_data) &&
            Take(la, "archive_entry_size", l.archive_entry_size) &&
            Take(la, "archive_entry_size_is_set", l.archive_entry_size_is_set) &&
            Take(unarr, "ar_open_file", l.ar_open_file) &&
            Take(unarr, "ar_open_rar_archive", l.ar_open_rar_archive) &&
            Take(unarr, "ar_parse_entry", l.ar_parse_entry) &&
            Take(unarr, "ar_parse_entry_at", l.ar_parse_entry_at) &&
            Take(unarr, "ar_entry_get_offset", l.ar_entry_get_offset) &&
            Take(unarr, "ar_entry_get_size", l.ar_entry_get_size) &&
            Take(unarr, "ar_entry_uncompress", l.ar_entry_uncompress);
  if (!ok) std::fprintf(stderr, "unrar: a decoding library lacks a function: %s\n", dlerror());
  return ok;
}

}  // namespace

const DecodingLibraries* LoadDecodingLibraries() {
  static DecodingLibraries libraries{};
  static bool loaded = false;
  static std::once_flag once;
  std::call_once(once, [] { loaded = Load(libraries); });
  return loaded ? &libraries : nullptr;
}

}  // namespace w9x::unrar
