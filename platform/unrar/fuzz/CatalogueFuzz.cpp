// Archive headers and stored names come from whatever archive the user points the installer at.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "unrar/Catalogue.h"
#include "unrar/Names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace w9x::unrar;
  static int fd = memfd_create("archive", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  Catalogue catalogue;
  ReadCatalogue(fd, size, catalogue);
  std::vector<std::string> components;
  for (const Entry& e : catalogue.entries) SplitSafeName(e.name, components);
  // The same bytes as a name field with the packed UTF-16 part.
  std::string_view field(reinterpret_cast<const char*>(data), size);
  SplitSafeName(Rar4NameToUtf8(field, true, kHostWin32), components);
  return 0;
}
