/*
 * Checks how ReadRealEdit and ReadIntEdit turn the text of an input field into a number, and which
 * Czech sentence a refused text yields. The fixture puts Czech notation and a message recorder in
 * place before a test body runs. Tables of rows then cover ordinary and edge-case texts, while
 * single tests cover a change of locale, the untrimmed text in errors and the move of the focus.
 */
#include "inputs/read_edit.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "error_text.h"
#include "platform/locale.h"
#include "recorded_messages.h"
#include "seams.h"

namespace antpath {

namespace {

const NumberLocale kCzech{",", "\u00A0", "d.M.yyyy"};
const NumberLocale kEnglish{".", ",", "M/d/yy"};

/// Czech notation and a recorder in place of the message boxes.
class ReadEditTest : public testing::Test {
 protected:
  RecordedMessages boxes;

 private:
  const ScopedLocale czech{kCzech};
};

struct RealCase {
  const char* name;
  const char* text;
  std::optional<float> value;  // none: not a real number
};

// googletest finds this by argument-dependent lookup; without it a failing row would be shown as
// the raw bytes of the struct.
void PrintTo(const RealCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadRealEditInCzechNotation : public ReadEditTest,
                                    public testing::WithParamInterface<RealCase> {};

TEST_P(ReadRealEditInCzechNotation, ReadsTheNumberOrNamesTheText) {
  const RealCase& c = GetParam();
  if (c.value) {
    // Exact float equality: the parsed text and the row's literal must round to the same nearest
    // float, as "0,1" and 0.1f do.
    EXPECT_EQ(ReadRealEdit(InputField(c.text)), *c.value);
  } else {
    EXPECT_EQ(ErrorOf([&] { ReadRealEdit(InputField(c.text)); }),
              std::string("'") + c.text + "' není reálné číslo");
  }
  // Neither an accepted nor a refused text may open a plain message box.
  EXPECT_TRUE(boxes.shown.empty());
}

const RealCase kRealCases[] = {
    {"blanks around", " 12 ", 12.0f},
    {"tab and line end around", "\t12\r\n", 12.0f},
    {"empty", "", 0.0f},
    {"only blanks", "   ", 0.0f},
    {"decimal comma", "1,5", 1.5f},
    {"minus", "-0,5", -0.5f},
    {"plus", "+2", 2.0f},
    {"exponent", "1,5E3", 1500.0f},
    {"lower-case negative exponent", "25e-1", 2.5f},
    {"nearest float", "0,1", 0.1f},
    {"largest float as printed", "3,4028235E38", FLT_MAX},
    {"beyond the float range", "1E39", std::nullopt},
    {"decimal point", "1.5", std::nullopt},
    {"letters", "abc", std::nullopt},
    {"blank inside", "1 5", std::nullopt},
    {"grouped thousands", "1\u00A0000", std::nullopt},
    {"two separators", "1,,5", std::nullopt},
    {"exponent without digits", "1E", std::nullopt},
    {"sign alone", "-", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Rows, ReadRealEditInCzechNotation, testing::ValuesIn(kRealCases),
                         ByCaseName());

TEST_F(ReadEditTest, ReadRealEditFollowsTheUsersSeparator) {
  // Lies over the fixture's Czech notation for the rest of this test, so the roles swap: "1.5" is
  // read and "1,5" refused. The sentence itself stays Czech, since it does not follow the number
  // locale.
  const ScopedLocale english(kEnglish);
  EXPECT_EQ(ReadRealEdit(InputField("1.5")), 1.5f);
  EXPECT_EQ(ErrorOf([] { ReadRealEdit(InputField("1,5")); }), "'1,5' není reálné číslo");
}

TEST_F(ReadEditTest, ErrorTextHoldsTheUntrimmedText) {
  EXPECT_EQ(ErrorOf([] { ReadRealEdit(InputField(" abc ")); }), "' abc ' není reálné číslo");
  EXPECT_EQ(ErrorOf([] { ReadIntEdit(InputField(" 1,5\t")); }), "' 1,5\t' není celé číslo");
}

TEST_F(ReadEditTest, OnlyARefusedFieldTakesTheFocus) {
  int focused = 0;
  const auto field = [&focused](const char* text) {
    // The second callback turns the focus change into a count, which goes up by one for a refused
    // text and stays put for "7" and the empty text.
    return InputField([text] { return std::string(text); }, [&focused] { ++focused; });
  };
  EXPECT_EQ(ReadIntEdit(field("7")), 7);
  EXPECT_EQ(ReadRealEdit(field("")), 0.0f);
  EXPECT_EQ(focused, 0);
  EXPECT_EQ(ErrorOf([&] { ReadIntEdit(field("x")); }), "'x' není celé číslo");
  EXPECT_EQ(focused, 1);
  EXPECT_EQ(ErrorOf([&] { ReadRealEdit(field("y")); }), "'y' není reálné číslo");
  EXPECT_EQ(focused, 2);
}

struct IntCase {
  const char* name;
  const char* text;
  std::optional<uint16_t> value;  // none: not a whole number
};

void PrintTo(const IntCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadIntEditModulo65536 : public ReadEditTest, public testing::WithParamInterface<IntCase> {};

TEST_P(ReadIntEditModulo65536, ReadsTheNumberOrNamesTheText) {
  const IntCase& c = GetParam();
  if (c.value) {
    EXPECT_EQ(ReadIntEdit(InputField(c.text)), *c.value);
  } else {
    EXPECT_EQ(ErrorOf([&] { ReadIntEdit(InputField(c.text)); }),
              std::string("'") + c.text + "' není celé číslo");
  }
}

// Accepted values span the signed 32-bit range and keep their low 16 bits: 70000 - 65536 = 4464,
// and -1 + 65536 = 65535. 2147483648 is one past that range and is refused instead of wrapping.
// "1E3" is refused here, though ReadRealEdit takes exponents.
const IntCase kIntCases[] = {
    {"blanks around", " 12 ", 12},
    {"empty", "", 0},
    {"plus", "+7", 7},
    {"minus one", "-1", 65535},
    {"above 16 bits", "70000", 4464},
    {"exactly 65536", "65536", 0},
    {"largest 32-bit", "2147483647", 65535},
    {"smallest 32-bit", "-2147483648", 0},
    {"beyond 32 bits", "2147483648", std::nullopt},
    {"decimal comma", "1,5", std::nullopt},
    {"exponent", "1E3", std::nullopt},
    {"hexadecimal", "0x10", std::nullopt},
    {"blank inside", "12 3", std::nullopt},
    {"letters", "abc", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Rows, ReadIntEditModulo65536, testing::ValuesIn(kIntCases), ByCaseName());

}  // namespace

}  // namespace antpath
