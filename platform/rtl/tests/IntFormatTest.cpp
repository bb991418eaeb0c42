/*
 * Pins down how text becomes a 32-bit integer and how Format fills in its directives. ParseInt
 * yields no value for text it refuses, while Val reports the position where it stopped. Format and
 * TryFormat are given the same kind of mismatch to show how they differ.
 */
#include <optional>

#include "base/tests/TempPrefix.h"
#include "rtl/Format.h"
#include "rtl/IntParse.h"

namespace {

// Pure functions, but every test has a prefix of its own all the same.
using IntParseTest = w9x::rtl::testing::PrefixTest;
using FormatTest = w9x::rtl::testing::PrefixTest;

// Blanks may lead but not trail. Hex covers all 32 bits, so $FFFFFFFF is -1, but takes no sign;
// decimals must fit the signed range.
TEST_F(IntParseTest, ThePlatformsIntegerForm) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"2", 2},
      {" 2", 2},
      {"   -17", -17},
      {"2 ", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"$A", 10},
      {"$a", 10},
      {"$7fffffff", 0x7FFFFFFF},
      {"$FFFFFFFF", -1},
      {"$100000000", std::nullopt},
      {"$", std::nullopt},
      {"-$A", std::nullopt},
      {"$G", std::nullopt},
      {"-1", -1},
      {"+7", 7},
      {"+", std::nullopt},
      {"- 1", std::nullopt},
      {"0x10", std::nullopt},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"1\r", std::nullopt},
  };
  for (const auto& c : cases) {
    // The quotes make leading and trailing blanks visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(w9x::rtl::ParseInt(c.text), c.value);
  }
}

TEST_F(IntParseTest, ValReportsWhereTheNumberStops) {
  std::int32_t v = 99;
  int code = -1;
  Val("12x", v, code);
  // Positions count from 1: the x in "12x" is the third character, and 0 is left to mean success.
  EXPECT_EQ(code, 3);
  // A failed Val stores 0, neither the old 99 nor the 12 read so far.
  EXPECT_EQ(v, 0);
  Val("", v, code);
  EXPECT_EQ(code, 1);
  Val(" 42", v, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(StrToIntDef("oops", -5), -5);
  EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
}

TEST_F(FormatTest, Directives) {
  // The literal is split after \xDF because the escape would take the following "e" as another hex
  // digit.
  EXPECT_EQ(Format("%s: %d", {"Listenindex au\xDF" "erhalb des zul\xE4" "ssigen Bereichs", 5}),
            "Listenindex au\xDF" "erhalb des zul\xE4" "ssigen Bereichs: 5");
  EXPECT_EQ(Format("Ressource %s nicht gefunden", {"MYCHECK_IMAGES"}), "Ressource MYCHECK_IMAGES nicht gefunden");
  // Precision pads a number with zeros (7 becomes 007) but cuts a string, as the next check shows.
  // Under %u, -1 is read as 32 bits and gives 4294967295.
  EXPECT_EQ(Format("[%5d|%-4s|%.3d|%x|%u|100%%]", {-42, "ab", 7, 255, -1}), "[  -42|ab  |007|FF|4294967295|100%]");
  EXPECT_EQ(Format("%.2s", {"abc"}), "ab");
  // A directive without a fitting argument stays as written; TryFormat refuses the lot.
  EXPECT_EQ(Format("%d and %s", {"text"}), "%d and %s");
  EXPECT_FALSE(w9x::rtl::TryFormat("%d", {"text"}));
  EXPECT_FALSE(w9x::rtl::TryFormat("%", {}));
  EXPECT_EQ(w9x::rtl::TryFormat("%d%%", {3}), "3%");
}

}  // namespace
