#include "ui/input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "search/yard.h"

namespace antpath {

namespace {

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

const NumberLocale kCzech{",", "\u00A0", "d.M.yyyy"};
const NumberLocale kEnglish{".", ",", "M/d/yy"};

/// Czech notation and a recorder in place of the message boxes.
class InputTest : public testing::Test {
 protected:
  void SetUp() override {
    SetUserLocale(kCzech);
    SetDialogHandler({.message = [this](const std::string& text) { messages.push_back(text); },
                      .question = [](const std::string&) { return false; },
                      .error = [this](const std::string& text) { errors.push_back(text); }});
  }
  void TearDown() override {
    SetDialogHandler({});
    SetUserLocale(saved);
  }

  static InputField Field(const char* text, const char* name = "field") { return {name, text}; }

  const NumberLocale saved = UserLocale();
  Messages messages;
  Messages errors;
};

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const AppError& error) {
    return error.what();
  }
  return "";
}

// ---- Reading ---------------------------------------------------------------------------------

struct RealCase {
  const char* name;
  const char* text;
  std::optional<float> value;  // none: not a real number
};

TEST_F(InputTest, ReadRealEditInCzechNotation) {
  const RealCase cases[] = {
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
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value) {
      EXPECT_EQ(ReadRealEdit(Field(c.text)), *c.value);
    } else {
      EXPECT_EQ(ErrorOf([&] { ReadRealEdit(Field(c.text)); }),
                std::string("'") + c.text + "' není reálné číslo");
    }
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(InputTest, ReadRealEditFollowsTheUsersSeparator) {
  SetUserLocale(kEnglish);
  EXPECT_EQ(ReadRealEdit(Field("1.5")), 1.5f);
  EXPECT_EQ(ErrorOf([] { ReadRealEdit(Field("1,5")); }), "'1,5' není reálné číslo");
}

TEST_F(InputTest, ErrorTextHoldsTheUntrimmedText) {
  EXPECT_EQ(ErrorOf([] { ReadRealEdit(Field(" abc ")); }), "' abc ' není reálné číslo");
  EXPECT_EQ(ErrorOf([] { ReadIntEdit(Field(" 1,5\t")); }), "' 1,5\t' není celé číslo");
}

struct IntCase {
  const char* name;
  const char* text;
  std::optional<uint16_t> value;  // none: not a whole number
};

TEST_F(InputTest, ReadIntEditTakesTheNumberModulo65536) {
  const IntCase cases[] = {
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
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value) {
      EXPECT_EQ(ReadIntEdit(Field(c.text)), *c.value);
    } else {
      EXPECT_EQ(ErrorOf([&] { ReadIntEdit(Field(c.text)); }),
                std::string("'") + c.text + "' není celé číslo");
    }
  }
}

/// A shown, active window with two fields; the first one has the focus.
class FocusTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(edit);
    edit->setObjectName("eAlpha");
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(other->hasFocus()) << "the platform gives no keyboard focus";
  }

  QWidget window;
  QLineEdit* other = new QLineEdit(&window);
  QLineEdit* edit = new QLineEdit(&window);
};

TEST_F(FocusTest, FieldWithoutANumberTakesTheFocus) {
  edit->setText("abc");
  EXPECT_EQ(ErrorOf([&] { ReadRealEdit(edit); }), "'abc' není reálné číslo");
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(FocusTest, FieldThatCannotTakeTheFocusStillFails) {
  edit->setText("x");
  edit->hide();
  EXPECT_EQ(ErrorOf([&] { ReadIntEdit(edit); }), "'x' není celé číslo");
  EXPECT_TRUE(other->hasFocus());

  edit->show();
  edit->setEnabled(false);
  EXPECT_EQ(ErrorOf([&] { ReadIntEdit(edit); }), "'x' není celé číslo");
  EXPECT_TRUE(other->hasFocus());
}

TEST_F(FocusTest, QtFieldGivesItsNameAndText) {
  edit->setText(" 2,5 ");
  const InputField field(edit);
  EXPECT_EQ(field.Name(), "eAlpha");
  EXPECT_EQ(field.Text(), " 2,5 ");
  EXPECT_EQ(ReadRealEdit(field), 2.5f);
}

// ---- Validators ------------------------------------------------------------------------------

struct PairCase {
  const char* name;
  const char* a;
  const char* b;
  bool ok;
};

TEST_F(InputTest, ValidIntEditsNeedsTwoNonZeroNumbers) {
  const PairCase cases[] = {
      {"both non-zero", "5", "7", true},
      {"first zero", "0", "7", false},
      {"second zero", "5", "0", false},
      {"multiple of 65536 reads as zero", "65536", "1", false},
      {"second not read after a zero", "0", "abc", false},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ValidIntEdits(Field(c.a), Field(c.b)), c.ok);
  }
  EXPECT_EQ(ErrorOf([] { ValidIntEdits(Field("1"), Field("abc")); }), "'abc' není celé číslo");
  EXPECT_TRUE(messages.empty());
}

struct RealPairCase {
  const char* name;
  const char* aName;
  const char* a;
  const char* bName;
  const char* b;
  bool ok;
  Messages shown;
};

