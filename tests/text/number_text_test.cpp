/*
 * Checks how numbers become text, are read back and are rounded to whole numbers, with tables of
 * inputs and expected results; a failing row prints its input. The decimal separator is a setting
 * the text functions share, so the fixture puts the point back after each test, and the other
 * tests count on finding it.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velk {
namespace {

class NumberTextTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(NumberTextTest, DoubleTextFormHasAtMostFifteenDigitsAndSwitchesToExponents) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {16, "16"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3 * 3, "1"},
      {1.0 / 3, "0.333333333333333"},
      {2.95, "2.95"},
      {100.000001490116, "100.000001490116"},
      {0.1f * 10.0 * 100, "100.000001490116"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {1234567890123456, "1.23456789012346E+15"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.000012345, "-1.2345E-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

TEST_F(NumberTextTest, SingleTextFormHasAtMostSevenDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"}, {2.95f, "2.95"}, {12.0f, "12"}, {1.0f / 3, "0.3333333"}, {8.0f, "8"}, {12345678.0f, "1.234568E+07"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatSingle(c.value), c.text) << c.value;
}

TEST_F(NumberTextTest, TheDecimalSeparatorSettingReachesTextsAndReading) {
  SetDecimalSeparator(',');
  EXPECT_EQ(FormatNumber(2.5), "2,5");
  EXPECT_EQ(FormatSingle(0.25f), "0,25");
  EXPECT_EQ(FormatNumberInvariant(2.5), "2.5");
  EXPECT_EQ(ParseNumber("2,5"), 2.5);
  // With a comma as separator the point only groups digits, so this is 1000.5.
  EXPECT_EQ(ParseNumber("1.000,5"), 1000.5);
  EXPECT_EQ(ParseNumberInvariant("2.5"), 2.5);
}

// The range counts after rounding: 32767.5 goes to the even 32768 and has no result, while
// -32768.5 goes to -32768, which still fits.
TEST_F(NumberTextTest, RoundsHalvesToTheEvenNeighbourAndFailsOutsideTheRange) {
  const struct {
    double value;
    std::optional<int16_t> rounded;
  } cases16[] = {
      {2.5, 2},          {3.5, 4},         {-2.5, -2},      {2.4999, 2},         {32767, 32767}, {32767.4, 32767},
      {32767.5, std::nullopt}, {-32768, -32768}, {-32768.5, -32768}, {-32769, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const auto& c : cases16) EXPECT_EQ(RoundToInt16(c.value), c.rounded) << c.value;
  EXPECT_EQ(RoundToInt32(2147483647.0), 2147483647);
  EXPECT_EQ(RoundToInt32(2147483647.5), std::nullopt);
  EXPECT_EQ(RoundToInt32(40000.5), 40000);
}

// Reading ends where the number cannot go on, so 0x10 gives 0 and 12e gives 12. A text without a
// number gives 0, not a failure.
TEST_F(NumberTextTest, ReadsTheLeadingNumberOfAText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"3x", 3},      {"2b + 2b", 2}, {".5", 0.5},    {"-5", -5},      {"1e3", 1000}, {"1E-2", 0.01},
      {"  42  ", 42}, {"1 000", 1000}, {"abc", 0},    {"", 0},         {"-", 0},      {"2.5.1", 2.5},
      {"+7", 7},      {"-.25", -0.25}, {"12e", 12},   {"0x10", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isinf(ReadLeadingNumber("1e999")));
}

// Here the whole text has to be a number: 3x, read as 3 above, gives nothing.
TEST_F(NumberTextTest, TellsWholeNumbersFromWords) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"12", 12},           {" -3.5 ", -3.5},       {"1,000", 1000},          {"1e3", 1000},
      {".5", 0.5},          {"abc", std::nullopt},  {"", std::nullopt},       {"3x", std::nullopt},
      {"1e", std::nullopt}, {"-", std::nullopt},    {"2b + 2b", std::nullopt}, {"0.25", 0.25},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace velk
