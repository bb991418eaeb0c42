#pragma once
// What the library keeps between opens of an unchanged archive (same device, inode, size
// and modification time) in this process: its headers, and for a solid archive the decoded
// bytes of its files, so that opening it once per file does not decode it once per file.

#include <cstddef>

namespace w9x::unrar {

// The memory the cache may hold, in bytes (default 64 MiB). A solid archive whose files do
// not fit is decoded afresh on every open; 0 turns the cache off.
void SetCacheBudget(std::size_t bytes);
std::size_t CacheBudget();
// Forgets everything cached.
void ClearCache();

}  // namespace w9x::unrar
