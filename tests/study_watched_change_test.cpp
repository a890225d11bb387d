/*
 * Applies changes to a WatchedRun between its cycles and checks that each is either refused with
 * an AppError or in force at once. After a refusal the run must keep what it had and still be able
 * to step. After a change of the scene, the optimum and its walk are compared with those of a
 * graph prepared afresh from the changed yard. Each run is made from the fixture's study, whose
 * own optimum serves as the value before the change.
 */
#include "study/run/watched_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/app_error.h"
#include "search/shortest_path.h"
#include "study/run/colony_option.h"
#include "study/run/study_run.h"
#include "wide_scene.h"

namespace antpath {

namespace {

class WatchedChange : public testing::Test {
 protected:
  WatchedChange() : model(WideModel()), study(*model, {WideInputs()}) {}

  // Declared before study because the constructor passes *model on to it.
  std::unique_ptr<tYard> model;
  PreparedStudy study;
};

TEST_F(WatchedChange, AChangeThatPutsTheStartOrGoalInsideABoxOrOutsideTheAreaIsRefused) {
  struct Case {
    const char* name;
    SceneChange change;
    const char* message;
  };
  const char* inBox =
      "Startovní nebo cílový bod nesmí být uvnitř přákážky, zkontrolujte zadané parametry.";
  const char* outside = "Zkontrolujte zadane hodnoty, startovni nebo cilovy bod mimo rozsah";
  // The start is at (2, 10) and the goal at (58, 10). A border counts as inside: the box moved to
  // {58, 2, 59, 10} only touches the goal with its corner and is still refused. Boxes are numbered
  // from 0 in a change but from 1 in the message, so removing box 3 of three complains about
  // number 4.
  const Case cases[] = {
      {"a box over the start", AddBoxChange(3, {1, 9, 3, 11}), inBox},
      {"a box onto the goal's border", MoveBoxChange(3, 1, {58, 2, 59, 10}), inBox},
      {"a box beyond the area", AddBoxChange(3, {50, 15, 61, 18}),
       "Překážka nesmí ležet mimo model, zkontrolujte zadané parametry."},
      {"the start into a box", PointChange(3, ChangeKind::kMoveStart, {30, 10}), inBox},
      {"the goal onto a box's corner", PointChange(3, ChangeKind::kMoveGoal, {44, 12}), inBox},
      {"the goal beyond the area", PointChange(3, ChangeKind::kMoveGoal, {61, 10}), outside},
      {"the start onto the goal", PointChange(3, ChangeKind::kMoveStart, {58, 10}),
       "Startovní a cílový bod se musí lišit"},
      {"a fourth of three boxes", RemoveBoxChange(3, 3),
       "Překážka 4 neexistuje, model má 3 překážek"},
      {"no evaporation", SettingChange(3, ColonySetting::kRho, 0),
       "Rho musí být číslo nad 0 do 1, ne 0"},
      {"half an ant", SettingChange(3, ColonySetting::kAnts, 2.5f),
       "Počet mravenců musí být celé číslo od 1 do 65535, ne 2.5"},
      {"a negative alpha", SettingChange(3, ColonySetting::kAlpha, -1),
       "Alfa musí být konečné číslo od 0, ne -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a run of its own, one cycle old, so that no case can lean on what an earlier
    // one left behind.
    WatchedRun run(study, 0, nullptr, 1);
    run.Step();
    // Stays as it is when Apply throws nothing, so the comparison below then fails with a readable
    // text.
    std::string refusal = "no refusal";
    try {
      run.Apply(c.change);
    } catch (const AppError& error) {
      refusal = error.what();
    }
    EXPECT_EQ(refusal, c.message);
    // Nothing of the refused change may stick: no fourth box, no new optimum, and the next cycle
    // still runs.
    EXPECT_EQ(run.Graph().blockCount, 3u);
    EXPECT_EQ(run.Optimum(), study.Optimum());
    EXPECT_TRUE(run.Step());
  }
}

TEST_F(WatchedChange, ASettingTheColonyCannotTakeIsRefusedAndOneItCanIsInForce) {
  const StudyColony shortest = ParseColony("shortest");
  WatchedRun run(study, 0, &shortest, 1);
  run.Step();
  std::string refusal = "no refusal";
  try {
    // A rho of 1 is within the setting's own range, above 0 up to 1; it is this colony's max-min
    // limits that rule it out.
    run.Apply(SettingChange(1, ColonySetting::kRho, 1));
  } catch (const AppError& error) {
    refusal = error.what();
  }
  EXPECT_EQ(refusal, "Meze max-min potřebují odpařování, rho pod 1");
  EXPECT_EQ(run.VariantNow().persistence, shortest.variant.persistence);
  run.Apply(SettingChange(1, ColonySetting::kRho, 0.5f));
  run.Apply(SettingChange(1, ColonySetting::kAnts, 3));
  EXPECT_EQ(run.VariantNow().persistence, 0.5f);
  // The new count must show both in the settings and in the number of ants the run hands out.
  EXPECT_EQ(run.SettingsNow().antCount, 3);
  EXPECT_EQ(run.AntCount(), 3u);
  EXPECT_TRUE(run.Step());
}

TEST_F(WatchedChange, AfterAChangeTheOptimumAndItsWalkAreThoseOfTheNewScene) {
  WatchedRun run(study, 0, nullptr, 1);
  for (int cycle = 0; cycle < 5; ++cycle) run.Step();
  // A wall across the middle with one gap at the top.
  run.Apply(AddBoxChange(5, {36, 0, 38, 17}));
  std::unique_ptr<tYard> changed = WideModel();
  changed->AddBlock(36, 0, 38, 17);
  // The margin has to be in place before the yard goes to PreparedGraph, or the reference would be
  // for a robot of another size.
  changed->robotMargin = study.Graph().robotMargin;
  // Beta raises the desirabilities only: the optimum is one of distances.
  const PreparedGraph fresh(std::move(changed), 2, 10, 58, 10, 1);
  ASSERT_TRUE(run.Optimum());
  EXPECT_EQ(run.Optimum(), ShortestStartGoalDistance(fresh.Yard()));
  // The wall spans y 0 to 17 and so crosses the straight line at y = 10 from start to goal. An
  // optimum left over from the old scene would fail here.
  EXPECT_GT(*run.Optimum(), *study.Optimum());
  EXPECT_EQ(run.OptimumWalk(), ShortestStartGoalPath(fresh.Yard()));
  EXPECT_EQ(run.Graph().nodeCount, fresh.Yard().nodeCount);
  while (run.Step()) {
  }
  ASSERT_TRUE(run.Found());
  // No walk in the new scene can beat its optimum, so a shorter best length carried over from the
  // first five cycles would show up here. The small slack is for rounding in the summed lengths.
  EXPECT_GE(run.BestLength(), *run.Optimum() - 1e-3);
}

}  // namespace

}  // namespace antpath
