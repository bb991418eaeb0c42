/*
 * Compiles form texts into resources of the running program, and gives each test a fresh prefix
 * and application object.
 */
#include "testing/forms/FormTest.h"

#include <cctype>
#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "FormText.h"
#include "win32/Resources.h"

namespace w9x::testing {

void RegisterDescription(const std::string& text) {
  static std::set<std::string> registered;
  // The resource table keeps pointers into these: they live as long as the program.
  static std::deque<std::vector<std::uint8_t>> streams;
  // A deque does not move its elements when it grows at the end, so the addresses handed out for
  // earlier forms stay good; a vector would move them.
  static std::deque<std::string> names;
  static std::deque<win32::ResourceEntry> entries;
  if (registered.count(text)) return;
  formc::Result r = formc::TextToBinary(text);
  // A text that fails to compile returns here, before it is noted as registered.
  ASSERT_EQ(r.error, "");
  registered.insert(text);
  streams.push_back(r.stream);
  std::string upper = r.rootClass;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  names.push_back(upper);
  entries.push_back({"RCDATA", names.back().c_str(), streams.back().data(), streams.back().size()});
  win32::RegisterResources(&entries.back(), 1);
}

void FormTest::SetUp() {
  prefix = std::make_unique<rtl::testing::TempPrefix>();
  vcl::ResetApplication();
}

void FormTest::TearDown() {
  // The application goes first, while the prefix still exists.
  vcl::ResetApplication();
  prefix.reset();
}

}  // namespace w9x::testing
