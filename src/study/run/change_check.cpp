/*
 * Decides whether a change of the scene or of a setting can be made, and throws an AppError with
 * the message for the user when it cannot. CheckChange picks the checks by the kind of change and
 * reads the scene without altering it. CheckSchedule tries out a whole schedule on a scratch scene
 * that has the model's boxes and just two nodes. There each change is checked first and then
 * applied by MakeOn, so a later change is judged by what the earlier ones leave.
 */
#include "study/run/change_check.h"

#include <cmath>
#include <string>

#include "inputs/scene_messages.h"
#include "platform/app_error.h"
#include "platform/number_text.h"
#include "search/yard.h"
#include "study/run/figures.h"

namespace antpath {

namespace {

struct Point {
  float x, y;
};

bool Inside(const ChangeBox& box, Point point) {
  return box.x1 <= point.x && point.x <= box.x2 && box.y1 <= point.y && point.y <= box.y2;
}

ChangeBox BoxOf(const tblock& block) {
  return {block.x1, block.y1, block.x2, block.y2};
}

// Counting from the end works for a full graph and for the scratch scene alike: 2 is the start and
// 1 the goal, so among 10 nodes the start is nodes[8].
Point NodePoint(const tYard& graph, uint32_t fromEnd) {
  const tNode& node = *graph.nodes[graph.nodeCount - fromEnd];
  return {node.x, node.y};
}

// Indices count from 0 but the message counts from 1: index 3 in a scene of 3 boxes is reported as
// box 4.
void CheckBoxNumber(const tYard& graph, uint32_t index) {
  if (index >= graph.blocks.size())
    throw AppError("Překážka " + FormatWhole(int64_t{index} + 1) + " neexistuje, model má " +
                   FormatWhole(static_cast<int64_t>(graph.blocks.size())) + " překážek");
}

void CheckBox(const tYard& graph, const ChangeBox& box) {
  if (!(box.x1 >= 0 && box.y1 >= 0 && box.x2 <= graph.sizeX && box.y2 <= graph.sizeY))
    throw AppError(kBlockOutsideModel);
  if (Inside(box, NodePoint(graph, 2)) || Inside(box, NodePoint(graph, 1)))
    throw AppError(kStartGoalInBlock);
}

// `other` is the end that stays put, the goal when the start moves and the start when the goal
// moves.
void CheckPoint(const tYard& graph, ChangePoint point, Point other) {
  const Point moved{static_cast<float>(point.x), static_cast<float>(point.y)};
  if (moved.x > graph.sizeX || moved.y > graph.sizeY) throw AppError(kStartGoalOutOfRange);
  if (moved.x == other.x && moved.y == other.y) throw AppError(kStartGoalSame);
  for (const auto& block : graph.blocks)
    if (Inside(BoxOf(*block), moved)) throw AppError(kStartGoalInBlock);
}

/// What a change leaves of the scene: `scene` holds the boxes and, as its two nodes, the start and
/// the goal.
void MakeOn(tYard& scene, const SceneChange& change) {
  const ChangeBox& box = change.box;
  switch (change.kind) {
    case ChangeKind::kAddBox:
      scene.AddBlock(box.x1, box.y1, box.x2, box.y2);
      break;
    case ChangeKind::kMoveBox:
      *scene.blocks[change.index] = tblock(box.x1, box.y1, box.x2, box.y2);
      break;
    case ChangeKind::kRemoveBox:
      // The boxes behind the removed one move down a number, and later changes must name them by
      // it: once index 1 is gone, the former index 2 is 1. The separate count has to follow the
      // vector.
      scene.blocks.erase(scene.blocks.begin() + change.index);
      --scene.blockCount;
      break;
    case ChangeKind::kMoveStart:
    case ChangeKind::kMoveGoal: {
      // Indexing from the front is right only because the scratch scene has no other nodes.
      tNode& node = *scene.nodes[change.kind == ChangeKind::kMoveStart ? 0 : 1];
      node.x = change.point.x;
      node.y = change.point.y;
      break;
    }
    case ChangeKind::kSetting:
      break;
  }
}

// The ranges are tested as negated conditions so that a NaN, for which every comparison is false,
// is refused too. Infinity needs its own test only for alpha and beta, which have no upper limit.
void CheckValue(const SceneChange& change) {
  const float v = change.value;
  switch (change.setting) {
    case ColonySetting::kAlpha:
    case ColonySetting::kBeta:
      if (!(v >= 0 && std::isfinite(v)))
        throw AppError(std::string(change.setting == ColonySetting::kAlpha ? "Alfa" : "Beta") +
                       " musí být konečné číslo od 0, ne " + ShortestText(v));
      break;
    case ColonySetting::kRho:
      if (!(v > 0 && v <= 1))
        throw AppError("Rho musí být číslo nad 0 do 1, ne " + ShortestText(v));
      break;
    case ColonySetting::kQ0:
      if (!(v >= 0 && v <= 1)) throw AppError("q0 musí být číslo od 0 do 1, ne " + ShortestText(v));
      break;
    case ColonySetting::kAnts:
      if (!(v >= 1 && v <= 65535 && v == std::floor(v)))
        throw AppError("Počet mravenců musí být celé číslo od 1 do 65535, ne " + ShortestText(v));
      break;
  }
}

}  // namespace

// CheckValue lets rho be 1, since that is wrong only together with max-min bounds; changes of any
// other kind pass here.
void CheckSetting(const ColonyVariant& variant, const SceneChange& change) {
  if (change.kind == ChangeKind::kSetting && change.setting == ColonySetting::kRho &&
      variant.maxMinBounds && !(change.value < 1))
    throw AppError("Meze max-min potřebují odpařování, rho pod 1");
}

void CheckSchedule(const tYard& model, uint16_t startX, uint16_t startY, uint16_t goalX,
                   uint16_t goalY, const ChangeSchedule& schedule,
                   const std::vector<ColonyVariant>& colonies, const std::string& file) {
  // The boxes are copied, so trying the schedule out leaves the model as it was.
  tYard scene(static_cast<uint16_t>(model.sizeX), static_cast<uint16_t>(model.sizeY));
  for (const auto& block : model.blocks) scene.AddBlock(block->x1, block->y1, block->x2, block->y2);
  scene.AddNode(startX, startY);
  scene.AddNode(goalX, goalY);
  for (size_t k = 0; k < schedule.size(); ++k) {
    try {
      CheckChange(scene, schedule[k]);
      for (const ColonyVariant& colony : colonies) CheckSetting(colony, schedule[k]);
    } catch (const AppError& error) {
      // The first change that fails ends the check; its position is given from 1, in front of the
      // original reason.
      throw AppError("Soubor změn " + file + ", změna " + FormatWhole(static_cast<int64_t>(k + 1)) +
                     " v cyklu " + FormatWhole(schedule[k].cycle) + ": " + error.what());
    }
    // Reached only when the checks have passed, so MakeOn can use the box index without testing
    // it.
    MakeOn(scene, schedule[k]);
  }
}

void CheckChange(const tYard& graph, const SceneChange& change) {
  switch (change.kind) {
    case ChangeKind::kAddBox:
      CheckBox(graph, change.box);
      break;
    case ChangeKind::kMoveBox:
      CheckBoxNumber(graph, change.index);
      CheckBox(graph, change.box);
      break;
    case ChangeKind::kRemoveBox:
      CheckBoxNumber(graph, change.index);
      break;
    case ChangeKind::kMoveStart:
      CheckPoint(graph, change.point, NodePoint(graph, 1));
      break;
    case ChangeKind::kMoveGoal:
      CheckPoint(graph, change.point, NodePoint(graph, 2));
      break;
    case ChangeKind::kSetting:
      CheckValue(change);
      break;
  }
}

}  // namespace antpath
