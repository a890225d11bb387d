/*
 * Tests two steps between the text fields of a search and a colony: ValidSearchInputs, which
 * accepts or refuses the fields against a yard, and TransferSearchInputs, which writes their
 * values into a tAntarium. The tests start from one valid set of texts and change only what they
 * are about. The fixture supplies the yard, the recorded messages and the comma notation in which
 * the fields are read. Refusals are checked by table rows, while an unreadable number is expected
 * as an AppError instead of a Validation.
 */
#include "inputs/search_inputs.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "platform/app_error.h"
#include "platform/locale.h"
#include "recorded_messages.h"
#include "seams.h"
#include "search/antarium.h"
#include "search/yard.h"

namespace antpath {

namespace {

using Messages = std::vector<std::string>;

InputField Field(const char* text) {
  return InputField(text);
}

/// Valid inputs in the comma notation: start (2, 2), goal (18, 18), only the cycle limit ticked.
SearchInputs ValidInputs() {
  return {.antCount = Field("15"),
          .alpha = Field("3"),
          .beta = Field("2"),
          .strategy = Field("1"),
          .evaporation = Field("1"),
          .robotSize = Field("1"),
          .cycles = Field("50"),
          .goalHits = Field("1"),
          .timeMs = Field("1"),
          .pathLength = Field("1"),
          .cyclesOn = true,
          .goalHitsOn = false,
          .timeOn = false,
          .pathLengthOn = false,
          .startX = Field("2"),
          .startY = Field("2"),
          .goalX = Field("18"),
          .goalY = Field("18")};
}

class SearchInputsTest : public testing::Test {
 protected:
  void SetUp() override { yard.AddBlock(4, 4, 8, 8); }

  tYard yard{20, 20};
  RecordedMessages boxes;

 private:
  // Members are built before SetUp and the test body, so the comma notation already holds when a
  // test reads "1,5"; the earlier notation returns when the fixture is destroyed.
  const ScopedLocale czech{{",", "\u00A0", "d.M.yyyy"}};
};

struct ValidationCase {
  const char* name;
  std::function<void(SearchInputs&)> change;
  bool valid;
  // Empty together with valid == false means a silent refusal: no box is shown.
  Messages messages;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure.
void PrintTo(const ValidationCase& c, std::ostream* os) {
  *os << c.name;
}

class ChecksInOrderUntilTheFirstRefusal : public SearchInputsTest,
                                          public testing::WithParamInterface<ValidationCase> {};

TEST_P(ChecksInOrderUntilTheFirstRefusal, DecidesAndShows) {
  const ValidationCase& c = GetParam();
  SearchInputs inputs = ValidInputs();
  c.change(inputs);
  const Validation result = ValidSearchInputs(yard, inputs);
  EXPECT_EQ(result.Accepted(), c.valid);
  // The messages are compared twice: as the boxes that appeared and as the list the result
  // carries, so the two cannot drift apart.
  EXPECT_EQ(boxes.shown, c.messages);
  EXPECT_EQ(result.Shown(), c.messages);
}

const ValidationCase kOrderCases[] = {
    {"valid", [](SearchInputs&) {}, true, {}},
    {"start = goal stops before the bad strategy",
     [](SearchInputs& in) {
       // Goal (2, 2) now equals the start and strategy 9 is bad as well; a single expected message
       // shows that checking stops at the first refusal.
       in.goalX = Field("2");
       in.goalY = Field("2");
       in.strategy = Field("9");
     },
     false,
     {"Startovní a cílový bod se musí lišit"}},
    {"alpha 0 stops silently before the bad strategy",
     [](SearchInputs& in) {
       // Had checking gone on past alpha, strategy 9 would have added its message to the empty
       // list.
       in.alpha = Field("0");
       in.strategy = Field("9");
     },
     false,
     {}},
    {"no ants", [](SearchInputs& in) { in.antCount = Field("0"); }, false, {}},
    {"65536 ants read as 0", [](SearchInputs& in) { in.antCount = Field("65536"); }, false, {}},
    {"evaporation above 1",
     [](SearchInputs& in) { in.evaporation = Field("1,5"); },
     false,
     {"Koeficient odpařování feromonu musí být v intervalu (0,1>"}},
    {"the same number as alpha passes",
     [](SearchInputs& in) { in.alpha = Field("1,5"); },
     true,
     {}},
    {"robot size 0", [](SearchInputs& in) { in.robotSize = Field("0"); }, false, {}},
    {"no criterion ticked",
     [](SearchInputs& in) { in.cyclesOn = false; },
     false,
     {"Je nutné zadat alespoň jeden parametr ukončení běhu programu."}},
};
INSTANTIATE_TEST_SUITE_P(Rows, ChecksInOrderUntilTheFirstRefusal, testing::ValuesIn(kOrderCases),
                         ByCaseName());

TEST_F(SearchInputsTest, NotANumberRaisesItsError) {
  SearchInputs inputs = ValidInputs();
  inputs.beta = Field("dva");
  // Caught by hand because the text matters too; without a throw, FAIL ends the test.
  try {
    ValidSearchInputs(yard, inputs);
    FAIL() << "no error";
  } catch (const AppError& error) {
    EXPECT_EQ(std::string(error.what()), "'dva' není reálné číslo");
  }
}

TEST_F(SearchInputsTest, TransferCopiesEveryValue) {
  SearchInputs inputs = ValidInputs();
  inputs.antCount = Field("300");
  inputs.alpha = Field("0,5");
  inputs.strategy = Field("5");
  inputs.evaporation = Field("0,25");
  inputs.robotSize = Field("1,5");
  inputs.goalHits = Field("7");  // not ticked: off, limit 0
  inputs.timeOn = true;
  inputs.timeMs = Field("70000");  // 70000 - 65536
  tAntarium colony;
  // The yard must exist before the transfer, since the robot size is stored in colony.yard.
  colony.CreateYard(20, 20);
  TransferSearchInputs(inputs, colony);

  // 300 does not fit in one byte, where it would become 300 - 256 = 44.
  EXPECT_EQ(colony.antCount, 300);
  // The fractions used here are exact in binary, so float values can be compared for equality.
  EXPECT_EQ(colony.alpha, 0.5f);
  EXPECT_EQ(colony.beta, 2.0f);
  EXPECT_EQ(colony.strategy, 5);
  EXPECT_EQ(colony.evaporation, 0.25f);
  EXPECT_EQ(colony.yard->robotMargin, 1.5f);
  EXPECT_EQ(colony.useMaxCycles, 1);
  EXPECT_EQ(colony.maxCycles, 50);
  EXPECT_EQ(colony.useMaxGoalHits, 0);
  EXPECT_EQ(colony.maxGoalHits, 0);
  EXPECT_EQ(colony.useTimeLimit, 1);
  EXPECT_EQ(colony.timeLimitMs, 4464u);
  EXPECT_EQ(colony.startX, 2);
  EXPECT_EQ(colony.startY, 2);
  EXPECT_EQ(colony.goalX, 18);
  EXPECT_EQ(colony.goalY, 18);
}

}  // namespace

}  // namespace antpath
