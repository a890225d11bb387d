// The ant steps a watched colony tells: each step's kind, told from where the ant stood before
// and where the colony shows it after, and their replay, which ends with the ants where the
// colony left them.

#include "study/run/ant_steps.h"

#include <gtest/gtest.h>

#include <vector>

#include "search/stepped_colony.h"

namespace antpath {
namespace {

constexpr uint32_t kStart = 10, kGoal = 11;

/// An ant's place as the colony shows it, its walk held.
struct Place {
  std::vector<uint32_t> walk;
  uint32_t node;
  bool arrived = false, stuck = false;
  uint32_t stepsBack = 0;
};

/// A colony of one ant whose places a test sets, telling its observer of each.
class ScriptedColony final : public SteppedColony {
 public:
  bool Cycle() override { return true; }
  const ColonyOutcome& Outcome() const override { return outcome; }
  const std::vector<float>& Pheromone() const override { return pheromone; }
  size_t AntCount() const override { return 1; }
  AntPlace Ant(size_t) const override {
    return {place.walk, place.node, place.arrived, place.stuck, place.stepsBack};
  }
  uint32_t Restarts() const override { return 0; }
  void ObserveSteps(AntStepObserver observer) override { onStep = std::move(observer); }

  void Tell(Place next) {
    place = std::move(next);
    onStep(0);
  }

 private:
  ColonyOutcome outcome;
  std::vector<float> pheromone;
  Place place{{}, kStart};
  AntStepObserver onStep;
};

struct Case {
  const char* name;
  std::vector<Place> places;  // as the colony shows the ant after each step
  std::vector<StepKind> kinds;
};

const Case kCases[] = {
    {"on to the next node", {{{kStart}, 3}}, {StepKind::kStep}},
    {"a step back on the way",
     {{{kStart}, 3}, {{kStart, 3}, 5}, {{kStart}, 3, false, false, 1}},
     {StepKind::kStep, StepKind::kStep, StepKind::kStepBack}},
    // It leaves the ant as a new start from the start would: its walk empty, at the start.
    {"a step back to the start",
     {{{kStart}, 3}, {{}, kStart, false, false, 1}},
     {StepKind::kStep, StepKind::kStepBack}},
    {"a new start after a dead end",
     {{{kStart}, 3}, {{}, kStart}},
     {StepKind::kStep, StepKind::kBackToStart}},
    {"a dead end at the start", {{{kStart}, kStart, false, true}}, {StepKind::kDeadEnd}},
    {"an arrival",
     {{{kStart}, 3}, {{kStart, 3}, kGoal}, {{kStart, 3, kGoal}, kGoal, true}},
     {StepKind::kStep, StepKind::kStep, StepKind::kArrival}},
    {"a local search's shorter walk after the arrival",
     {{{kStart}, 3},
      {{kStart, 3}, 5},
      {{kStart, 3, 5}, kGoal},
      {{kStart, 3, 5, kGoal}, kGoal, true},
      {{kStart, 5, kGoal}, kGoal, true}},
     {StepKind::kStep, StepKind::kStep, StepKind::kStep, StepKind::kArrival, StepKind::kShortened}},
};

TEST(CycleSteps, TellsEachStepsKindAndReplaysToWhereTheColonyLeftTheAnt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScriptedColony colony;
    CycleSteps steps(colony, kStart);
    steps.BeginCycle();
    for (const Place& place : c.places) colony.Tell(place);
    std::vector<StepKind> kinds;
    for (const AntStep& step : steps.Steps()) kinds.push_back(step.kind);
    EXPECT_EQ(kinds, c.kinds);
    const ReplayedAnt ant = ReplaySteps(steps.Steps(), 1, kStart).front();
    const Place& last = c.places.back();
    EXPECT_EQ(ant.walk, last.walk);
    EXPECT_EQ(ant.node, last.node);
    EXPECT_EQ(ant.arrived, last.arrived);
    EXPECT_EQ(ant.stuck, last.stuck);
  }
}

}  // namespace
}  // namespace antpath
