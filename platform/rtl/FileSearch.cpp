#include "rtl/FileSearch.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <system_error>
#include <vector>

#include "base/Cp1252.h"
#include "rtl/DosPath.h"
#include "rtl/FatRoot.h"
#include "rtl/IoResult.h"
#include "rtl/Wildcard.h"

namespace fs = std::filesystem;

namespace w9x::rtl {

struct SearchState {
  std::vector<TSearchRec> entries;  // those that passed the mask, in order
  std::size_t next = 0;
  int endResult = kIoNoMoreFiles;  // what FindNext answers past the last entry
};

namespace {

// Host names may contain characters that DOS reserves for separators, drives and wildcards. A file
// so named could not be opened by the name reported, so the listing leaves it out.
bool DosNameable(std::string_view name) {
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

TSearchRec Record(std::string name, int attr, std::int64_t size, std::uint32_t time) {
  TSearchRec r;
  r.Name = std::move(name);
  r.Attr = attr;
  r.Size = size;
  r.Time = static_cast<int>(time);
  return r;
}

// Every entry of a host folder whose name matches, "." and ".." first where DOS has them.
int ListHostFolder(const ResolvedPath& folder, std::string_view pattern, std::vector<TSearchRec>& out) {
  struct stat st {};
  if (::stat(folder.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kIoPathNotFound;
  if (!folder.IsRoot()) {
    const fs::path parentHost = folder.host.parent_path();
    struct stat up {};
    // When the parent cannot be examined, ".." takes the folder's own time rather than failing the
    // search.
    if (::stat(parentHost.c_str(), &up) != 0) up = st;
    if (MatchesWildcard(pattern, ".")) out.push_back(Record(".", faDirectory, 0, DosFileTime(st.st_mtime)));
    if (MatchesWildcard(pattern, "..")) out.push_back(Record("..", faDirectory, 0, DosFileTime(up.st_mtime)));
  }
  DIR* dir = ::opendir(folder.host.c_str());
  if (!dir) return ErrnoToIoResult(errno, false);
  // Collected apart from `out`, so that the sort below cannot move "." and ".." from the front.
  std::vector<TSearchRec> found;
  while (const dirent* e = ::readdir(dir)) {
    const std::string hostName = e->d_name;
    if (hostName == "." || hostName == "..") continue;
    auto name = Utf8ToCp1252(hostName);
    if (!name || !DosNameable(*name) || !MatchesWildcard(pattern, *name)) continue;
    const fs::path host = folder.host / hostName;
    struct stat es {};
    if (::stat(host.c_str(), &es) != 0) continue;  // a dangling link names nothing
    found.push_back(Record(*name, HostAttributes(host, *name, es), S_ISDIR(es.st_mode) ? 0 : es.st_size,
                           DosFileTime(es.st_mtime)));
  }
  ::closedir(dir);
  // readdir promises no order, so sorting makes the results repeatable. The comparison is by byte
  // value: "B" comes before "a".
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  out.insert(out.end(), found.begin(), found.end());
  return kIoOk;
}

// A root sector that could not be read makes the search end with 21 where it would have
// said "nothing (more) found": what that sector holds is unknown.
int ListDisketteRoot(const ResolvedPath& folder, std::string_view pattern, std::vector<TSearchRec>& out,
                     bool& unreadable) {
  if (!folder.IsRoot()) return kIoPathNotFound;  // only the root of a raw diskette is served
  const FatRootResult root = ReadFatRoot(BiosDriveOf(folder.drive.letter));
  if (root.error) return root.error;
  unreadable = root.unreadable;
  for (const auto& e : root.entries)
    if (MatchesWildcard(pattern, e.name)) out.push_back(Record(e.name, e.attr, e.size, e.time));
  return kIoOk;
}

}  // namespace

int HostAttributes(const fs::path& host, std::string_view name, const struct stat& st) {
  int attr = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
  // The host has no hidden attribute, so its convention of a leading dot stands in for it.
  if (!name.empty() && name.front() == '.' && name != "." && name != "..") attr |= faHidden;
  // Write permission as the user has it; the permission bits too, since root may write
  // anything and would otherwise never see a read-only file.
  if (!S_ISDIR(st.st_mode) && ((st.st_mode & 0222) == 0 || ::access(host.c_str(), W_OK) != 0)) attr |= faReadOnly;
  return attr;
}

// Packs local time into the DOS form, date in the high word and time in the low word, with seconds
// in steps of two. 2000-01-02 03:04:06 gives the date 20<<9 | 1<<5 | 2 = 2822h and the time 3<<11
// | 4<<5 | 3 = 1883h.
std::uint32_t DosFileTime(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm {};
  if (!::localtime_r(&t, &tm) || tm.tm_year < 80) return (1u << 5 | 1u) << 16;  // 1980-01-01, as DOS floors it
  // The year has seven bits, so anything after 2107 is held at 127 instead of spilling out of the
  // field.
  const auto year = static_cast<std::uint32_t>(std::min(tm.tm_year - 80, 127));
  const std::uint32_t date = year << 9 | static_cast<std::uint32_t>(tm.tm_mon + 1) << 5 | static_cast<std::uint32_t>(tm.tm_mday);
  const std::uint32_t time = static_cast<std::uint32_t>(tm.tm_hour) << 11 | static_cast<std::uint32_t>(tm.tm_min) << 5 |
                             static_cast<std::uint32_t>(tm.tm_sec / 2);
  return date << 16 | time;
}

}  // namespace w9x::rtl

int FindFirst(const std::string& path, int attr, TSearchRec& f) {
  using namespace w9x::rtl;
  FindClose(f);
  f.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
  const auto cut = path.find_last_of("\\/");
  std::string folderText, pattern;
  if (cut != std::string::npos) {
    folderText = path.substr(0, cut + 1);
    pattern = path.substr(cut + 1);
  } else if (path.size() >= 2 && path[1] == ':') {
    folderText = path.substr(0, 2);
    pattern = path.substr(2);
  } else {
    folderText = ".";
    pattern = path;
  }
  if (pattern.empty()) return kIoFileNotFound;
  if (pattern.find_first_of(":\"<>|") != std::string::npos) return kIoInvalidName;
  const ResolvedPath folder = ResolveDosPath(folderText);
  if (folder.error) return folder.error;
  std::vector<TSearchRec> named;
  int error = kIoOk;
  bool unreadable = false;
  switch (folder.drive.kind) {
    case DriveKind::kFolder: error = ListHostFolder(folder, pattern, named); break;
    case DriveKind::kDiskette: error = ListDisketteRoot(folder, pattern, named, unreadable); break;
    case DriveKind::kEmptyDiskette: error = kIoNotReady; break;
    case DriveKind::kNone: error = kIoPathNotFound; break;
  }
  if (error) return error;
  if (named.empty()) return unreadable ? kIoNotReady : kIoFileNotFound;
  auto state = std::make_shared<SearchState>();
  if (unreadable) state->endResult = kIoNotReady;
  for (auto& e : named)
    if ((e.Attr & f.ExcludeAttr) == 0) state->entries.push_back(std::move(e));
  if (state->entries.empty()) return state->endResult;
  f.FindHandle = std::move(state);
  return FindNext(f);
}

int FindNext(TSearchRec& f) {
  auto& state = f.FindHandle;
  if (!state) return w9x::rtl::kIoNoMoreFiles;
  if (state->next >= state->entries.size()) return state->endResult;
  const TSearchRec& e = state->entries[state->next++];
  f.Name = e.Name;
  f.Attr = e.Attr;
  f.Size = e.Size;
  f.Time = e.Time;
  return 0;
}

void FindClose(TSearchRec& f) { f.FindHandle.reset(); }
