#pragma once
// Fixtures of the forms library's tests: a prefix of its own, a fresh application object,
// and form descriptions compiled from text at run time and embedded as the build would.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "FormText.h"
#include "base/tests/TempPrefix.h"
#include "vcl/Vcl.h"
#include "win32/Resources.h"

namespace w9x::vcl::testing {

// Compiles `text` and registers it as the description of its root class.
inline void RegisterDescription(const std::string& text) {
  static std::deque<std::vector<std::uint8_t>> streams;
  static std::deque<std::string> names;
  static std::deque<w9x::win32::ResourceEntry> entries;
  w9x::formc::Result r = w9x::formc::TextToBinary(text);
  ASSERT_EQ(r.error, "");
  streams.push_back(r.stream);
  std::string upper = r.rootClass;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  names.push_back(upper);
  entries.push_back({"RCDATA", names.back().c_str(), streams.back().data(), streams.back().size()});
  w9x::win32::RegisterResources(&entries.back(), 1);
}

class VclTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix = std::make_unique<w9x::rtl::testing::TempPrefix>();
    ResetApplication();
  }
  void TearDown() override {
    ResetApplication();
    prefix.reset();
  }
  std::unique_ptr<w9x::rtl::testing::TempPrefix> prefix;
};

}  // namespace w9x::vcl::testing
