// Whatever archive the user points the installer at goes through the library's four calls:
// opened, every header read, every file tested and extracted, with the cache off and on
// (the second open of a kept solid archive gives its files from memory). A helper process
// that breaks down costs a file its result, never this process; nothing may be written
// outside the destination folder.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "testing/FuzzTempFolder.h"
#include "unrar/Decoder.h"
#include "unrar/Unrar.h"
#include "unrar/UnrarCache.h"

namespace fs = std::filesystem;

namespace {

w9x::testing::FuzzTempFolder folder("unrar-archive-fuzz");

void Pass(const fs::path& archive, int operation, const fs::path& dest) {
  std::string name = archive.string();
  RAROpenArchiveData open{};
  open.ArcName = name.data();
  open.OpenMode = RAR_OM_EXTRACT;
  HANDLE h = RAROpenArchive(&open);
  if (!h) {
    if (open.OpenResult == 0) std::abort();  // no handle must say why
    return;
  }
  std::string destPath = dest.string();
  RARHeaderData header{};
  while (RARReadHeader(h, &header) == 0) {
    if (::strnlen(header.FileName, sizeof header.FileName) == sizeof header.FileName) std::abort();
    RARProcessFile(h, operation, destPath.data(), nullptr);
  }
  // Past the end the calls answer, they do not act.
  if (RARProcessFile(h, operation, destPath.data(), nullptr) == 0) std::abort();
  RARCloseArchive(h);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A helper that stalls is given up well before the fuzzer's own time-out.
  w9x::unrar::SetDecodeSilenceLimit(5000);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path archive = folder.Path() / "data1.rar";
  const fs::path dest = folder.Path() / "out";
  int fd = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  ::close(fd);
  // A rewritten file can keep its size and, within a clock tick, its time: the cache would
  // take it for the last input.
  w9x::unrar::ClearCache();

  w9x::unrar::SetCacheBudget(0);
  Pass(archive, RAR_TEST, dest);
  w9x::unrar::SetCacheBudget(64u * 1024 * 1024);
  Pass(archive, RAR_EXTRACT, dest);
  Pass(archive, RAR_TEST, dest);

  for (const fs::directory_entry& e : fs::directory_iterator(folder.Path()))
    if (e.path() != archive && e.path() != dest) std::abort();  // written outside the destination
  std::error_code ec;
  fs::remove_all(dest, ec);
  return 0;
}
