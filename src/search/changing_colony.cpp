/*
 * Carries a running colony over a change by taking its memory, destroying it, moving that memory
 * onto the changed graph and resuming a new colony from it. A scene change goes through Edit,
 * which alters one graph in place, or through Rebuild when Edit declines. Until the copy in yard
 * is refreshed near the end of Apply, it still holds the old graph, and MoveOnto relies on that to
 * match old edges with new ones.
 */
#include "search/changing_colony.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "search/change_repair.h"
#include "search/graph_carry.h"
#include "search/graph_edit.h"
#include "search/shortest_path.h"

namespace antpath {

namespace {

uint16_t Whole(float coordinate) {
  return static_cast<uint16_t>(coordinate);
}

// Equal corners pass, so a box of no width or height counts as upright.
bool Upright(float x1, float y1, float x2, float y2) {
  return x1 <= x2 && y1 <= y2;
}

void SetSetting(const SceneChange& change, ColonySettings& settings, ColonyVariant& variant) {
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
      // The fraction is dropped: 7.9 gives 7 ants.
      settings.antCount = static_cast<uint16_t>(change.value);
      break;
    case ColonySetting::kQ0:
      variant.q0 = change.value;
      break;
  }
}

/// The scene of `graph` (its size, boxes, robot margin and visibility rule) after the change.
std::unique_ptr<tYard> SceneAfter(const tYard& graph, const SceneChange& change) {
  auto scene = std::make_unique<tYard>(static_cast<uint16_t>(graph.sizeX),
                                       static_cast<uint16_t>(graph.sizeY));
  // Boxes are copied in their order, so change.index names the same box in the new scene.
  for (const auto& block : graph.blocks)
    scene->AddBlock(block->x1, block->y1, block->x2, block->y2);
  scene->robotMargin = graph.robotMargin;
  scene->visibility = graph.visibility;
  scene->graphEdges = graph.graphEdges;
  const ChangeBox& box = change.box;
  switch (change.kind) {
    case ChangeKind::kAddBox:
      scene->AddBlock(box.x1, box.y1, box.x2, box.y2);
      break;
    case ChangeKind::kMoveBox:
      assert(change.index < scene->blocks.size());
      *scene->blocks[change.index] = tblock(box.x1, box.y1, box.x2, box.y2);
      break;
    case ChangeKind::kRemoveBox:
      assert(change.index < scene->blocks.size());
      scene->blocks.erase(scene->blocks.begin() + change.index);
      // Erasing from the vector leaves blockCount as it was, so it is lowered by hand.
      --scene->blockCount;
      break;
    // A moved start or goal leaves the boxes alone; Rebuild hands the new points to PreparedGraph.
    default:
      break;
  }
  return scene;
}

}  // namespace

ChangingColony::ChangingColony(const PreparedGraph& graph, const ColonySettings& settings,
                               const ColonyVariant& variant, const RandomSource& random,
                               const Clock& clock, uint32_t mostEditedNodes)
    : settings(settings),
      variant(variant),
      random(random),
      clock(clock),
      mostEditedNodes(mostEditedNodes),
      walked(&graph.Yard()),
      edges(graph.Edges()),
      startX(Whole(graph.Yard().nodes[graph.Yard().nodeCount - 2]->x)),
      startY(Whole(graph.Yard().nodes[graph.Yard().nodeCount - 2]->y)),
      goalX(Whole(graph.Yard().nodes[graph.Yard().nodeCount - 1]->x)),
      goalY(Whole(graph.Yard().nodes[graph.Yard().nodeCount - 1]->y)) {
  graph.CopyForRun(yard);
  // this-> selects the members, which later changes write to, rather than the constructor's
  // parameters of the same names.
  colony = StepVariantColony(yard, graph, this->settings, this->variant, random, clock);
}

// Defined here because the header only declares EditableGraph, and unique_ptr needs the complete
// type to delete it.
ChangingColony::~ChangingColony() = default;

void ChangingColony::ObserveSteps(AntStepObserver observer) {
  // Kept as well as passed on, since Apply replaces the colony and must give the observer to the
  // next one.
  onStep = std::move(observer);
  colony->ObserveSteps(onStep);
}

std::optional<double> ChangingColony::Optimum() const {
  // The outer optional tells whether the search was made, the inner one whether a walk exists, so
  // an unreachable goal is also searched for only once.
  if (!optimum) optimum = ShortestStartGoalDistance(*walked);
  return *optimum;
}

