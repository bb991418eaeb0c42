/*
 * Drives the archive calls the way a caller does and gives tests a place to put the results.
 * ScanArchive opens an archive, alternates RARReadHeader with one RARProcessFile per header until
 * a header call returns non-zero, then closes the handle and hands back the codes it met. TempDir
 * owns a folder for the length of a test, and FilesBelow lists what an extraction left there.
 * SharedRarFolder finds the optional real archives and answers with an empty path when there are
 * none, which tests take as a reason to skip.
 */
#include "UnrarSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "unrar/Unrar.h"

namespace w9x::unrar::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "unrar-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs the string's own buffer. If it fails,
  // path_ stays empty and the destructor removes nothing.
  char* made = mkdtemp(pattern.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::path();
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

Scan ScanArchive(const std::filesystem::path& archive, const std::string& wanted, int operation,
                 const std::filesystem::path& dest) {
  Scan scan;
  std::string arcName = archive.string();
  std::vector<char> comment(16384);
  RAROpenArchiveData open{};
  open.ArcName = arcName.data();
  open.OpenMode = RAR_OM_EXTRACT;
  open.CmtBuf = comment.data();
  open.CmtBufSize = static_cast<UINT>(comment.size());
  HANDLE h = RAROpenArchive(&open);
  // Taken before the handle is checked, so that a failed open still reports its reason.
  scan.openResult = static_cast<int>(open.OpenResult);
  if (!h) return scan;
  std::string destPath = dest.string();
  RARHeaderData header{};
  while ((scan.endCode = RARReadHeader(h, &header)) == 0) {
    scan.names.emplace_back(header.FileName);
    bool match = wanted.empty() || wanted == header.FileName;
    // One result is added per header, matching or skipped, so results[i] belongs to names[i]. An
    // empty destination is passed on as null.
    scan.results.push_back(match ? RARProcessFile(h, operation, destPath.empty() ? nullptr
                                                                                  : destPath.data(),
                                                  nullptr)
                                 : RARProcessFile(h, RAR_SKIP, nullptr, nullptr));
  }
  RARCloseArchive(h);
  return scan;
}

std::vector<std::string> FilesBelow(const std::filesystem::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  // A root that does not exist sets ec and gives an empty list, so tests can check a destination
  // that was never created.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_directory(ec)) out.push_back(std::filesystem::relative(it->path(), root).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::filesystem::path SharedRarFolder() {
  const char* shared = std::getenv("W9X_SHARED");
  if (!shared || !*shared) return {};
  std::filesystem::path folder = std::filesystem::path(shared) / "data" / "rar";
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

}  // namespace w9x::unrar::testing
