/*
 * Counts this process's open host files by device and inode, one entry per open, behind one mutex.
 */
#include "rtl/OpenFiles.h"

#include <mutex>
#include <set>
#include <utility>

namespace w9x::rtl {
namespace {
std::mutex gMutex;
std::multiset<std::pair<dev_t, ino_t>> gOpen;
}  // namespace

void NoteOpened(dev_t dev, ino_t ino) {
  std::lock_guard lock(gMutex);
  gOpen.insert({dev, ino});
}

void NoteClosed(dev_t dev, ino_t ino) {
  std::lock_guard lock(gMutex);
  const auto it = gOpen.find({dev, ino});
  // Erasing by iterator drops one entry; erasing by key would forget a file still open elsewhere.
  if (it != gOpen.end()) gOpen.erase(it);
}

bool IsOpenHere(dev_t dev, ino_t ino) {
  std::lock_guard lock(gMutex);
  return gOpen.count({dev, ino}) != 0;
}

}  // namespace w9x::rtl
