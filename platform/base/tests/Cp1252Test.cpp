// Windows-1252 and UTF-8: every byte survives the way there and back, and what the screen
// and the keyboard bring that the code page lacks becomes '?'.

#include <gtest/gtest.h>

#include <string>

#include "base/Cp1252.h"

namespace w9x::rtl {
namespace {

TEST(Cp1252, RoundTripsEveryByteAndReplacesWhatItLacks) {
  std::string all;
  for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(Utf8ToCp1252Lossy(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // the euro sign
  EXPECT_EQ(Utf8ToCp1252Lossy("a\xE2\x82\xAC" "b"), "a\x80" "b");
  EXPECT_EQ(Utf8ToCp1252Lossy("\xE4\xB8\xAD"), "?");  // not in the code page
  EXPECT_EQ(Utf8ToCp1252Lossy("\xC3"), "?");           // cut short
  EXPECT_EQ(Utf8ToCp1252Lossy("\xFF" "a"), "?a");      // not UTF-8 at all
}

}  // namespace
}  // namespace w9x::rtl
