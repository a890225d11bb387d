#include "study/run/ant_steps.h"

#include <cassert>

#include "search/yard.h"

namespace antpath {

namespace {

/// The kind of a step that left `after` where it stood at `before` with a walk of `walkSize`.
StepKind KindOf(uint32_t before, size_t walkSize, const AntPlace& after) {
  if (after.arrived) return StepKind::kArrival;
  if (after.stuck) return StepKind::kDeadEnd;
  if (after.walk.size() == walkSize + 1 && after.node != before) return StepKind::kStep;
  if (after.walk.empty()) return StepKind::kBackToStart;
  assert(after.walk.size() + 1 == walkSize);
  return StepKind::kStepBack;
}

}  // namespace

CycleSteps::CycleSteps(SteppedColony& colony, uint32_t start)
    : colony(colony), start(start), standing(colony.AntCount()) {
  colony.ObserveSteps([this](size_t ant) { Note(ant); });
}

CycleSteps::~CycleSteps() {
  colony.ObserveSteps({});
}

void CycleSteps::BeginCycle() {
  const ColonyOutcome& outcome = colony.Outcome();
  steps.clear();
  for (Standing& ant : standing) ant = {start, 0};
  pheromoneBefore = colony.Pheromone();
  bestWalkBefore.clear();
  for (const tNode* node : outcome.bestPath) bestWalkBefore.push_back(node->index);
}

void CycleSteps::Note(size_t ant) {
  const AntPlace after = colony.Ant(ant);
  Standing& before = standing[ant];
  steps.push_back({static_cast<uint32_t>(ant), before.node, after.node,
                   KindOf(before.node, before.walkSize, after)});
  before = {after.node, after.walk.size()};
}

std::vector<ReplayedAnt> ReplaySteps(std::span<const AntStep> steps, size_t antCount,
                                     uint32_t start) {
  std::vector<ReplayedAnt> ants(antCount);
  for (ReplayedAnt& ant : ants) ant.node = start;
  for (const AntStep& step : steps) {
    ReplayedAnt& ant = ants[step.ant];
    switch (step.kind) {
      case StepKind::kStep:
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
    }
    ant.node = step.to;
  }
  return ants;
}

}  // namespace antpath