TEST_F(InputTest, ValidRealEditsNeedsPositiveNumbersAndACoefficientUpToOne) {
  const RealPairCase cases[] = {
      {"alpha and beta", "eAlpha", "3", "ebeta", "2", true, {}},
      {"alpha zero", "eAlpha", "0", "ebeta", "2", false, {}},
      {"beta negative", "eAlpha", "3", "ebeta", "-1", false, {}},
      {"coefficient one", "epec", "1", "erob", "1", true, {}},
      {"coefficient above one", "epec", "1,5", "erob", "1", false, {kInterval}},
      {"coefficient zero", "epec", "0", "erob", "1", false, {}},
      {"coefficient negative", "epec", "-0,5", "erob", "1", false, {}},
      {"above one in another field", "eAlpha", "1,5", "ebeta", "2", true, {}},
      {"coefficient as second field", "erob", "1", "epec", "2", false, {kInterval}},
      {"second coefficient checked after a zero", "erob", "0", "epec", "2", false, {kInterval}},
      {"second size not read after a zero", "EditXLRes", "0", "EditYLRes", "abc", false, {}},
  };
  for (const RealPairCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    EXPECT_EQ(ValidRealEdits(Field(c.a, c.aName), Field(c.b, c.bName)), c.ok);
    EXPECT_EQ(messages, c.shown);
  }
}

TEST_F(InputTest, ValidModelSizeNeedsThreeByThree) {
  const PairCase cases[] = {
      {"three by three", "3", "3", true},         {"two by ten", "2", "10", false},
      {"ten by two", "10", "2", false},           {"empty", "", "5", false},
      {"minus one reads 65535", "-1", "3", true}, {"y not read after a small x", "2", "abc", false},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    EXPECT_EQ(ValidModelSize(Field(c.a), Field(c.b)), c.ok);
    EXPECT_EQ(messages, c.ok ? Messages{} : Messages{kMinimumSize});
  }
}

struct StartGoalCase {
  const char* name;
  int obstacles;  // how many copies of the obstacle (2, 2)..(4, 4) the 10 x 10 model holds
  const char *sx, *sy, *gx, *gy;
  bool ok;
  Messages shown;
};

TEST_F(InputTest, ValidStartGoalChecksRangeDistinctnessAndObstacles) {
  const StartGoalCase cases[] = {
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
  for (const StartGoalCase& c : cases) {
    SCOPED_TRACE(c.name);
    tYard yard(10, 10);
    for (int i = 0; i < c.obstacles; ++i) yard.AddBlock(2, 2, 4, 4);
    messages.clear();
    EXPECT_EQ(ValidStartGoal(yard, Field(c.sx), Field(c.sy), Field(c.gx), Field(c.gy)), c.ok);
    EXPECT_EQ(messages, c.shown);
  }
}

struct BlockCase {
  const char* name;
  bool withObstacle;  // the 10 x 10 model holds the obstacle (2, 2)..(5, 5)
  const char *px, *py, *w, *h;
  bool ok;
  Messages shown;
};

TEST_F(InputTest, ValidBlockKeepsObstaclesInTheModelAndOutOfOthers) {
  const BlockCase cases[] = {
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
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    tYard yard(10, 10);
    if (c.withObstacle) yard.AddBlock(2, 2, 5, 5);
    messages.clear();
    EXPECT_EQ(ValidBlock(yard, Field(c.px), Field(c.py), Field(c.w), Field(c.h)), c.ok);
    EXPECT_EQ(messages, c.shown);
  }
}

TEST_F(InputTest, ValidStrategyAcceptsOneToFive) {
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
    messages.clear();
    EXPECT_EQ(ValidStrategy(Field(c.text)), c.ok);
    EXPECT_EQ(messages, c.ok ? Messages{} : Messages{kStrategy});
  }
}

struct StopCase {
  const char* name;
  const char *cycles, *goalHits, *timeMs;
  bool cyclesOn, goalHitsOn, timeOn;
  bool ok;
  Messages shown;
};

TEST_F(InputTest, ValidStopCriteriaNeedsOneTickedNonZeroLimit) {
  const StopCase cases[] = {
      {"nothing ticked", "100", "1", "1", false, false, false, false, {kNoCriterion}},
      {"cycles with a hidden zero", "100", "0", "1", true, false, false, true, {kCheckParameters}},
      {"cycles ticked at zero", "0", "1", "1", true, false, false, false, {kCheckParameters}},
      {"time limit alone", "1", "1", "500", false, false, true, true, {}},
      {"nothing ticked and a zero",
       "0",
       "1",
       "1",
       false,
       false,
       false,
       false,
       {kNoCriterion, kCheckParameters}},
      {"one ticked zero beside a good one",
       "0",
       "5",
       "1",
       true,
       true,
       false,
       true,
       {kCheckParameters}},
      {"zero reached by modulo", "65536", "1", "1", true, false, false, false, {kCheckParameters}},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    // The path-length field is not consulted, so its text does not matter.
    EXPECT_EQ(ValidStopCriteria(Field(c.cycles), Field(c.goalHits), Field(c.timeMs), Field("abc"),
                                c.cyclesOn, c.goalHitsOn, c.timeOn, true),
              c.ok);
    EXPECT_EQ(messages, c.shown);
  }
}

TEST_F(InputTest, ValidStopCriteriaReadsTheFieldsOfUntickedBoxes) {
  EXPECT_EQ(ErrorOf([] {
              ValidStopCriteria(Field("100"), Field("abc"), Field("1"), Field("1"), true, false,
                                false, false);
            }),
            "'abc' není celé číslo");
}

}  // namespace

}  // namespace antpath
