/*
 * Gives each test a prefix and desktop folders of its own, hands out managers that work there and
 * lists what they wrote. SetUp must run first, because NewManager takes its paths from the
 * environment on each call.
 */
#include "ProgmanFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace w9x::progman::testing {

void ProgmanTest::SetUp() {
  temp_ = std::make_unique<rtl::testing::TempPrefix>();
  dir_ = temp_->Dir();
  prefix_ = temp_->Prefix();
  data_ = dir_ / "data";
  config_ = dir_ / "config";
  setenv("XDG_DATA_HOME", data_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
  setenv("HOME", (dir_ / "home").c_str(), 1);
}

void ProgmanTest::TearDown() { temp_.reset(); }

// Load's result is ignored: a test that has written no record yet simply starts without groups.
ProgramManager ProgmanTest::NewManager() const {
  ProgramManager manager(DefaultStateFile(), MenuFolders::FromEnvironment());
  manager.Load();
  return manager;
}

fs::path ProgmanTest::MakeFile(const std::string& below, bool executable) {
  const fs::path file = prefix_ / "drive_c" / below;
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "#!/bin/sh\n";
  fs::permissions(file, executable ? fs::perms(0755) : fs::perms(0644));
  return file;
}

std::vector<fs::path> ProgmanTest::FilesOutsidePrefix() const {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    // A path that has to climb out of prefix_ lies outside it: data/f seen from a neighbouring
    // prefix is ../data/f.
    const auto relative = entry.path().lexically_relative(prefix_);
    if (entry.is_regular_file() && !relative.empty() && *relative.begin() == "..")
      files.push_back(entry.path());
  }
  return files;
}

std::string ProgmanTest::Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace w9x::progman::testing
