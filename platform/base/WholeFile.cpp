/*
 * Reads a file through one descriptor until end of file, collecting the bytes in a string.
 */
#include "base/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace w9x::rtl {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, int* error) {
  int failure = 0;
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    failure = errno;
  } else {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failure = errno;
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
  }
  if (error) *error = failure;
  // A read that fails halfway drops the bytes gathered so far rather than returning a part.
  if (failure) return std::nullopt;
  return text;
}

}  // namespace w9x::rtl
