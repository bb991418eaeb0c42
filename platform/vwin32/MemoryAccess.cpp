#include "vwin32/MemoryAccess.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

namespace w9x::vwin32 {
namespace {

// The kernel checks the range for us: reading it into a scratch buffer proves it readable,
// and writing the same bytes back proves it writable without changing it (the device's
// callers are single-threaded while they wait for a request). Empty when the kernel does
// not let this process use the calls.
std::optional<bool> ProbeWithKernel(std::uintptr_t address, std::size_t size, Access access) {
  static thread_local std::vector<unsigned char> scratch;
  scratch.resize(size);
  iovec local{scratch.data(), size};
  iovec remote{reinterpret_cast<void*>(address), size};
  const pid_t self = getpid();
  ssize_t n = process_vm_readv(self, &local, 1, &remote, 1, 0);
  if (n < 0 && (errno == ENOSYS || errno == EPERM)) return std::nullopt;
  if (n != static_cast<ssize_t>(size)) return false;
  if (access == Access::kRead) return true;
  n = process_vm_writev(self, &local, 1, &remote, 1, 0);
  return n == static_cast<ssize_t>(size);
}

// The slower way: the mappings the kernel lists, which must cover the whole range with the
// needed permission.
bool ProbeWithMaps(std::uintptr_t address, std::size_t size, Access access) {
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
    const bool allowed = perms[0] == 'r' && (access == Access::kRead || perms[1] == 'w');
    if (!allowed) break;
    next = hi;
  }
  std::fclose(maps);
  return next >= end;
}

}  // namespace

bool MayAccess(std::uintptr_t address, std::size_t size, Access access) {
  if (address == 0) return false;
  if (size == 0) return true;
  if (address + size < address) return false;
  if (const auto known = ProbeWithKernel(address, size, access)) return *known;
  return ProbeWithMaps(address, size, access);
}

}  // namespace w9x::vwin32
