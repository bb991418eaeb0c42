#pragma once
// The directory search of the original run-time library: FindFirst/FindNext/FindClose over
// a folder of a folder drive (host files) or the root directory of a raw FAT12 diskette.
//
// An entry is found when its name matches the pattern (see Wildcard.h) and it has none of
// the attributes hidden, system, volume label and directory that the mask leaves out; plain
// files, read-only and archive ones, are found under any mask. Volume labels are never
// found: they are not files. Subfolders of a folder drive start with "." and "..".
//
// Host entries: a folder is faDirectory, a file faArchive; a name starting with a dot is
// faHidden; a file the user may not write (or with no write permission bit) is faReadOnly.
// Host names with no Windows-1252 form, or with characters a DOS name cannot hold, are not
// shown, since no DOS path could name them.

#include <cstdint>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <string_view>
#include <filesystem>

inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faSysFile = 0x04;
inline constexpr int faVolumeID = 0x08;
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;
inline constexpr int faAnyFile = 0x3F;

namespace w9x::rtl {
struct SearchState;

// The attribute bits of a host file, by its name and status.
int HostAttributes(const std::filesystem::path& host, std::string_view name, const struct stat& st);
// A host file's modification time as a DOS date (high word) and time (low word).
std::uint32_t DosFileTime(std::int64_t unixSeconds);
}  // namespace w9x::rtl

struct TSearchRec {
  int Time = 0;            // DOS date in the high word, DOS time in the low word
  std::int64_t Size = 0;
  int Attr = 0;
  std::string Name;        // the name alone, Windows-1252
  int ExcludeAttr = 0;
  std::shared_ptr<w9x::rtl::SearchState> FindHandle;
};

// 0 and the first entry in `f`; or 2 when no name matches, 18 when names match but the
// mask leaves them all out, 3 for a folder that does not exist or an unmapped drive, 21 for
// a diskette drive that is empty or cannot be read, 123 for an invalid pattern. On a raw
// diskette one of whose root sectors cannot be read, the entries of the others are found,
// and 21 stands where 2 or 18 would.
int FindFirst(const std::string& path, int attr, TSearchRec& f);
// 0 and the next entry, or 18 when there are no more (21 past the last entry of a diskette
// root that could not be read whole).
int FindNext(TSearchRec& f);
void FindClose(TSearchRec& f);
