#pragma once
// The decoding libraries, loaded when the first helper is about to start rather than with
// the program: a program that opens no compressed archive (the installer until its first
// file, every archive of stored files) never loads them, and its start does not pay for
// them and what they pull in (libxml2, ICU, nettle: some 6 ms and 1.3 MB of the installer).
// Loaded in the calling process, so that every helper forked after inherits them.

#include <archive.h>
#include <archive_entry.h>
#include <unarr.h>

namespace w9x::unrar {

struct DecodingLibraries {
  // libarchive, its RAR5 reader
  archive* (*archive_read_new)();
  int (*archive_read_support_format_rar5)(archive*);
  int (*archive_read_open_filename)(archive*, const char*, size_t);
  int (*archive_read_next_header)(archive*, archive_entry**);
  la_ssize_t (*archive_read_data)(archive*, void*, size_t);
  la_int64_t (*archive_entry_size)(archive_entry*);
  int (*archive_entry_size_is_set)(archive_entry*);
  // unarr, its RAR reader
  ar_stream* (*ar_open_file)(const char*);
  ar_archive* (*ar_open_rar_archive)(ar_stream*);
  bool (*ar_parse_entry)(ar_archive*);
  bool (*ar_parse_entry_at)(ar_archive*, off64_t);
  off64_t (*ar_entry_get_offset)(ar_archive*);
  size_t (*ar_entry_get_size)(ar_archive*);
  bool (*ar_entry_uncompress)(ar_archive*, void*, size_t);
};

// Loads both libraries once; null (and a line on standard error) when one is missing.
const DecodingLibraries* LoadDecodingLibraries();

}  // namespace w9x::unrar
