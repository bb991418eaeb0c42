/*
 * Tracks open files by device and inode, so different paths to one file match, under one mutex.
 */
#include "rtl/OpenFiles.h"

#include <mutex>
#include <set>
#include <utility>

namespace w9x::rtl {
namespace {
std::mutex g_mutex;
std::multiset<std::pair<dev_t, ino_t>> g_open;
}  // namespace

void NoteOpened(dev_t dev, ino_t ino) {
  std::lock_guard lock(g_mutex);
  g_open.insert({dev, ino});
}

void NoteClosed(dev_t dev, ino_t ino) {
  std::lock_guard lock(g_mutex);
  const auto it = g_open.find({dev, ino});
  // Erasing by iterator removes one entry; erasing by key would forget other opens.
  if (it != g_open.end()) g_open.erase(it);
}

bool IsOpenHere(dev_t dev, ino_t ino) {
  std::lock_guard lock(g_mutex);
  return g_open.count({dev, ino}) != 0;
}

}  // namespace w9x::rtl
