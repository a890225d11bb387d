/*
 * Checks the conversion between numbers and text under a chosen notation: FormatGeneral and
 * FormatGrouped write floats, and ParseReal, ParseFloat and ParseInteger read text or refuse it
 * with an empty optional. The formatters take their separators from the locale in force, so those
 * tests install one with ScopedLocale first, while the parsers of real numbers are handed the
 * separator as an argument. Tables of named cases hold the edge values, and a random round trip
 * ties FormatGeneral to ParseReal.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "case_name.h"
#include "platform/locale.h"
#include "seams.h"

namespace antpath {

namespace {

// Decimal separator first, then the one between groups of three digits, then the date pattern.
const NumberLocale kPointLocale{".", ",", "d.M.yyyy"};
const NumberLocale kCommaLocale{",", "\u00A0", "d.M.yyyy"};  // Czech: comma and no-break space

struct GeneralCase {
  const char* name;
  float value;
  const char* pointText;
  const char* commaText;
};
// Texts carry up to 15 significant digits without trailing zeros. The stored float decides the
// form, not the literal: 0.0001f is really 0.0000999999974..., below the limit for fixed notation,
// so it takes an exponent, while 0.001f lies just above 0.001 and stays fixed. 0x1p-22 is exactly
// 2.384185791015625E-7, whose 16th digit is a lone 5; rounding away from zero gives ...563, where
// rounding to even would give ...562.
const GeneralCase kGeneralCases[] = {
    {"whole number, no separator", 20, "20", "20"},
    {"short fraction", 2.5f, "2.5", "2,5"},
    {"negative", -2.5f, "-2.5", "-2,5"},
    {"zero", 0, "0", "0"},
    {"negative zero has no sign", -0.0f, "0", "0"},
    {"0.1 as a float, 15 digits", 0.1f, "0.100000001490116", "0,100000001490116"},
    {"0.3 rounds its 15th digit up", 0.3f, "0.300000011920929", "0,300000011920929"},
    {"no grouping of a long integer part", 123456.789f, "123456.7890625", "123456,7890625"},
    {"0.001 is still fixed", 0.001f, "0.00100000004749745", "0,00100000004749745"},
    {"0.0001 as a float lies below 0.0001", 0.0001f, "9.99999974737875E-5", "9,99999974737875E-5"},
    {"0.00001 as a float", 0.00001f, "9.99999974737875E-6", "9,99999974737875E-6"},
    {"fifteen integer digits stay fixed", 1e15f, "999999986991104", "999999986991104"},
    {"sixteen integer digits", 1e16f, "1.00000002725642E16", "1,00000002725642E16"},
    {"exact half at the 16th digit rounds away from zero", 0x1p-22f, "2.38418579101563E-7",
     "2,38418579101563E-7"},
    {"negative exact half rounds away from zero", -0x1p-22f, "-2.38418579101563E-7",
     "-2,38418579101563E-7"},
    {"power of ten without fraction digits", 1e20f, "1.00000002004088E20", "1,00000002004088E20"},
    {"largest float", std::numeric_limits<float>::max(), "3.40282346638529E38",
     "3,40282346638529E38"},
    {"smallest subnormal", std::numeric_limits<float>::denorm_min(), "1.40129846432482E-45",
     "1,40129846432482E-45"},
};

// GoogleTest finds this by the namespace of the argument and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const GeneralCase& c, std::ostream* os) {
  *os << c.name;
}

class GeneralForm : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralForm, InBothNotations) {
  const GeneralCase& c = GetParam();
  {
    // The inner block ends this locale before the next one is installed, so the two do not
    // overlap.
    const ScopedLocale point(kPointLocale);
    EXPECT_EQ(FormatGeneral(c.value), c.pointText);
  }
  const ScopedLocale comma(kCommaLocale);
  EXPECT_EQ(FormatGeneral(c.value), c.commaText);
}

INSTANTIATE_TEST_SUITE_P(NumberText, GeneralForm, testing::ValuesIn(kGeneralCases), ByCaseName());

// Precision counts significant digits, decimals the places after the separator.
struct GroupedCase {
  const char* name;
  float value;
  int precision, decimals;
  const char* pointText;
  const char* commaText;
};
const GroupedCase kGroupedCases[] = {
    {"tenth", 0.1f, 4, 3, "0.100", "0,100"},
    {"one", 1, 4, 3, "1.000", "1,000"},
    {"four significant digits", 12.3456f, 4, 3, "12.350", "12,350"},
    {"four digits, one decimal left", 123.456f, 4, 3, "123.500", "123,500"},
    {"grouped thousands", 1000, 4, 3, "1,000.000", "1\u00A0000,000"},
    {"five integer digits take the exponent", 15000, 4, 3, "1.5E004", "1,5E004"},
    {"below half a thousandth rounds to zero", 0.0004f, 4, 3, "0.000", "0,000"},
    {"negative rounded zero has no sign", -0.0004f, 4, 3, "0.000", "0,000"},
    {"zero", 0, 4, 3, "0.000", "0,000"},
    {"whole number, precision 2", 5, 2, 3, "5.000", "5,000"},
    {"exact half rounds up", 7.25f, 2, 3, "7.300", "7,300"},
    {"exact half of an integer rounds up", 12.5f, 2, 3, "13.000", "13,000"},
    {"just below the exponent", 99.4f, 2, 3, "99.000", "99,000"},
    {"99.5 rounds into the exponent", 99.5f, 2, 3, "1E002", "1E002"},
    {"three integer digits, precision 2", 120, 2, 3, "1.2E002", "1,2E002"},
    {"123.4", 123.4f, 2, 3, "1.2E002", "1,2E002"},
    {"100", 100, 2, 3, "1E002", "1E002"},
    {"1234", 1234, 2, 3, "1.2E003", "1,2E003"},
    {"two digits rounded", 45.678f, 2, 3, "46.000", "46,000"},
    {"9.96 carries into a new digit", 9.96f, 2, 3, "10.000", "10,000"},
    {"negative", -12.3456f, 4, 3, "-12.350", "-12,350"},
    {"negative exact half rounds away from zero", -7.25f, 2, 3, "-7.300", "-7,300"},
    {"negative exponent form", -15000, 4, 3, "-1.5E004", "-1,5E004"},
    {"decimals cut before precision", 0.12345f, 4, 3, "0.123", "0,123"},
    {"half a thousandth rounds up", 0.0005f, 4, 3, "0.001", "0,001"},
    {"carry up to the thousands", 999.96f, 4, 3, "1,000.000", "1\u00A0000,000"},
    {"large value", 3.4e38f, 4, 3, "3.4E038", "3,4E038"},
};

void PrintTo(const GroupedCase& c, std::ostream* os) {
  *os << c.name;
}

class GroupedForm : public testing::TestWithParam<GroupedCase> {};

TEST_P(GroupedForm, InBothNotations) {
  const GroupedCase& c = GetParam();
  {
    const ScopedLocale point(kPointLocale);
    EXPECT_EQ(FormatGrouped(c.value, c.precision, c.decimals), c.pointText);
  }
  const ScopedLocale comma(kCommaLocale);
  EXPECT_EQ(FormatGrouped(c.value, c.precision, c.decimals), c.commaText);
}

INSTANTIATE_TEST_SUITE_P(NumberText, GroupedForm, testing::ValuesIn(kGroupedCases), ByCaseName());

TEST(NumberText, GroupingUsesTheWholeSeparatorBetweenEveryThreeDigits) {
  const ScopedLocale czech({",", "\u00A0", "d.M.yyyy"});
  // The no-break space takes two bytes in UTF-8, so inserting just its first byte would break the
  // text. The precision of 7 covers all digits and keeps the exponent form away.
  EXPECT_EQ(FormatGrouped(1234567, 7, 3), "1\u00A0234\u00A0567,000");
  // Six digits split evenly, so no separator may appear in front of the first group.
  EXPECT_EQ(FormatGrouped(123456, 6, 3), "123\u00A0456,000");
}

// Every finite float, whatever its exponent and sign, reads back as the same float.
TEST(NumberText, GeneralFormReadsBackAsTheSameFloat) {
  std::mt19937 random(20241220);
  for (const NumberLocale& locale : {kPointLocale, kCommaLocale}) {
    const ScopedLocale notation(locale);
    int failures = 0;
    // Stops after ten failures per notation so that a broken formatter does not flood the output.
    for (int i = 0; i < 100'000 && failures < 10; ++i) {
      // Random bits spread over all exponents, unlike random values from a range; the infinities
      // and NaNs among them are skipped below.
      const auto value = std::bit_cast<float>(static_cast<uint32_t>(random()));
      if (!std::isfinite(value)) continue;
      const std::string text = FormatGeneral(value);
      const std::optional<double> read = ParseReal(text, locale.decimalSeparator);
      // The comparison treats -0 and 0 as equal, which it has to, because FormatGeneral drops the
      // sign of zero.
      const bool same = read && static_cast<float>(*read) == value;
      if (!same) ++failures;
      EXPECT_TRUE(same) << text << " from " << std::bit_cast<uint32_t>(value);
    }
  }
}

TEST(ParseReal, AcceptsTheNotationOfItsSeparator) {
  struct Case {
    const char* name;
    const char* text;
    const char* separator;
    double value;
  };
  // Values too small for a double are accepted as zero: 0.00001e-320 is 1E-325, under half the
  // smallest subnormal. A zero mantissa stays zero even with an exponent too long for an integer
  // type, so such an exponent may not be refused before the digits are looked at.
  const Case cases[] = {
      {"integer", "12", ".", 12},
      {"negative", "-12", ".", -12},
      {"plus sign", "+12", ".", 12},
      {"fraction", "1.5", ".", 1.5},
      {"no integer digits", ".5", ".", 0.5},
      {"no fraction digits", "5.", ".", 5},
      {"leading zeros", "007", ".", 7},
      {"exponent", "1e3", ".", 1000},
      {"capital exponent with plus", "1E+3", ".", 1000},
      {"negative exponent", "-1.5e-3", ".", -0.0015},
      {"decimal comma", "1,5", ",", 1.5},
      {"two-byte separator", "1\u066B5", "\u066B", 1.5},
      {"nearest double of a tenth", "0.1", ".", 0.1},
      {"many digits", "0.1000000000000000055511151231257827", ".", 0.1},
      {"too small reads as zero", "1e-400", ".", 0},
      {"huge negative exponent", "1e-99999999999999999999", ".", 0},
      {"zero with huge exponent", "0e99999999999999999999", ".", 0},
      {"zero digits beyond the range", "0.00001e-320", ".", 0},
      {"largest double", "1.7976931348623157e308", ".", 1.7976931348623157e308},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseReal(c.text, c.separator), c.value) << c.name;
}

TEST(ParseReal, RefusesAnythingElse) {
  struct Case {
    const char* name;
    const char* text;
    const char* separator;
  };
  // Each text has to match in full, with no blanks skipped and no number taken from its front. Too
  // large is refused, unlike too small; in the case by digits the exponent 300 alone would fit,
  // and the long mantissa pushes the value out of range. The separator U+066B is the two bytes D9
  // AB, so D9 alone does not count as one.
  const Case cases[] = {
      {"empty", "", "."},
      {"leading blank", " 1", "."},
      {"trailing blank", "1 ", "."},
      {"blank inside", "1 000", "."},
      {"other separator", "1,5", "."},
      {"point under a comma locale", "1.5", ","},
      {"thousands separator", "1,000.5", "."},
      {"two separators", "1.2.3", "."},
      {"separator alone", ".", "."},
      {"sign alone", "-", "."},
      {"two signs", "+-1", "."},
      {"double minus", "--1", "."},
      {"exponent without mantissa", "e5", "."},
      {"exponent without digits", "1e", "."},
      {"exponent sign without digits", "1e+", "."},
      {"fractional exponent", "1.5e3.2", "."},
      {"hexadecimal", "0x10", "."},
      {"infinity", "inf", "."},
      {"not a number", "nan", "."},
      {"word", "abc", "."},
      {"trailing letter", "12a", "."},
      {"too large", "1e400", "."},
      {"too large by digits", "1797693134862315700000000000000000000000e300", "."},
      {"huge exponent", "1e99999999999999999999", "."},
      {"first byte of a two-byte separator", "1\xD9", "\u066B"},
      {"other digits", "\u0661", "."},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseReal(c.text, c.separator), std::nullopt) << c.name;
}

// A float read straight from the text, not through a double: a text just above the midpoint of
// two floats, which a double first rounds onto the midpoint, still gives the upper float.
TEST(ParseFloat, RoundsOnceToTheNearestFloat) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<float> value;
  };
  // The next float after 1, which is 1 + 2^-23, or about 1.00000011920929.
  const float aboveOne = std::nextafter(1.0f, 2.0f);
  // The midpoint above 1 is 1 + 2^-24 = 1.000000059604644775390625. The first text exceeds it by
  // 1E-28, far less than the spacing of doubles there, so a detour through double would land on
  // the midpoint and then go to the even float, 1. At the top, a text that rounds past FLT_MAX is
  // refused, while one just below that midpoint still gives FLT_MAX.
  const Case cases[] = {
      {"just above the midpoint above 1", "1.0000000596046447753906250001", aboveOne},
      {"the midpoint itself goes to the even float", "1.000000059604644775390625", 1.0f},
      {"just below FLT_MAX plus half its ulp", "3.4028235677973365e38", FLT_MAX},
      {"FLT_MAX plus half its ulp is beyond the floats",
       "3.40282356779733661637539395458142568448e38", std::nullopt},
      {"too small reads as zero", "1e-60", 0.0f},
      {"comma notation", "-2,5", -2.5f},
  };
  for (const Case& c : cases) {
    // The separator follows from the text itself: a comma in it selects the comma notation.
    const char* separator =
        std::string_view(c.text).find(',') != std::string_view::npos ? "," : ".";
    EXPECT_EQ(ParseFloat(c.text, separator), c.value) << c.name;
  }
}

// Comparing with == cannot tell -0 from 0, so the sign bit is read directly. It survives even when
// -1e-400 is too small and becomes zero.
TEST(ParseReal, KeepsTheSignOfZero) {
  EXPECT_TRUE(std::signbit(*ParseReal("-0", ".")));
  EXPECT_TRUE(std::signbit(*ParseReal("-1e-400", ".")));
}

TEST(ParseInteger, AcceptsSignAndDigitsWithinThirtyTwoBits) {
  struct Case {
    const char* name;
    const char* text;
    int32_t value;
  };
  // The smallest value is written as a difference because 2147483648 does not fit a 32-bit int
  // before the minus is applied. The parser meets the same asymmetry: these digits are valid with
  // a minus and too large without one.
  const Case cases[] = {
      {"zero", "0", 0},
      {"negative zero", "-0", 0},
      {"plus sign", "+7", 7},
      {"negative", "-1", -1},
      {"leading zeros", "0012", 12},
      {"largest", "2147483647", 2'147'483'647},
      {"smallest", "-2147483648", -2'147'483'647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << c.name;
}

TEST(ParseInteger, RefusesAnythingElse) {
  // The two ten-digit numbers lie one step outside the range on either side; they have to be
  // refused, not wrapped or clamped. Fractions are refused with either separator, even when their
  // value is whole, as in 1.0.
  const char* const texts[] = {
      "",    "+",   "-",   "+-1", "--1", " 1",         "1 ",          "1.0",
      "12a", "1e3", "abc", "0x1", "1,0", "2147483648", "-2147483649", "99999999999999999999"};
  for (const char* text : texts) EXPECT_EQ(ParseInteger(text), std::nullopt) << text;
}

}  // namespace

}  // namespace antpath
