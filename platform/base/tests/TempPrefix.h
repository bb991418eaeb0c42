#pragma once
// A prefix of its own for a test: a fresh temporary folder holding the prefix (W9X_PREFIX
// points there, the cached prefix is forgotten) and room for the test's own files. The
// previous W9X_PREFIX and the working directory come back at the end, and the folder goes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace w9x::rtl::testing {

class TempPrefix {
 public:
  TempPrefix();
  ~TempPrefix();
  TempPrefix(const TempPrefix&) = delete;
  TempPrefix& operator=(const TempPrefix&) = delete;

  // The temporary folder; the prefix is its "prefix" subfolder.
  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path Prefix() const { return dir_ / "prefix"; }
  // The prefix's drive_c folder, created with the prefix.
  std::filesystem::path DriveC() const;
  // A folder outside the prefix for the test's files (created).
  std::filesystem::path Work() const;
  // dosdevices/<letter>: names `target`; an empty path removes the mapping.
  void MapDrive(char letter, const std::filesystem::path& target) const;

 private:
  std::filesystem::path dir_;
  std::optional<std::string> oldPrefix_;
  std::filesystem::path oldCwd_;
};

// The fixture form: every test of the class gets its prefix in `prefix`.
class PrefixTest : public ::testing::Test {
 protected:
  void SetUp() override { prefix = std::make_unique<TempPrefix>(); }
  void TearDown() override { prefix.reset(); }
  std::unique_ptr<TempPrefix> prefix;
};

}  // namespace w9x::rtl::testing
