/*
 * Reads schedules of changes from text, writes them back and fixes the exact wording of refusals.
 * Accepted text is compared with changes built in code, while wrong text goes through RefusalOf,
 * which turns the thrown AppError into its message. The Czech messages are compared whole, so
 * rewording one in the reader means changing it here too.
 */
#include "files/change_schedule.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app_error.h"

namespace antpath {

namespace {

// Accepted text gives "no refusal", which equals none of the expected messages, so the comparison
// fails with readable output. An exception that is not an AppError passes through.
std::string RefusalOf(const std::string& text) {
  try {
    ChangeScheduleOf(text, "z.txt");
  } catch (const AppError& error) {
    return error.what();
  }
  return "no refusal";
}

TEST(ChangeSchedule, EveryKindOfChangeIsReadInTheOrderOfItsLines) {
  // Blank lines, lines starting with #, repeated spaces, a tab and a CR at the line's end make no
  // difference, and 1e1 reads as 10. Boxes count from 1 in the text but from 0 in a change: `move
  // 2` becomes box 1 and `remove 1` box 0.
  const ChangeSchedule schedule = ChangeScheduleOf(
      "antpath-changes 1\n"
      "# a wall across the middle\n"
      "100 add 40 0 42 90\n"
      "\n"
      "100  move\t2 1e1 2.5 30 4\r\n"
      "150 remove 1\n"
      "150 start 3 4\n"
      "160 goal 65535 0\n"
      "170 alpha 1.5\n"
      "170 beta 2e0\n"
      "170 rho 1\n"
      "170 ants 65535\n"
      "170 q0 0\n",
      "z.txt");
  const ChangeSchedule expected = {
      AddBoxChange(100, {40, 0, 42, 90}),
      MoveBoxChange(100, 1, {10, 2.5f, 30, 4}),
      RemoveBoxChange(150, 0),
      PointChange(150, ChangeKind::kMoveStart, {3, 4}),
      PointChange(160, ChangeKind::kMoveGoal, {65535, 0}),
      SettingChange(170, ColonySetting::kAlpha, 1.5f),
      SettingChange(170, ColonySetting::kBeta, 2),
      SettingChange(170, ColonySetting::kRho, 1),
      SettingChange(170, ColonySetting::kAnts, 65535),
      SettingChange(170, ColonySetting::kQ0, 0),
  };
  EXPECT_EQ(schedule, expected);
  // The written text must read back as an equal schedule, so a change to the writer's format needs
  // the matching change in the reader.
  EXPECT_EQ(ChangeScheduleOf(ChangeScheduleText(schedule), "z.txt"), schedule);
}

TEST(ChangeSchedule, TheTextOfAScheduleIsAsciiLinesWithCrLf) {
  const ChangeSchedule schedule = {
      AddBoxChange(100, {40, 0, 42.25f, 90}),
      RemoveBoxChange(200, 6),
      SettingChange(201, ColonySetting::kAnts, 12),
      SettingChange(202, ColonySetting::kRho, 0.875f),
  };
  EXPECT_EQ(ChangeScheduleText(schedule),
            "antpath-changes 1\r\n100 add 40 0 42.25 90\r\n200 remove 7\r\n201 ants 12\r\n"
            "202 rho 0.875\r\n");
}

TEST(ChangeSchedule, AWrongLineIsRefusedWithTheFileTheLineAndItsText) {
  struct Case {
    const char* name;
    const char* line;
    const char* message;
  };
  // The ranges differ at their ends: rho excludes 0, while q0 admits it. 1e39 is refused because
  // it lies beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {"no change after the cycle", "5", "za cyklem chybí změna"},
      {"unknown change", "5 grow 1",
       "neznámá změna 'grow' (známé: add, move, remove, start, goal, alpha, beta, rho, ants, q0)"},
      {"cycle 0", "0 remove 1", "hodnota musí být celé číslo od 1 do 65535, ne '0'"},
      {"cycle not a number", "x remove 1", "hodnota musí být celé číslo od 1 do 65535, ne 'x'"},
      {"box 0", "5 remove 0", "hodnota musí být celé číslo od 1 do 65535, ne '0'"},
      {"too few corners", "5 add 1 2 3", "'add' čeká 4 hodnot, ne 3"},
      {"decimal comma", "5 add 1,5 2 3 4",
       "hodnota musí být konečné číslo s desetinnou tečkou, ne '1,5'"},
      {"infinite corner", "5 add 1 2 1e39 4",
       "hodnota musí být konečné číslo s desetinnou tečkou, ne '1e39'"},
      {"inverted box", "5 move 1 3 2 1 4", "první roh krabice leží vpravo od druhého nebo nad ním"},
      {"start beyond 65535", "5 start 65536 1",
       "hodnota musí být celé číslo od 0 do 65535, ne '65536'"},
      {"goal not whole", "5 goal 1.5 1", "hodnota musí být celé číslo od 0 do 65535, ne '1.5'"},
      {"rho 0", "5 rho 0", "hodnota musí být číslo nad 0 do 1, ne '0'"},
      {"q0 above 1", "5 q0 1.01", "hodnota musí být číslo od 0 do 1, ne '1.01'"},
      {"negative alpha", "5 alpha -1", "hodnota musí být číslo od 0 do 3.4e+38, ne '-1'"},
      {"no ants", "5 ants 0", "hodnota musí být celé číslo od 1 do 65535, ne '0'"},
  };
  // The first line and the comment line both count, which puts the wrong line at 3.
  for (const Case& c : cases)
    EXPECT_EQ(RefusalOf(std::string("antpath-changes 1\n# x\n") + c.line + "\n"),
              std::string("Soubor změn z.txt, řádek 3 '") + c.line + "': " + c.message)
        << c.name;
}

TEST(ChangeSchedule, AFileOutOfOrderOrWithoutItsFirstLineIsRefused) {
  // Only a step back is refused. Neighbouring lines may share a cycle, as the two changes at cycle
  // 100 do in the first test.
  EXPECT_EQ(RefusalOf("antpath-changes 1\n20 remove 1\n10 remove 1\n"),
            "Soubor změn z.txt, řádek 3 '10 remove 1': cyklus 10 leží před cyklem 20 řádku "
            "předtím");
  EXPECT_EQ(RefusalOf("antpath-scene 1\n"),
            "Soubor změn z.txt, řádek 1: první řádek musí být 'antpath-changes 1'");
  EXPECT_EQ(RefusalOf(""), "Soubor změn z.txt, řádek 1: první řádek musí být 'antpath-changes 1'");
}

}  // namespace

}  // namespace antpath
