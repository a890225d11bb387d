/*
 * Checks the reader of scenario files, which list path problems with a map, its size, a start, a
 * goal and the optimal length, one on each line after the version. Good text is compared field by
 * field, bad text by the whole Czech message with its line. The example scenario in the source
 * tree is read as well.
 */
#include "files/moving_ai_scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/app_error.h"

namespace antpath {

namespace {

// Turns a refusal into its message, and an accepted text into "no refusal", which matches none of
// the expected messages.
std::string RefusalOf(const std::string& text) {
  try {
    ScenarioOf(text, "s.scen");
  } catch (const AppError& error) {
    return error.what();
  }
  return "no refusal";
}

TEST(MovingAiScenario, ReadsEveryProblemBetweenTabsOrSpaces) {
  // The first problem is separated by tabs, the second by spaces, with an empty line between them
  // that must not count as a problem. The version is "1.0" here and "1" in the refusals below;
  // both are accepted.
  const std::vector<ScenarioProblem> problems = ScenarioOf(
      "version 1.0\r\n3\tarena.map\t49\t49\t1\t11\t1\t12\t1.00000000\r\n\r\n"
      "7 arena.map 49 49 0 48 48 0 67.88225099\r\n",
      "s.scen");
  // Stops the test on a wrong count, since the lines below index both problems.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].bucket, 3);
  EXPECT_EQ(problems[0].map, "arena.map");
  EXPECT_EQ(problems[0].startY, 11);
  EXPECT_EQ(problems[0].goalY, 12);
  EXPECT_EQ(problems[1].startX, 0);
  EXPECT_EQ(problems[1].startY, 48);
  EXPECT_EQ(problems[1].goalX, 48);
  EXPECT_DOUBLE_EQ(problems[1].optimalLength, 67.88225099);
}

TEST(MovingAiScenario, BadFilesAreRefusedByLine) {
  struct Case {
    const char* name;
    std::string text, message;
  };
  const Case cases[] = {
      {"empty", "", "Scénář s.scen, řádek 1: první řádek musí být 'version 1'"},
      {"version 2", "version 2\n", "Scénář s.scen, řádek 1: první řádek musí být 'version 1'"},
      {"eight fields", "version 1\n0 a.map 4 4 0 0 1 1\n",
       "Scénář s.scen, řádek 2: čekáno 9 polí (skupina, mapa, šířka, výška, start x y, cíl x y, "
       "délka), ne 8"},
      {"negative cell", "version 1\n0 a.map 4 4 -1 0 1 1 1.5\n",
       "Scénář s.scen, řádek 2: start x musí být celé číslo od 0 do 4096, ne '-1'"},
      {"zero width", "version 1\n\n0 a.map 0 4 0 0 1 1 1.5\n",
       "Scénář s.scen, řádek 3: šířka musí být celé číslo od 1 do 4096, ne '0'"},
      {"goal outside", "version 1\n0 a.map 4 4 0 0 1 4 1.5\n",
       "Scénář s.scen, řádek 2: cíl 1,4 leží mimo mapu 4 x 4"},
      {"length with a comma", "version 1\n0 a.map 4 4 0 0 1 1 1,5\n",
       "Scénář s.scen, řádek 2: délka musí být nezáporné číslo s desetinnou tečkou, ne '1,5'"},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusalOf(c.text), c.message) << c.name;
}

TEST(MovingAiScenario, TheExampleScenarioReads) {
  const auto problems = ReadScenario(std::filesystem::path(ANTPATH_SOURCE) / "docs/maps/room.scen");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].map, "room.map");
}

}  // namespace

}  // namespace antpath
