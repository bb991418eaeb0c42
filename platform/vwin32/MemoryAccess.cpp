#include "vwin32/MemoryAccess.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

namespace w9x::vwin32 {
namespace {

// The kernel checks the range for us: reading it into a scratch buffer proves it readable.
// Empty when the kernel does not let this process use the call.
std::optional<bool> ProbeWithKernel(std::uintptr_t address, std::size_t size) {
  static thread_local std::vector<unsigned char> scratch;
  scratch.resize(size);
  iovec local{scratch.data(), size};
  iovec remote{reinterpret_cast<void*>(address), size};
  const ssize_t n = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
  if (n < 0 && (errno == ENOSYS || errno == EPERM)) return std::nullopt;
  return n == static_cast<ssize_t>(size);
}

// The slower way: the mappings the kernel lists, which must cover the whole range readable.
bool ProbeWithMaps(std::uintptr_t address, std::size_t size) {
  std::FILE* maps = std::fopen("/proc/self/maps", "re");
  if (!maps) return false;
  std::uintptr_t next = address;
  const std::uintptr_t end = address + size;
  unsigned long lo = 0, hi = 0;
  char perms[5] = {};
  char line[512];
  while (next < end && std::fgets(line, sizeof line, maps)) {
    if (std::sscanf(line, "%lx-%lx %4s", &lo, &hi, perms) != 3) continue;
    if (next < lo || next >= hi) continue;
    if (perms[0] != 'r') break;
    next = hi;
  }
  std::fclose(maps);
  return next >= end;
}

}  // namespace

bool MayRead(std::uintptr_t address, std::size_t size) {
  if (address == 0) return false;
  if (size == 0) return true;
  if (address + size < address) return false;
  if (const auto known = ProbeWithKernel(address, size)) return *known;
  return ProbeWithMaps(address, size);
}

}  // namespace w9x::vwin32
