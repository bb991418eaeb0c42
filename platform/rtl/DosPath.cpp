/*
 * Turns DOS paths into a drive, names and a host path, and host paths back into DOS paths.
 * Resolving works on the text and looks at the host only to learn what a drive is; the way back
 * compares the host path with every folder drive's target and cuts off the best match. The current
 * folder code calls both directions and is itself asked for whatever a path leaves out, so a full
 * path must never ask it for anything, or the two would call each other without end.
 */
#include "rtl/DosPath.h"

#include <cctype>
#include <system_error>

#include "base/Cp1252.h"
#include "base/Prefix.h"
#include "rtl/CurrentDir.h"
#include "rtl/IoResult.h"

namespace fs = std::filesystem;

namespace w9x::rtl {
namespace {

// The cast matters for Windows-1252 letters above 0x7F: where char is signed they are negative,
// which toupper does not accept.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool ValidName(std::string_view name) {
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20) return false;
    switch (c) {
      case '<': case '>': case ':': case '"': case '|': case '?': case '*': return false;
      default: break;
    }
  }
  return true;
}

// Whether `path` lies at or below `root` (both absolute and normal); the count of root's
// components when it does.
std::optional<std::size_t> Covers(const fs::path& root, const fs::path& path) {
  auto r = root.begin();
  auto p = path.begin();
  // Whole components are compared, so /home/pk does not cover /home/pkg. The leading "/" counts as
  // one: "/" gives 1 and /home/pkg gives 3.
  std::size_t n = 0;
  for (; r != root.end(); ++r, ++n) {
    if (r->empty()) continue;  // the empty element after a trailing separator
    if (p == path.end() || *p != *r) return std::nullopt;
    ++p;
  }
  return n;
}

fs::path Normal(const fs::path& p) {
  fs::path n = p.lexically_normal();
  // The host root has no relative part and is left alone; /a/b/ becomes /a/b, so that both
  // spellings compare equal.
  if (n.has_relative_path() && !n.has_filename()) n = n.parent_path();  // drop a trailing '/'
  return n;
}

}  // namespace

DriveInfo Drive(char letter) {
  DriveInfo info;
  if (!IsLetter(letter)) return info;
  info.letter = Upper(letter);
  const bool diskette = info.letter == 'A' || info.letter == 'B';
  // Set before the map is read, so A: and B: exist even when unmapped or mapped to something
  // unusable. Any other letter stays kNone in those cases.
  if (diskette) info.kind = DriveKind::kEmptyDiskette;
  const auto target = DriveTarget(info.letter);
  if (!target) return info;
  std::error_code ec;
  const auto st = fs::status(*target, ec);
  if (fs::is_directory(st)) {
    info.kind = DriveKind::kFolder;
  } else if (diskette && (fs::is_regular_file(st) || fs::is_block_file(st))) {
    info.kind = DriveKind::kDiskette;
  } else {
    return info;
  }
  info.target = *target;
  return info;
}

int BiosDriveOf(char letter) {
  const char u = Upper(letter);
  return u == 'A' ? 0 : u == 'B' ? 1 : -1;
}

std::string JoinDosPath(char letter, const std::vector<std::string>& parts) {
  std::string text{Upper(letter), ':'};
  if (parts.empty()) return text + '\\';
  for (const auto& p : parts) text += '\\' + p;
  return text;
}

std::string ResolvedPath::Text() const { return JoinDosPath(drive.letter, parts); }

