#include "ui/search_inputs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "search/antarium.h"
#include "search/yard.h"

namespace antpath {

namespace {

using Messages = std::vector<std::string>;

/// Valid inputs under the panel's names, in the comma notation: start (2, 2), goal (18, 18),
/// only the cycle limit ticked.
SearchInputs ValidInputs() {
  return {.antCount = {"eNants", "15"},
          .alpha = {"eAlpha", "3"},
          .beta = {"ebeta", "2"},
          .strategy = {"eaalg", "1"},
          .evaporation = {"epec", "1"},
          .robotSize = {"erob", "1"},
          .cycles = {"estop1", "50"},
          .goalHits = {"estop2", "1"},
          .timeMs = {"eTime", "1"},
          .pathLength = {"eMaxLe", "1"},
          .cyclesOn = true,
          .goalHitsOn = false,
          .timeOn = false,
          .pathLengthOn = false,
          .startX = {"eSNx", "2"},
          .startY = {"eSNY", "2"},
          .goalX = {"eENx", "18"},
          .goalY = {"eEny", "18"}};
}

class SearchInputsTest : public testing::Test {
 protected:
  void SetUp() override {
    SetUserLocale({",", "\u00A0", "d.M.yyyy"});
    SetDialogHandler({.message = [this](const std::string& text) { messages.push_back(text); },
                      .question = {},
                      .error = {}});
    yard.AddBlock(4, 4, 8, 8);
  }
  void TearDown() override {
    SetDialogHandler({});
    SetUserLocale(savedLocale);
  }

  const NumberLocale savedLocale = UserLocale();
  tYard yard{20, 20};
  Messages messages;
};

struct ValidationCase {
  const char* name;
  std::function<void(SearchInputs&)> change;
  bool valid;
  Messages messages;
};

TEST_F(SearchInputsTest, ChecksInOrderUntilTheFirstRefusal) {
  const ValidationCase cases[] = {
      {"valid", [](SearchInputs&) {}, true, {}},
      {"start = goal stops before the bad strategy",
       [](SearchInputs& in) {
         in.goalX = {"eENx", "2"};
         in.goalY = {"eEny", "2"};
         in.strategy = {"eaalg", "9"};
       },
       false,
       {"Startovní a cílový bod se musí lišit"}},
      {"no ants",
       [](SearchInputs& in) {
         in.antCount = {"eNants", "0"};
       },
       false,
       {}},
      {"65536 ants read as 0",
       [](SearchInputs& in) {
         in.antCount = {"eNants", "65536"};
       },
       false,
       {}},
      {"evaporation above 1 under its name",
       [](SearchInputs& in) {
         in.evaporation = {"epec", "1,5"};
       },
       false,
       {"Koeficient odpařování feromonu musí být v intervalu (0,1>"}},
      {"the same number under another name passes",
       [](SearchInputs& in) {
         in.evaporation = {"other", "1,5"};
       },
       true,
       {}},
      {"robot size 0",
       [](SearchInputs& in) {
         in.robotSize = {"erob", "0"};
       },
       false,
       {}},
      {"no criterion ticked",
       [](SearchInputs& in) { in.cyclesOn = false; },
       false,
       {"Je nutné zadat alespoň jeden parametr ukončení běhu programu."}},
  };
  for (const ValidationCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    SearchInputs inputs = ValidInputs();
    c.change(inputs);
    EXPECT_EQ(ValidSearchInputs(yard, inputs), c.valid);
    EXPECT_EQ(messages, c.messages);
  }
}

TEST_F(SearchInputsTest, NotANumberRaisesItsError) {
  SearchInputs inputs = ValidInputs();
  inputs.beta = {"ebeta", "dva"};
  try {
    ValidSearchInputs(yard, inputs);
    FAIL() << "no error";
  } catch (const AppError& error) {
    EXPECT_EQ(std::string(error.what()), "'dva' není reálné číslo");
  }
}

TEST_F(SearchInputsTest, TransferCopiesEveryValue) {
  SearchInputs inputs = ValidInputs();
  inputs.antCount = {"eNants", "300"};
  inputs.alpha = {"eAlpha", "0,5"};
  inputs.strategy = {"eaalg", "5"};
  inputs.evaporation = {"epec", "0,25"};
  inputs.robotSize = {"erob", "1,5"};
  inputs.goalHits = {"estop2", "7"};  // not ticked: off, limit 0
  inputs.timeOn = true;
  inputs.timeMs = {"eTime", "70000"};  // 70000 - 65536
  tAntarium colony;
  colony.CreateYard(20, 20);
  TransferSearchInputs(inputs, colony);

  EXPECT_EQ(colony.antCount, 300);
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
