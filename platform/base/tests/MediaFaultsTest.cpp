// The rules of a diskette image's fault file, read on their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "base/MediaFaults.h"

namespace w9x::media {
namespace {

TEST(FaultRules, AFileOfGarbageIsReportedInAFewLines) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "garbage " + std::to_string(i) + "\n";
  text += "sector 7\n" + std::string(5000, 'x') + "\n";
  ::testing::internal::CaptureStderr();
  const auto rules = ParseFaultRules(std::string(200, 'y') + "\n" + text, "b.img.faults");
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(rules.sectors, std::set<std::uint32_t>{7}) << "the good rule among them still counts";
  // Five quoted lines and one closing count make six. The bad lines are the y's, the 2000 of
  // garbage and the x's, 2002 in all, which leaves 2002 - 5 = 1997 for the count.
  EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 6) << reported;
  EXPECT_NE(reported.find("b.img.faults:1: not a fault rule, ignored: " + std::string(60, 'y') + "...\n"),
            std::string::npos)
      << reported;
  EXPECT_NE(reported.find("b.img.faults:5: not a fault rule, ignored: garbage 3\n"), std::string::npos);
  EXPECT_NE(reported.find("b.img.faults: 1997 more lines that are not fault rules, ignored\n"), std::string::npos)
      << reported;
}

}  // namespace
}  // namespace w9x::media
