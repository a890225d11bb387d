#include "search/changing_colony.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "search/change_repair.h"
#include "search/graph_carry.h"

namespace antpath {

namespace {

uint16_t Whole(float coordinate) {
  return static_cast<uint16_t>(coordinate);
}

}  // namespace

ChangingColony::ChangingColony(const PreparedGraph& graph, const ColonySettings& settings,
                               const ColonyVariant& variant, const RandomSource& random,
                               const Clock& clock)
    : settings(settings),
      variant(variant),
      random(random),
      clock(clock),
      graph(&graph),
      startX(Whole(graph.Yard().nodes[graph.Yard().nodeCount - 2]->x)),
      startY(Whole(graph.Yard().nodes[graph.Yard().nodeCount - 2]->y)),
      goalX(Whole(graph.Yard().nodes[graph.Yard().nodeCount - 1]->x)),
      goalY(Whole(graph.Yard().nodes[graph.Yard().nodeCount - 1]->y)) {
  graph.CopyForRun(yard);
  colony = StepVariantColony(yard, graph, this->settings, this->variant, random, clock);
}

ChangingColony::~ChangingColony() = default;

void ChangingColony::ObserveSteps(AntStepObserver observer) {
  onStep = std::move(observer);
  colony->ObserveSteps(onStep);
}

std::unique_ptr<tYard> ChangingColony::Scene() const {
  const tYard& now = graph->Yard();
  auto scene =
      std::make_unique<tYard>(static_cast<uint16_t>(now.sizeX), static_cast<uint16_t>(now.sizeY));
  for (const auto& block : now.blocks) scene->AddBlock(block->x1, block->y1, block->x2, block->y2);
  scene->robotMargin = now.robotMargin;
  scene->visibility = now.visibility;
  scene->graphEdges = now.graphEdges;
  return scene;
}

void ChangingColony::Apply(const SceneChange& change) {
  ColonyMemory memory = colony->Memory();
  colony.reset();
  std::unique_ptr<tYard> scene = Scene();
  bool sceneChanged = true;
  switch (change.kind) {
    case ChangeKind::kAddBox:
      scene->AddBlock(change.box.x1, change.box.y1, change.box.x2, change.box.y2);
      break;
    case ChangeKind::kMoveBox: {
      assert(change.index < scene->blocks.size());
      tblock& block = *scene->blocks[change.index];
      block = tblock(change.box.x1, change.box.y1, change.box.x2, change.box.y2);
      break;
    }
    case ChangeKind::kRemoveBox:
      assert(change.index < scene->blocks.size());
      scene->blocks.erase(scene->blocks.begin() + change.index);
      --scene->blockCount;
      break;
    case ChangeKind::kMoveStart:
      startX = change.point.x;
      startY = change.point.y;
      break;
    case ChangeKind::kMoveGoal:
      goalX = change.point.x;
      goalY = change.point.y;
      break;
    case ChangeKind::kSetting:
      sceneChanged = false;
      switch (change.setting) {
        case ColonySetting::kAlpha:
          settings.alpha = change.value;
          break;
        case ColonySetting::kBeta:
          settings.beta = change.value;
          break;
        case ColonySetting::kRho:
          variant.persistence = change.value;
          break;
        case ColonySetting::kAnts:
          settings.antCount = static_cast<uint16_t>(change.value);
          break;
        case ColonySetting::kQ0:
          variant.q0 = change.value;
          break;
      }
  }
  const bool rebuild = sceneChanged || change.setting == ColonySetting::kBeta;
  if (rebuild)
    MoveOnto(std::make_unique<PreparedGraph>(std::move(scene), startX, startY, goalX, goalY,
                                             settings.beta),
             memory, sceneChanged);
  graph->CopyForRun(yard);
  colony = ResumeVariantColony(yard, *graph, settings, variant, random, clock, memory);
  if (onStep) colony->ObserveSteps(onStep);
}

void ChangingColony::MoveOnto(std::unique_ptr<PreparedGraph> next, ColonyMemory& memory,
                              bool repair) {
  const float start = variant.maxMinBounds ? memory.tauMax : kBuiltPheromone;
  CarriedGraph carried = CarryOnto(graph->Yard(), *graph->Edges(), memory.pheromone,
                                   memory.bestWalk, next->Yard(), *next->Edges(), start);
  if (repair)
    RepairAfterChange(variant.change, next->Yard(), *next->Edges(), carried.touched, start,
                      carried.pheromone);
  memory.pheromone = std::move(carried.pheromone);
  memory.bestWalk = std::move(carried.bestWalk);
  if (memory.bestWalk.empty()) {
    const tYard& now = next->Yard();
    memory.outcome.found = false;
    // The squared diagonal, as a run reports before its first arrival.
    memory.outcome.bestLength = now.sizeX * now.sizeX + now.sizeY * now.sizeY;
  }
  ownGraph = std::move(next);
  graph = ownGraph.get();
}

}  // namespace antpath
