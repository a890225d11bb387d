#include "search/antarium.h"

#include "platform/clock.h"
#include "render/canvas.h"

namespace {

/// Walking always ends this long after the ants started, whatever criteria are set.
constexpr uint32_t kTimeCapMs = 15'000;
constexpr int kNotFoundFontHeight = 35;  // pixels

uint32_t ElapsedSinceStart(const tAntarium& colony) {
  return ElapsedMs(colony.startTimeMs, MillisecondOfDay());
}

bool GoalHitsReached(const tAntarium& colony, uint16_t goalHits) {
  return colony.useMaxGoalHits == 1 && goalHits >= colony.maxGoalHits;
}

bool TimeLimitReached(const tAntarium& colony) {
  return colony.useTimeLimit == 1 && ElapsedSinceStart(colony) >= colony.timeLimitMs;
}

/// The tests made before every step, in their order.
bool StopBeforeStep(const tAntarium& colony, const tAnt& ant, uint16_t goalHits) {
  return ElapsedSinceStart(colony) > kTimeCapMs || ant.current->degree == 0 ||
         GoalHitsReached(colony, goalHits) || TimeLimitReached(colony);
}

void CreateAnts(tAntarium& colony) {
  tYard& yard = *colony.yard;
  tNode* start = yard.nodes[yard.nodeCount - 2].get();
  tNode* goal = yard.nodes[yard.nodeCount - 1].get();
  colony.ants.reserve(colony.antCount);
  for (uint16_t i = 0; i < colony.antCount; ++i)
    colony.ants.push_back(
        std::make_unique<tAnt>(&yard, start, goal, colony.strategy, colony.alpha, colony.beta));
}

/// The walking phase: the ants step in turn until one arrives at the goal (true) or a test
/// before a step stops the walking (false). A colony without ants stops before any step.
bool WalkUntilArrival(tAntarium& colony, uint16_t& goalHits) {
  if (colony.ants.empty()) return false;
  for (size_t k = 0;; k = (k + 1) % colony.ants.size()) {
    tAnt& ant = *colony.ants[k];
    if (StopBeforeStep(colony, ant, goalHits)) return false;
    ant.Step();
    if (ant.atGoal == 1) {
      colony.found = 1;
      ++goalHits;
      return true;
    }
  }
}

/// An arrival becomes the best walk when it is the first or strictly shorter, so a found path
/// is always a real walk, however long.
void RecordBestWalk(tAntarium& colony) {
  for (const auto& ant : colony.ants) {
    if (ant->atGoal != 1) continue;
    if (!colony.bestPath.empty() && !(ant->pathLength < colony.bestLength)) continue;
    colony.bestLength = ant->pathLength;
    colony.bestPath.clear();
    for (const uint16_t index : ant->path)
      colony.bestPath.push_back(colony.yard->nodes[index].get());
  }
}

bool CyclesEnd(const tAntarium& colony, bool walkingStopped, uint16_t goalHits) {
  return walkingStopped || (colony.useMaxCycles == 1 && colony.cycle >= colony.maxCycles) ||
         GoalHitsReached(colony, goalHits) || TimeLimitReached(colony);
}

void WriteNotFound(Canvas& image) {
  image.SetFontHeight(kNotFoundFontHeight);
  image.TextOut(image.Width() / 2, image.Height() / 2, "Cesta nenalezena.");
}

}  // namespace

void tAntarium::CreateYard(uint16_t sizeX, uint16_t sizeY) {
  yard = std::make_unique<tYard>(sizeX, sizeY);
}

void tAntarium::Run() {
  yard->BuildGraph(startX, startY, goalX, goalY);
  yard->ApplyBeta(beta);
  runStarted = 1;
  Draw();
  CreateAnts(*this);

  uint16_t goalHits = 0;  // cycles that ended with an arrival
  cycle = 0;
  found = 0;
  // The squared diagonal, not the diagonal: what a run without arrival reports.
  bestLength = yard->sizeX * yard->sizeX + yard->sizeY * yard->sizeY;
  startTimeMs = MillisecondOfDay();
  bool walkingStopped = false;
  do {
    walkingStopped = !WalkUntilArrival(*this, goalHits);
    for (const auto& ant : ants) ant->Deposit();
    RecordBestWalk(*this);
    for (const auto& ant : ants) ant->Reset();
    ++cycle;
    if (cycleObserver) cycleObserver(cycle);
  } while (!CyclesEnd(*this, walkingStopped, goalHits));
  endTimeMs = MillisecondOfDay();

  Draw();
  if (found == 0) WriteNotFound(*image);
  WriteReport();
}
