#pragma once
// The cache behind UnrarCache.h.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "unrar/Catalogue.h"

namespace w9x::unrar {

struct ArchiveKey {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  std::int64_t mtimeNs = 0;
  bool operator==(const ArchiveKey&) const = default;
};

// What is known of one unchanged archive. Shared by the handles open on it; a handle keeps
// it alive even after the cache has let it go.
struct Knowledge {
  ArchiveKey key;
  std::shared_ptr<const Catalogue> catalogue;
  bool keepData = false;  // decoded bytes of the entries are kept (room reserved for all)
  bool filled = false;    // the one pass that fills data has been made
  std::vector<std::shared_ptr<const std::string>> data;
  std::vector<int> failure;  // the error an entry's decoding gave in that pass, else 0
};

// The most bytes that entry e of an archive of archiveSize bytes can decode to, as far as
// its header can be trusted: the declared size, or less where the method says it must be;
// the largest value when nothing bounds it.
std::uint64_t DecodedSizeBound(const Entry& e, std::uint64_t archiveSize);

// What the cache holds for this key, or null.
std::shared_ptr<Knowledge> FindKnowledge(const ArchiveKey& key);
// Knowledge for a freshly read catalogue, kept when the budget allows; for a solid archive
// whose decoded files fit as well, keepData is set.
std::shared_ptr<Knowledge> RememberCatalogue(const ArchiveKey& key,
                                             std::shared_ptr<const Catalogue> catalogue);

}  // namespace w9x::unrar
