/*
 * Records what each ant did in a cycle as a list of typed steps, and rebuilds the ants from such a
 * list. The constructor hooks Note into the colony as its step observer; Note compares the ant
 * with the Standing its previous step left, and KindOf names the difference. BeginCycle must run
 * before each cycle, because it puts those standings back at the start. ReplaySteps applies the
 * kinds in recorded order to fresh ants.
 */
#include "study/run/ant_steps.h"

#include <cassert>

#include "search/yard.h"

namespace antpath {

// An arrived ant makes no step: what it is told of is a local search's new walk. A step back
// to the start leaves the ant as a new start from there would, but for the dead end it counts.
StepKind CycleSteps::KindOf(const Standing& before, const AntPlace& after) {
  // The first test that holds wins, so the flags come before the counters: an arrived or stuck ant
  // must not be judged by its walk's length.
  if (before.arrived) return StepKind::kShortened;
  if (after.arrived) return StepKind::kArrival;
  if (after.stuck) return StepKind::kDeadEnd;
  if (after.stepsBack > before.stepsBack) {
    assert(after.walk.size() + 1 == before.walkSize);
    return StepKind::kStepBack;
  }
  if (after.walk.size() == before.walkSize + 1 && after.node != before.node) return StepKind::kStep;
  assert(after.walk.empty());
  return StepKind::kBackToStart;
}

CycleSteps::CycleSteps(SteppedColony& colony, uint32_t start)
    : colony(colony), start(start), standing(colony.AntCount()) {
  colony.ObserveSteps([this](size_t ant) { Note(ant); });
}

// The observer captures this object, so it is replaced by an empty one before the object goes.
CycleSteps::~CycleSteps() {
  colony.ObserveSteps({});
}

void CycleSteps::BeginCycle() {
  const ColonyOutcome& outcome = colony.Outcome();
  steps.clear();
  for (Standing& ant : standing) ant = {start, 0, 0, false};
  pheromoneBefore = colony.Pheromone();
  bestWalkBefore.clear();
  for (const tNode* node : outcome.bestPath) bestWalkBefore.push_back(node->index);
}

void CycleSteps::Note(size_t ant) {
  const AntPlace after = colony.Ant(ant);
  Standing& before = standing[ant];
  const StepKind kind = KindOf(before, after);
  std::vector<uint32_t> walk;
  if (kind == StepKind::kShortened) walk.assign(after.walk.begin(), after.walk.end());
  steps.push_back({static_cast<uint32_t>(ant), before.node, after.node, kind, std::move(walk)});
  // Updated last, because the recorded step still needs the old node as its origin.
  before = {after.node, after.walk.size(), after.stepsBack, after.arrived};
}

std::vector<ReplayedAnt> ReplaySteps(std::span<const AntStep> steps, size_t antCount,
                                     uint32_t start) {
  std::vector<ReplayedAnt> ants(antCount);
  for (ReplayedAnt& ant : ants) ant.node = start;
  for (const AntStep& step : steps) {
    ReplayedAnt& ant = ants[step.ant];
    switch (step.kind) {
      case StepKind::kStep:
        // The walk holds the nodes left behind, not the one the ant stands at: from start 5, a
        // step to 8 gives walk {5}, and the arrival there makes it {5, 8}.
        ant.walk.push_back(step.from);
        break;
      case StepKind::kArrival:
        ant.walk.push_back(step.from);
        ant.arrived = true;
        break;
      case StepKind::kDeadEnd:
        ant.walk.push_back(step.from);
        ant.stuck = true;
        break;
      case StepKind::kBackToStart:
        ant.walk.clear();
        break;
      case StepKind::kStepBack:
        ant.walk.pop_back();
        break;
      case StepKind::kShortened:
        ant.walk = step.walk;
        break;
    }
    ant.node = step.to;
  }
  return ants;
}

}  // namespace antpath
