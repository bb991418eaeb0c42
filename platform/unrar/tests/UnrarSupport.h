#pragma once
// Helpers of the archive tests: temporary folders and the caller's scan pattern.

#include <filesystem>
#include <string>
#include <vector>

namespace w9x::unrar::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Scan {
  int openResult = 0;
  std::vector<std::string> names;  // FileName of every header, in order
  std::vector<int> results;        // RARProcessFile's answer for each
  int endCode = 0;                 // the last RARReadHeader's answer
};

// Opens the archive for extraction and reads every header; each whose FileName is `wanted`
// is processed with `operation` (into dest), the others are skipped. An empty `wanted`
// processes every entry.
Scan ScanArchive(const std::filesystem::path& archive, const std::string& wanted, int operation,
                 const std::filesystem::path& dest = {});

// Every file below root (relative paths, '/' between folders), sorted.
std::vector<std::string> FilesBelow(const std::filesystem::path& root);

// The folder of the real archives, or empty when W9X_SHARED does not lead to it.
std::filesystem::path SharedRarFolder();

}  // namespace w9x::unrar::testing
