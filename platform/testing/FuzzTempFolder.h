#pragma once
// A temporary folder for a fuzz target's files: made below $TMPDIR (else /tmp) and removed
// with everything in it when the run ends. Header only, so that fuzz targets need none of
// the test libraries.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace w9x::testing {

class FuzzTempFolder {
 public:
  explicit FuzzTempFolder(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();  // a run without its folder tests nothing
    path_ = pattern;
  }
  ~FuzzTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  FuzzTempFolder(const FuzzTempFolder&) = delete;
  FuzzTempFolder& operator=(const FuzzTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace w9x::testing
