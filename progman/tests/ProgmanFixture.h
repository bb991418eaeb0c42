#pragma once
// A prefix and menu folders of their own for every test, below one temporary folder, so a
// test can see everything the Program Manager wrote.

#include "base/tests/TempPrefix.h"
#include "progman/ProgramManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace w9x::progman::testing {

class ProgmanTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ProgramManager NewManager() const;
  // A file on drive C: (the prefix's drive_c), executable or not.
  std::filesystem::path MakeFile(const std::string& below, bool executable);
  // Every regular file below the temporary folder, outside the prefix.
  std::vector<std::filesystem::path> FilesOutsidePrefix() const;
  static std::string Read(const std::filesystem::path& file);

  std::unique_ptr<rtl::testing::TempPrefix> temp_;
  std::filesystem::path dir_, prefix_, data_, config_;
};

}  // namespace w9x::progman::testing
