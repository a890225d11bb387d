/*
 * Checks the decisions of the form validators and the messages they show, using texts as a user
 * would type them. Each test wraps its texts in InputField, calls one validator and passes the
 * result to ExpectOutcome, which compares it with the row's decision and with the messages
 * recorded in place of the boxes. A field that must not be read holds "abc", which would raise an
 * error if it were. Recorded messages pile up within one test, so a loop over rows that show
 * messages clears them first.
 */
#include "inputs/validators.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "error_text.h"
#include "platform/locale.h"
#include "recorded_messages.h"
#include "seams.h"
#include "search/yard.h"

namespace antpath {

namespace {

// The texts are compared letter by letter, including this one, which is written without accents.
const char* const kRange = "Zkontrolujte zadane hodnoty, startovni nebo cilovy bod mimo rozsah";
const char* const kSamePoint = "Startovní a cílový bod se musí lišit";
const char* const kPointInside =
    "Startovní nebo cílový bod nesmí být uvnitř přákážky, zkontrolujte zadané parametry.";
const char* const kOutside = "Překážka nesmí ležet mimo model, zkontrolujte zadané parametry.";
const char* const kInsideAnother =
    "Překážka nesmí ležet uvnitř další překážky, zkontrolujte zadané parametry.";
const char* const kInterval = "Koeficient odpařování feromonu musí být v intervalu (0,1>";
const char* const kMinimumSize = "Minimální rozměr modelu je 3x3.";
const char* const kStrategy = "Zkontrolujte strategii ukládání feromonové stopy.";
const char* const kNoCriterion = "Je nutné zadat alespoň jeden parametr ukončení běhu programu.";
const char* const kCheckParameters = "Zkontrolujte zadané parametry.";

using Messages = std::vector<std::string>;

// The decimal comma is what lets rows such as "1,5" and "7,5" be read as fractions.
const NumberLocale kCzech{",", "\u00A0", "d.M.yyyy"};

InputField Field(const char* text) {
  return InputField(text);
}

/// Czech notation and a recorder in place of the message boxes.
class ValidatorTest : public testing::Test {
 protected:
  /// The decision, and the messages in the order the boxes showed them, which the result names
  /// too.
  void ExpectOutcome(const Validation& result, bool ok, const Messages& shown) {
    // Acceptance and messages are checked separately, because a validator may accept and still
    // show a message, or refuse without showing one.
    EXPECT_EQ(result.Accepted(), ok);
    EXPECT_EQ(boxes.shown, shown);
    EXPECT_EQ(result.Shown(), shown);
    // A silent refusal is one with no message at all, such as a zero among the two integers.
    EXPECT_EQ(result.RefusedSilently(), !ok && shown.empty());
  }

  // Collects the messages for the life of the fixture. A parameterised test gets a new fixture for
  // each row and so starts with an empty list.
  RecordedMessages boxes;

