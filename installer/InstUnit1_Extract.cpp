#include "installer/InstUnit1_Extract.h"

#include <cstring>
#include <optional>
#include <vector>

#include "installer/InstallLog.h"
#include "rtl/DosPath.h"
#include "unrar/Unrar.h"

int FilesDone = 0;

namespace {

constexpr std::size_t kCommentBufferSize = 16384;
const char kArchiveName[] = "data1.rar";

// The host folder or file a DOS path names on a file-system drive; none where the archive
// library could not reach it (an unmapped drive, a raw diskette, an empty field).
std::optional<std::string> HostPath(const std::string& dosPath) {
  if (dosPath.empty()) return std::nullopt;
  const w9x::rtl::ResolvedPath r = w9x::rtl::ResolveDosPath(dosPath);
  if (r.error != 0 || r.drive.kind != w9x::rtl::DriveKind::kFolder) return std::nullopt;
  return r.host.string();
}

bool SameStoredName(const RARHeaderData& header, const std::string& fileName) {
  const std::size_t length = strnlen(header.FileName, sizeof header.FileName);
  return length == fileName.size() && std::memcmp(header.FileName, fileName.data(), length) == 0;
}

// Scans every header of the open archive, unpacking each file of the wanted name; true
// when one was unpacked.
bool UnpackMatches(TExtractView& view, HANDLE archive, const std::optional<std::string>& dest,
                   const std::string& fileName) {
  std::vector<char> destPath;
  if (dest) destPath.assign(dest->c_str(), dest->c_str() + dest->size() + 1);
  bool found = false;
  RARHeaderData header{};
  header.CmtBuf = nullptr;
  while (RARReadHeader(archive, &header) == 0) {
    if (SameStoredName(header, fileName)) {
      // A destination the library can't reach must not become its current folder.
      const int result = dest ? RARProcessFile(archive, RAR_EXTRACT, destPath.data(), nullptr)
                              : RARProcessFile(archive, RAR_SKIP, nullptr, nullptr);
      if (result != 0 || !dest) {
        view.ShowError("Can't extract file!");
      } else {
        found = true;
      }
    } else if (RARProcessFile(archive, RAR_SKIP, nullptr, nullptr) != 0) {
      view.ShowError("Can't skip file!");
    }
  }
  return found;
}

}  // namespace

bool ExtractFromArchive(TExtractView& view, const std::string& SourceDir, const std::string& DestDir,
                        const std::string& FileName) {
  view.ShowFileName(FileName);
  const std::optional<std::string> archivePath = HostPath(SourceDir + kArchiveName);
  HANDLE archive = nullptr;
  if (archivePath) {
    std::vector<char> arcName(archivePath->c_str(), archivePath->c_str() + archivePath->size() + 1);
    std::vector<char> comment(kCommentBufferSize);
    RAROpenArchiveData open{};
    open.ArcName = arcName.data();
    open.OpenMode = RAR_OM_EXTRACT;
    open.CmtBuf = comment.data();
    open.CmtBufSize = kCommentBufferSize;
    archive = RAROpenArchive(&open);
    if (open.OpenResult != 0) archive = nullptr;
  }
  if (archive == nullptr) {
    view.ShowError("Can't open archive!");
    return false;
  }
  const bool found = UnpackMatches(view, archive, HostPath(DestDir), FileName);
  if (!found) view.ShowError("Can't find file in archive!");
  ++FilesDone;
  if (LogEntryCount > 0) view.ShowPosition(FilesDone * 100 / LogEntryCount);
  RARCloseArchive(archive);
  return found;
}
