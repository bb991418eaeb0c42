/*
 * Fills one table of function pointers from the libarchive and unarr shared libraries, so that
 * callers reach both through DecodingLibraries rather than by direct calls.
 */
#include "unrar/DecodingLibraries.h"

#include "base/OnDemandLibrary.h"

namespace w9x::unrar {
namespace {

bool Load(DecodingLibraries& l) {
  // Static, so both library objects outlive this call, as the pointers taken from them are used
  // after it.
  static rtl::OnDemandLibrary la(W9X_LIBARCHIVE_SONAME, "unrar");
  static rtl::OnDemandLibrary unarr(W9X_LIBUNARR_SONAME, "unrar");
  if (!la.Loaded() || !unarr.Loaded()) return false;
  // The chain stops at the first symbol that is not found, so on false the table may be partly
  // filled. A pointer added to DecodingLibraries needs its own Take here.
  return la.Take("archive_read_new", l.archive_read_new) &&
         la.Take("archive_read_support_format_rar5", l.archive_read_support_format_rar5) &&
         la.Take("archive_read_open_filename", l.archive_read_open_filename) &&
         la.Take("archive_read_next_header", l.archive_read_next_header) &&
         la.Take("archive_read_data", l.archive_read_data) && la.Take("archive_entry_size", l.archive_entry_size) &&
         la.Take("archive_entry_size_is_set", l.archive_entry_size_is_set) &&
         unarr.Take("ar_open_file", l.ar_open_file) && unarr.Take("ar_open_rar_archive", l.ar_open_rar_archive) &&
         unarr.Take("ar_parse_entry", l.ar_parse_entry) && unarr.Take("ar_parse_entry_at", l.ar_parse_entry_at) &&
         unarr.Take("ar_entry_get_offset", l.ar_entry_get_offset) &&
         unarr.Take("ar_entry_get_size", l.ar_entry_get_size) &&
         unarr.Take("ar_entry_uncompress", l.ar_entry_uncompress);
}

}  // namespace

const DecodingLibraries* LoadDecodingLibraries() { return rtl::LoadedOnce<DecodingLibraries, Load>(); }

}  // namespace w9x::unrar