 private:
  const ScopedLocale czech{kCzech};
};

struct PairCase {
  const char* name;
  const char* a;
  const char* b;
  bool ok;
};

TEST_F(ValidatorTest, ValidIntEditsNeedsTwoNonZeroNumbers) {
  // The numbers are taken modulo 65536, so 65536 counts as zero. The last row shows that a zero in
  // the first field settles the matter before "abc" is read.
  const PairCase cases[] = {
      {"both non-zero", "5", "7", true},
      {"first zero", "0", "7", false},
      {"second zero", "5", "0", false},
      {"multiple of 65536 reads as zero", "65536", "1", false},
      {"second not read after a zero", "0", "abc", false},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectOutcome(ValidIntEdits(Field(c.a), Field(c.b)), c.ok, {});
  }
  // Here the first number is not zero, so the second field is read and its text raises an error.
  // The error is not shown in a box, as the next check confirms.
  EXPECT_EQ(ErrorOf([] { ValidIntEdits(Field("1"), Field("abc")); }), "'abc' není celé číslo");
  EXPECT_TRUE(boxes.shown.empty());
}

// A row for validators of two real numbers; shown lists the expected messages in order and is
// empty for a silent refusal.
struct RealPairCase {
  const char* name;
  const char* a;
  const char* b;
  bool ok;
  Messages shown;
};

// GoogleTest finds this overload by argument type and prints the row's name instead of its bytes
// when a test fails.
void PrintTo(const RealPairCase& c, std::ostream* os) {
  *os << c.name;
}

class ValidRealEditsNeedsPositiveNumbers : public ValidatorTest,
                                           public testing::WithParamInterface<RealPairCase> {};

TEST_P(ValidRealEditsNeedsPositiveNumbers, DecidesAndShows) {
  const RealPairCase& c = GetParam();
  ExpectOutcome(ValidRealEdits(Field(c.a), Field(c.b)), c.ok, c.shown);
}

// Zero and negative numbers are refused without a message, and there is no upper limit: 1,5 passes
// here, though it is refused as an evaporation coefficient.
const RealPairCase kRealPairCases[] = {
    {"alpha and beta", "3", "2", true, {}},
    {"alpha zero", "0", "2", false, {}},
    {"beta negative", "3", "-1", false, {}},
    {"above one passes", "1,5", "2", true, {}},
    {"second size not read after a zero", "0", "abc", false, {}},
};
INSTANTIATE_TEST_SUITE_P(Rows, ValidRealEditsNeedsPositiveNumbers,
                         testing::ValuesIn(kRealPairCases), ByCaseName());

// Takes the same kind of row as the plain pair, but expects a limit of one on the first number and
// a message when it is exceeded.
class ValidEvaporationAndRobotNeedsACoefficientUpToOne
    : public ValidatorTest,
      public testing::WithParamInterface<RealPairCase> {};

TEST_P(ValidEvaporationAndRobotNeedsACoefficientUpToOne, DecidesAndShows) {
  const RealPairCase& c = GetParam();
  ExpectOutcome(ValidEvaporationAndRobot(Field(c.a), Field(c.b)), c.ok, c.shown);
}

// a: the evaporation coefficient, b: the robot size.
const RealPairCase kEvaporationCases[] = {
    {"coefficient one", "1", "1", true, {}},
    {"coefficient above one", "1,5", "1", false, {kInterval}},
    {"coefficient zero", "0", "1", false, {}},
    {"coefficient negative", "-0,5", "1", false, {}},
    {"robot size above one", "1", "2", true, {}},
    {"coefficient checked after a zero robot size", "2", "0", false, {kInterval}},
    {"robot size not read after a zero coefficient", "0", "abc", false, {}},
};
INSTANTIATE_TEST_SUITE_P(Rows, ValidEvaporationAndRobotNeedsACoefficientUpToOne,
                         testing::ValuesIn(kEvaporationCases), ByCaseName());

// Both sizes must be at least 3, and a smaller one is refused with a message.
TEST_F(ValidatorTest, ValidModelSizeNeedsThreeByThree) {
  // An empty field counts as too small and raises no error. "-1" wraps to 65535 and so passes the
  // minimum.
  const PairCase cases[] = {
      {"three by three", "3", "3", true},         {"two by ten", "2", "10", false},
      {"ten by two", "10", "2", false},           {"empty", "", "5", false},
      {"minus one reads 65535", "-1", "3", true}, {"y not read after a small x", "2", "abc", false},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one recorder, so without this the message of an earlier row would be counted
    // again.
    boxes.shown.clear();
    ExpectOutcome(ValidModelSize(Field(c.a), Field(c.b)), c.ok,
                  c.ok ? Messages{} : Messages{kMinimumSize});
  }
}

// The four texts are the start's x and y followed by the goal's x and y.
struct StartGoalCase {
  const char* name;
  int obstacles;  // how many copies of the obstacle (2, 2)..(4, 4) the 10 x 10 model holds
  const char *sx, *sy, *gx, *gy;
  bool ok;
  Messages shown;
};

void PrintTo(const StartGoalCase& c, std::ostream* os) {
  *os << c.name;
}

// The three checks are not exclusive: a point inside an obstacle is reported even after the range
// or the sameness check has failed.
class ValidStartGoalChecksRangeDistinctnessAndObstacles
    : public ValidatorTest,
      public testing::WithParamInterface<StartGoalCase> {};

TEST_P(ValidStartGoalChecksRangeDistinctnessAndObstacles, DecidesAndShows) {
  const StartGoalCase& c = GetParam();
  tYard yard(10, 10);
  // Identical copies show that a point inside several obstacles still gives a single message.
  for (int i = 0; i < c.obstacles; ++i) yard.AddBlock(2, 2, 4, 4);
  ExpectOutcome(ValidStartGoal(yard, Field(c.sx), Field(c.sy), Field(c.gx), Field(c.gy)), c.ok,
                c.shown);
}

// Borders count as inside: for the obstacle from 2 to 4, the point (4, 4) is refused and (5, 3) is
// accepted. In the row with the goal at x = 11, the range message comes first, and the start at
// (3, 3) then adds the second one. The model's own border is a valid place, so 10 is in range and
// 11 is not.
const StartGoalCase kStartGoalCases[] = {
    {"far corner is in range", 0, "10", "10", "0", "0", true, {}},
    {"start x beyond", 0, "11", "0", "1", "1", false, {kRange}},
    {"start x minus one", 0, "-1", "0", "1", "1", false, {kRange}},
    {"goal y beyond", 0, "0", "0", "0", "11", false, {kRange}},
    {"goal x beyond", 0, "0", "0", "11", "0", false, {kRange}},
    {"same point", 0, "4", "4", "4", "4", false, {kSamePoint}},
    {"start on the left border", 1, "2", "3", "9", "9", false, {kPointInside}},
    {"start on the far corner", 1, "4", "4", "9", "9", false, {kPointInside}},
    {"start beside the obstacle", 1, "5", "3", "9", "9", true, {}},
    {"goal inside", 1, "0", "0", "3", "3", false, {kPointInside}},
    {"start column but not its rows", 1, "3", "5", "9", "9", true, {}},
    {"out of range and inside", 1, "3", "3", "11", "0", false, {kRange, kPointInside}},
    {"same point inside", 1, "3", "3", "3", "3", false, {kSamePoint, kPointInside}},
    {"one message for two obstacles", 2, "3", "3", "9", "9", false, {kPointInside}},
    {"start y not read once x is out", 0, "11", "abc", "abc", "abc", false, {kRange}},
};
INSTANTIATE_TEST_SUITE_P(Rows, ValidStartGoalChecksRangeDistinctnessAndObstacles,
                         testing::ValuesIn(kStartGoalCases), ByCaseName());

// The candidate is given by its position and size, whereas AddBlock takes two opposite corners.
struct BlockCase {
  const char* name;
  bool withObstacle;  // the 10 x 10 model holds the obstacle (2, 2)..(5, 5)
  const char *px, *py, *w, *h;
  bool ok;
  Messages shown;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
  *os << c.name;
}

// An obstacle is refused when it leaves the model or lies wholly within another one; a partial
// overlap is allowed.
class ValidBlockKeepsObstaclesInTheModelAndOutOfOthers
    : public ValidatorTest,
      public testing::WithParamInterface<BlockCase> {};

TEST_P(ValidBlockKeepsObstaclesInTheModelAndOutOfOthers, DecidesAndShows) {
  const BlockCase& c = GetParam();
  tYard yard(10, 10);
  // Added directly, so only the candidate goes through the validator.
  if (c.withObstacle) yard.AddBlock(2, 2, 5, 5);
  ExpectOutcome(ValidBlock(yard, Field(c.px), Field(c.py), Field(c.w), Field(c.h)), c.ok, c.shown);
}

// Position plus size may reach 10 but not pass it: 8 + 2 fits and 8 + 3 = 11 does not, while 7,5 +
// 2,5 is exactly 10. Against the obstacle from 2 to 5, a block from 3 to 4 or from 2 to 5 is
// refused, but one from 1 to 6 encloses it and passes. A negative size is refused even where the
// far corner, 5 - 1 = 4, would still be in the model.
const BlockCase kBlockCases[] = {
    {"touching the far corner", false, "8", "8", "2", "2", true, {}},
    {"beyond the right border", false, "8", "8", "3", "2", false, {kOutside}},
    {"beyond the top border", false, "8", "8", "2", "3", false, {kOutside}},
    {"negative position", false, "-1", "0", "1", "1", false, {kOutside}},
    {"negative size", false, "5", "5", "-1", "1", false, {kOutside}},
    {"the whole model", false, "0", "0", "10", "10", true, {}},
    {"fractions adding up to the border", false, "7,5", "0", "2,5", "1", true, {}},
    {"inside another", true, "3", "3", "1", "1", false, {kInsideAnother}},
    {"equal to another", true, "2", "2", "3", "3", false, {kInsideAnother}},
    {"enclosing another", true, "1", "1", "5", "5", true, {}},
    {"overlapping another", true, "4", "4", "3", "3", true, {}},
    {"sizes not read once x is out", false, "11", "abc", "abc", "abc", false, {kOutside}},
};
INSTANTIATE_TEST_SUITE_P(Rows, ValidBlockKeepsObstaclesInTheModelAndOutOfOthers,
                         testing::ValuesIn(kBlockCases), ByCaseName());

TEST_F(ValidatorTest, ValidStrategyAcceptsOneToFive) {
  // 65537 passes because it is reduced modulo 65536 to 1 before the range is checked.
  const struct {
    const char* name;
    const char* text;
    bool ok;
  } cases[] = {
      {"zero", "0", false},
      {"one", "1", true},
      {"five", "5", true},
      {"six", "6", false},
      {"65537 reads 1", "65537", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.shown.clear();
    ExpectOutcome(ValidStrategy(Field(c.text)), c.ok, c.ok ? Messages{} : Messages{kStrategy});
  }
}

struct StopLimits {
  const char *cycles, *goalHits, *timeMs;
};

// Says which limits are switched on; a limit counts only when it is ticked and not zero.
struct StopTicks {
  bool cycles, goalHits, time;
};

// ok and shown are independent here, since a zero limit can bring a message without a refusal.
struct StopCase {
  const char* name;
  StopLimits limits;
  StopTicks ticked;
  bool ok;
  Messages shown;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

class ValidStopCriteriaNeedsOneTickedNonZeroLimit : public ValidatorTest,
                                                    public testing::WithParamInterface<StopCase> {};

// The last argument is true for each row, yet the row with nothing ticked is refused, so that tick
// does not count as a criterion.
TEST_P(ValidStopCriteriaNeedsOneTickedNonZeroLimit, DecidesAndShows) {
  const StopCase& c = GetParam();
  // The path-length field is not consulted, so its text does not matter.
  ExpectOutcome(
      ValidStopCriteria(Field(c.limits.cycles), Field(c.limits.goalHits), Field(c.limits.timeMs),
                        Field("abc"), c.ticked.cycles, c.ticked.goalHits, c.ticked.time, true),
      c.ok, c.shown);
}

// A zero brings the message even in an unticked field, but it refuses the input only if no other
// ticked limit is usable. With cycles at 100 and an unticked zero the input passes with a message;
// with cycles ticked at 0 it fails. If nothing is ticked and a zero is present, both messages
// appear, the missing criterion first.
const StopCase kStopCases[] = {
    {"nothing ticked", {"100", "1", "1"}, {false, false, false}, false, {kNoCriterion}},
    {"cycles with a hidden zero",
     {"100", "0", "1"},
     {true, false, false},
     true,
     {kCheckParameters}},
    {"cycles ticked at zero", {"0", "1", "1"}, {true, false, false}, false, {kCheckParameters}},
    {"time limit alone", {"1", "1", "500"}, {false, false, true}, true, {}},
    {"nothing ticked and a zero",
     {"0", "1", "1"},
     {false, false, false},
     false,
     {kNoCriterion, kCheckParameters}},
    {"one ticked zero beside a good one",
     {"0", "5", "1"},
     {true, true, false},
     true,
     {kCheckParameters}},
    {"zero reached by modulo",
     {"65536", "1", "1"},
     {true, false, false},
     false,
     {kCheckParameters}},
};
INSTANTIATE_TEST_SUITE_P(Rows, ValidStopCriteriaNeedsOneTickedNonZeroLimit,
                         testing::ValuesIn(kStopCases), ByCaseName());

// Unticking a box does not keep its field from being read: the second limit is unticked here, and
// its text still raises the error.
TEST_F(ValidatorTest, ValidStopCriteriaReadsTheFieldsOfUntickedBoxes) {
  EXPECT_EQ(ErrorOf([] {
              ValidStopCriteria(Field("100"), Field("abc"), Field("1"), Field("1"), true, false,
                                false, false);
            }),
            "'abc' není celé číslo");
}

}  // namespace

}  // namespace antpath