ResolvedPath ResolveDosPath(std::string_view dosPath) {
  ResolvedPath r;
  std::string s(dosPath);
  for (char& c : s)
    if (c == '/') c = '\\';
  if (s.empty() || s.rfind("\\\\", 0) == 0) {  // no path, or a network path: not served
    r.error = kIoPathNotFound;
    return r;
  }
  std::string_view rest = s;
  char letter;
  if (rest.size() >= 2 && rest[1] == ':' && IsLetter(rest[0])) {
    letter = Upper(rest[0]);
    rest.remove_prefix(2);
  } else {
    // The current folder code is asked only for what the path lacks, the drive here and the folder
    // further down. With C:\PACK current, "..\data" starts from PACK, drops it and ends as
    // C:\data.
    letter = CurrentDrive();
  }
  r.drive = Drive(letter);
  if (r.drive.kind == DriveKind::kNone) {
    r.error = kIoPathNotFound;
    return r;
  }
  if (rest.empty() || rest.front() != '\\') r.parts = DriveCurrentParts(letter);
  while (!rest.empty()) {
    const auto cut = rest.find('\\');
    std::string name(rest.substr(0, cut));
    rest.remove_prefix(cut == std::string_view::npos ? rest.size() : cut + 1);
    // Tested before trailing dots are stripped, which would turn ".." into an empty name and lose
    // the step up.
    if (name == "..") {
      if (!r.parts.empty()) r.parts.pop_back();
      continue;
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    if (name.empty()) continue;  // "", "." and names of dots alone
    if (!ValidName(name)) {
      r.error = kIoInvalidName;
      return r;
    }
    r.parts.push_back(std::move(name));
  }
  if (r.drive.kind == DriveKind::kFolder) {
    r.host = r.drive.target;
    // No name can hold a slash, as slashes became separators above, so each append goes below the
    // target and cannot replace it.
    for (const auto& p : r.parts) r.host /= Cp1252ToUtf8(p);
  }
  return r;
}

namespace {

// The length is in path components, as Covers counts them. The root is kept because it may be
// either form of the target, and DosText must cut off the very one that matched.
struct Cover {
  std::size_t length = 0;
  fs::path root;
};

// How much of `path` (absolute, normal) a folder drive's target covers. The map may name a
// folder through a symbolic link while the host path is canonical (/proc/self/exe, getcwd),
// so both forms of the target are tried.
std::optional<Cover> CoverOf(const DriveInfo& d, const fs::path& path) {
  if (d.kind != DriveKind::kFolder) return std::nullopt;
  std::optional<Cover> best;
  std::error_code ec;
  for (const fs::path& root : {Normal(fs::absolute(d.target, ec)), Normal(fs::weakly_canonical(d.target, ec))}) {
    // A form that could not be worked out comes back empty and is passed over; an empty root would
    // otherwise cover every path.
    if (root.empty()) continue;
    const auto len = Covers(root, path);
    if (len && (!best || *len > best->length)) best = Cover{*len, root};
  }
  return best;
}

std::optional<fs::path> AbsoluteNormal(const fs::path& hostPath) {
  std::error_code ec;
  fs::path path = Normal(fs::absolute(hostPath, ec));
  if (ec) return std::nullopt;
  return path;
}

std::optional<std::string> DosText(char letter, const fs::path& path, const fs::path& root) {
  std::vector<std::string> parts;
  // The drive's own folder yields a single ".", which is skipped, so the result is the bare root
  // such as "C:\". One name that cannot be converted fails the whole path.
  for (const auto& element : path.lexically_relative(root)) {
    const std::string name = element.string();
    if (name.empty() || name == ".") continue;
    auto text = Utf8ToCp1252(name);
    if (!text) return std::nullopt;
    parts.push_back(std::move(*text));
  }
  return JoinDosPath(letter, parts);
}

}  // namespace

std::optional<std::string> HostToDos(const fs::path& hostPath) {
  const auto path = AbsoluteNormal(hostPath);
  if (!path) return std::nullopt;
  char best = 0;
  Cover bestCover;
  for (char letter = 'A'; letter <= 'Y'; ++letter) {
    const auto cover = CoverOf(Drive(letter), *path);
    // Only a longer cover replaces the best one, so the earlier letter wins a tie. With C: at
    // /srv/c and D: at /srv/c/games, the path /srv/c/games/x is covered by 3 and 4 components and
    // becomes D:\x.
    if (cover && (best == 0 || cover->length > bestCover.length)) {
      best = letter;
      bestCover = *cover;
    }
  }
  if (best == 0) {
    const auto cover = CoverOf(Drive('Z'), *path);
    if (!cover) return std::nullopt;
    best = 'Z';
    bestCover = *cover;
  }
  return DosText(best, *path, bestCover.root);
}

std::optional<std::string> HostToDosOnDrive(char letter, const fs::path& hostPath) {
  const auto path = AbsoluteNormal(hostPath);
  if (!path) return std::nullopt;
  const auto cover = CoverOf(Drive(letter), *path);
  if (!cover) return std::nullopt;
  return DosText(Upper(letter), *path, cover->root);
}

}  // namespace w9x::rtl
