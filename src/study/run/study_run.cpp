#include "study/run/study_run.h"

#include <cassert>
#include <future>
#include <memory>
#include <utility>

#include "files/model_store.h"
#include "files/run_report.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "search/antarium.h"
#include "search/shortest_path.h"
#include "search/variant_colony.h"
#include "study/run/changing_run.h"
#include "study/run/cycle_watch.h"
#include "study/run/recorded_run.h"

namespace antpath {

namespace {

/// The model's size, obstacles, robot margin and visibility rule, without a graph.
std::unique_ptr<tYard> CopyOfModel(const tYard& model) {
  auto copy = std::make_unique<tYard>(static_cast<uint16_t>(model.sizeX),
                                      static_cast<uint16_t>(model.sizeY));
  for (const auto& block : model.blocks) copy->AddBlock(block->x1, block->y1, block->x2, block->y2);
  copy->robotMargin = model.robotMargin;
  copy->visibility = model.visibility;
  return copy;
}

/// A canvas for the backdrops holding the labels of every node a model of `blockCount`
/// obstacles can have, taken from the font engine: most of the time of a first drawing of a
/// graph goes to them. Where the backdrop is drawn aside, they are taken on a thread of their
/// own while the graph is built, otherwise by the drawing of the backdrop.
std::shared_future<Canvas> LabelledCanvas(uint32_t blockCount, BackdropDrawing drawing) {
  const auto policy =
      drawing == BackdropDrawing::kAside ? std::launch::async : std::launch::deferred;
  return std::async(policy, [blockCount] {
    Canvas canvas(kImageWidth, kImageHeight);
    PrepareNodeLabels(canvas, 4 * blockCount + 2);
    return canvas;
  });
}

using Backdrop = std::shared_future<std::unique_ptr<const SceneBackdrop>>;

/// The backdrop of a study's runs of one outcome on a copy of `canvas`, drawn by `policy`: on a
/// thread of its own, or by the first run that asks for it; `graph` must outlive the drawing.
Backdrop DrawnBy(std::launch policy, const tYard& graph, const tAntarium& colony, bool found,
                 const std::shared_future<Canvas>& canvas) {
  return std::async(policy, [&graph, startX = colony.startX, startY = colony.startY,
                             goalX = colony.goalX, goalY = colony.goalY, found, canvas] {
    return std::make_unique<const SceneBackdrop>(graph, startX, startY, goalX, goalY, found,
                                                 canvas.get());
  });
}

/// The backdrops of the runs that find nothing and of those that find a path. The outcome the
/// graph leads to, `reachable` when it joins the start to the goal, is drawn at once when drawn
/// aside; the other only when a run ends that way, as a run may when its limits stop it early.
std::array<Backdrop, 2> Backdrops(const tYard& graph, bool reachable, const tAntarium& colony,
                                  const std::shared_future<Canvas>& canvas,
                                  BackdropDrawing drawing) {
  const auto policy = [reachable, drawing](bool found) {
    return found == reachable && drawing == BackdropDrawing::kAside ? std::launch::async
                                                                    : std::launch::deferred;
  };
  return {DrawnBy(policy(false), graph, colony, false, canvas),
          DrawnBy(policy(true), graph, colony, true, canvas)};
}

/// The wall clock, read before every ant step; with the plan's cancel, a clock that raises
/// RunCancelled once it is set.
Clock ClockOf(const RunPlan& plan) {
  if (plan.cancel == nullptr) return MillisecondOfDay;
  return [cancel = plan.cancel] {
    if (cancel->load(std::memory_order_relaxed)) throw RunCancelled();
    return MillisecondOfDay();
  };
}

}  // namespace

tAntarium ColonyFor(const tYard& model, const SearchInputs& inputs, Visibility visibility) {
  tAntarium colony;
  colony.yard = CopyOfModel(model);
  colony.yard->visibility = visibility;
  if (visibility == Visibility::kExact && model.blockCount > kModelMaxBlocks)
    colony.yard->graphEdges = GraphEdges::kTangent;
  TransferSearchInputs(inputs, colony);
  return colony;
}

PreparedStudy::PreparedStudy(const tYard& model, const std::vector<SearchInputs>& inputs,
                             Visibility visibility, BackdropDrawing drawing)
    : PreparedStudy(ColonyFor(model, inputs.front(), visibility), model, inputs, visibility,
                    drawing) {}

PreparedStudy::PreparedStudy(tAntarium first, const tYard& model,
                             const std::vector<SearchInputs>& inputs, Visibility visibility,
                             BackdropDrawing drawing)
    : labelled(LabelledCanvas(model.blockCount, drawing)),
      graph(std::move(first.yard), first.startX, first.startY, first.goalX, first.goalY,
            first.beta),
      optimum(ShortestStartGoalDistance(graph.Yard())),
      drawing(drawing),
      backdrops(Backdrops(graph.Yard(), optimum.has_value(), first, labelled, drawing)) {
  for (const SearchInputs& ofStrategy : inputs) {
    const tAntarium colony = ColonyFor(model, ofStrategy, visibility);
    assert(colony.startX == first.startX && colony.startY == first.startY &&
           colony.goalX == first.goalX && colony.goalY == first.goalY &&
           colony.beta == first.beta && colony.yard->robotMargin == graph.Yard().robotMargin);
    strategies.push_back({colony.Settings(), colony.evaporation});
  }
}

void NoteRun(const ColonySettings& settings, const ColonyOutcome& outcome, RunResult& result) {
  result.strategy = settings.strategy;
  result.alpha = settings.alpha;
  result.beta = settings.beta;
  result.ants = settings.antCount;
  result.found = outcome.found;
  result.bestLength = outcome.bestLength;
  result.steps = outcome.Steps();
  result.cycles = outcome.cycle;
  result.antSteps = outcome.antSteps;
  result.timeMs = outcome.TimeMs();
}

void PreparedStudy::DrawBackdrop() const {
  if (drawing == BackdropDrawing::kOnRequest) backdrops[optimum.has_value() ? 1 : 0].wait();
}

std::vector<uint8_t> PreparedStudy::StrategyNumbers() const {
  std::vector<uint8_t> numbers;
  for (const Strategy& strategy : strategies) numbers.push_back(strategy.settings.strategy);
  return numbers;
}

ColonyRun PreparedStudy::Walk(const ColonySettings& settings, const RunPlan& plan,
                              const Clock& clock, tYard& yard, const CycleObserver& onCycle,
                              BeforeRestart* beforeRestart,
                              std::vector<ChangeResult>* changes) const {
  const RandomSource random = plan.seed ? SeededSource(*plan.seed) : RandomSource(RandomBelow);
  if (plan.changes != nullptr && !plan.changes->empty()) {
    assert(changes != nullptr && !plan.record);
    // The system's own loop is the rule's variant, which walks exactly as it does.
    return RunWithChanges(graph, settings, plan.colony ? plan.colony->variant : ColonyVariant{},
                          *plan.changes, random, clock, onCycle, *changes);
  }
  graph.CopyForRun(yard);
  return plan.colony == nullptr ? RunColony(yard, graph, settings, random, clock, onCycle)
                                : RunVariantColony(yard, graph, settings, plan.colony->variant,
                                                   random, clock, onCycle, beforeRestart);
}

RunTrails PreparedStudy::Replay(size_t strategy, const RunPlan& plan,
                                const RecordedRun& recorded) const {
  assert(plan.seed);
  tYard yard(0, 0);
  BeforeRestart beforeRestart;
  ColonyRun colony = Walk(ReplaySettings(strategies[strategy].settings, recorded), plan,
                          StoppedClock, yard, {}, &beforeRestart);
  const ColonyOutcome& outcome = colony.outcome;
  RunTrails trails{Reproduces(outcome, recorded),
                   outcome.found,
                   outcome.bestLength,
                   outcome.cycle,
                   std::move(colony.pheromone),
                   std::nullopt,
                   {}};
  if (beforeRestart.cycle > 0 &&
      outcome.cycle - beforeRestart.cycle < plan.colony->variant.restartAfter) {
    trails.pheromone = std::move(beforeRestart.pheromone);
    trails.beforeRestartCycle = beforeRestart.cycle;
  }
  for (const tNode* node : outcome.bestPath) trails.bestWalk.push_back(node->index);
  return trails;
}

RunResult PreparedStudy::Run(size_t strategy, const RunPlan& plan, RunBuffers& buffers) const {
  const Strategy& chosen = strategies[strategy];
  RunResult result;
  result.run = plan.run;
  result.seed = plan.seed;
  CycleWatch watch(result, plan.keepTrace);
  const CycleObserver onCycle = [&watch](const ColonyOutcome& soFar) { watch(soFar); };
  const ColonyRun colony =
      Walk(chosen.settings, plan, ClockOf(plan), buffers.yard, onCycle, nullptr, &result.changes);
  const ColonyOutcome& outcome = colony.outcome;
  if (plan.colony != nullptr) result.colony = plan.colony->name;
  if (plan.record) {
    const SceneBackdrop& backdrop = *backdrops[outcome.found ? 1 : 0].get();
    if (!buffers.image) buffers.image.emplace(backdrop.Drawn());
    backdrop.PaintRun(*buffers.image, outcome.bestPath);
    WriteRunRecord(
        {buffers.yard, chosen.settings, chosen.evaporation, outcome, buffers.image->Picture()});
  }

  NoteRun(chosen.settings, outcome, result);
  return result;
}

}  // namespace antpath