void ChangingColony::Apply(const SceneChange& change) {
  // The memory must be taken before the reset, which destroys the colony holding it.
  ColonyMemory memory = colony->Memory();
  colony.reset();
  if (change.kind == ChangeKind::kSetting) {
    SetSetting(change, settings, variant);
    if (change.setting == ColonySetting::kBeta)
      MoveOnto(EdgeList::Measured(*walked, settings.beta), memory, false);
  } else if (const std::optional<GraphChange> edit = Edit(change)) {
    // Only a list measured here is known to match settings.beta, so the first scene change
    // measures every edge and later ones can start from the previous list.
    MoveOnto(ownEdges ? EdgeList::Edited(*edges, *edit, *walked, settings.beta)
                      : EdgeList::Measured(*walked, settings.beta),
             memory, true);
  } else {
    Rebuild(change);
    MoveOnto(rebuilt->Edges(), memory, true);
  }
  // This must follow MoveOnto: an edit changes the walked graph in place, leaving yard as the only
  // copy of the old one.
  CopyGraphForRun(*walked, yard);
  colony = ResumeVariantColony(yard, edges, settings, variant, random, clock, memory);
  if (onStep) colony->ObserveSteps(onStep);
}

bool ChangingColony::Editable() const {
  if (walked->nodeCount > mostEditedNodes) return false;
  return std::all_of(walked->blocks.begin(), walked->blocks.end(), [](const auto& block) {
    return Upright(block->x1, block->y1, block->x2, block->y2);
  });
}

std::optional<GraphChange> ChangingColony::Edit(const SceneChange& change) {
  const ChangeBox& box = change.box;
  const bool boxGiven = change.kind == ChangeKind::kAddBox || change.kind == ChangeKind::kMoveBox;
  const bool fits = (!boxGiven || Upright(box.x1, box.y1, box.x2, box.y2)) &&
                    (change.kind != ChangeKind::kAddBox || walked->blockCount < tYard::kMaxBlocks);
  // The existing boxes are checked only before the editable graph is made; after that, each new or
  // moved box has passed the fits test. The node limit is tested every time, as edits can add
  // nodes.
  if (!fits || (!editable && !Editable()) || (editable && walked->nodeCount > mostEditedNodes))
    return std::nullopt;
  // Built from the scene before the change, with the old start and goal; the switch below then
  // makes the change on it.
  if (!editable) editable = std::make_unique<EditableGraph>(*walked, startX, startY, goalX, goalY);
  GraphChange edit;
  switch (change.kind) {
    case ChangeKind::kAddBox:
      edit = editable->AddBox(box.x1, box.y1, box.x2, box.y2);
      break;
    case ChangeKind::kMoveBox:
      edit = editable->MoveBox(change.index, box.x1, box.y1, box.x2, box.y2);
      break;
    case ChangeKind::kRemoveBox:
      edit = editable->RemoveBox(change.index);
      break;
    case ChangeKind::kMoveStart:
      startX = change.point.x;
      startY = change.point.y;
      edit = editable->MoveStart(startX, startY);
      break;
    case ChangeKind::kMoveGoal:
      goalX = change.point.x;
      goalY = change.point.y;
      edit = editable->MoveGoal(goalX, goalY);
      break;
    // Apply handles settings itself and never calls Edit for them.
    case ChangeKind::kSetting:
      break;
  }
  // walked must leave the rebuilt graph before that graph is freed.
  walked = &editable->Yard();
  rebuilt.reset();
  optimum = edit.optimum;
  return edit;
}

void ChangingColony::Rebuild(const SceneChange& change) {
  if (change.kind == ChangeKind::kMoveStart) {
    startX = change.point.x;
    startY = change.point.y;
  } else if (change.kind == ChangeKind::kMoveGoal) {
    goalX = change.point.x;
    goalY = change.point.y;
  }
  // The new graph is complete before the assignment frees the old rebuilt one, which walked may
  // still point to while SceneAfter reads it.
  rebuilt = std::make_unique<PreparedGraph>(SceneAfter(*walked, change), startX, startY, goalX,
                                            goalY, settings.beta);
  walked = &rebuilt->Yard();
  // The editable graph still holds the scene before this change, so it is dropped; a later change
  // that can be edited makes a new one.
  editable.reset();
  optimum.reset();
}

void ChangingColony::MoveOnto(std::shared_ptr<const EdgeList> next, ColonyMemory& memory,
                              bool repair) {
  // The value for edges without a predecessor, and the one the repair pulls pheromone towards.
  const float start = variant.maxMinBounds ? memory.tauMax : kBuiltPheromone;
  CarriedGraph carried =
      CarryOnto(yard, *edges, memory.pheromone, memory.bestWalk, *walked, *next, start);
  if (repair)
    RepairAfterChange(variant.change, *walked, *next, carried.touched, start, carried.pheromone);
  memory.pheromone = std::move(carried.pheromone);
  memory.bestWalk = std::move(carried.bestWalk);
  // Without a best walk the next arrival counts as the first. On an area of 100 by 50 the length
  // reported until then is 12500.
  if (memory.bestWalk.empty()) {
    memory.outcome.found = false;
    // The squared diagonal, as a run reports before its first arrival.
    memory.outcome.bestLength = walked->sizeX * walked->sizeX + walked->sizeY * walked->sizeY;
  }
  // Replaced only now, because CarryOnto reads the old list together with the old pheromone.
  edges = std::move(next);
  ownEdges = true;
}

}  // namespace antpath
