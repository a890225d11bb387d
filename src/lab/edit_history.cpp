/*
 * Keeps two stacks of steps and a list giving the identity of the box at each place. Asking for a
 * change to undo or redo only reads the top of a stack and turns the identity into the present
 * place. Once the caller has made that change it must report it, which updates the list and moves
 * the step to the other stack; without the report the same step is offered again.
 */
#include "lab/edit_history.h"

#include <algorithm>
#include <cassert>
#include <numeric>

#include "search/yard.h"

namespace antpath {

namespace {

ChangeBox BoxOf(const tblock& block) {
  return {block.x1, block.y1, block.x2, block.y2};
}

ChangePoint PointOf(const tNode& node) {
  return {static_cast<uint16_t>(node.x), static_cast<uint16_t>(node.y)};
}

}  // namespace

EditHistory::EditHistory(size_t boxes)
    : identities(boxes), nextIdentity(static_cast<uint32_t>(boxes)) {
  // Identity and place agree at first: three boxes get 0, 1 and 2, and the next box added gets 3.
  std::iota(identities.begin(), identities.end(), 0u);
}

void EditHistory::Made(const SceneChange& change, const tYard& before) {
  assert(change.kind != ChangeKind::kSetting);
  Step step{change, change};
  step.made.cycle = step.takenBack.cycle = 0;
  const size_t nodes = before.nodes.size();
  switch (change.kind) {
    case ChangeKind::kAddBox:
      // The counter only rises, so a box added later is never taken for one that an older step
      // names.
      step.made.index = nextIdentity++;
      step.takenBack = RemoveBoxChange(0, step.made.index);
      break;
    case ChangeKind::kMoveBox:
    case ChangeKind::kRemoveBox:
      // The index is a place in the scene as it was before the change, so it is translated before
      // Follow alters the list.
      step.made.index = identities[change.index];
      // A box removed is put back under the identity it had.
      step.takenBack = MoveBoxChange(0, step.made.index, BoxOf(*before.blocks[change.index]));
      if (change.kind == ChangeKind::kRemoveBox) step.takenBack.kind = ChangeKind::kAddBox;
      break;
    case ChangeKind::kMoveStart:
    case ChangeKind::kMoveGoal:
      step.takenBack.point =
          PointOf(*before.nodes[nodes - (change.kind == ChangeKind::kMoveGoal ? 1 : 2)]);
      break;
    case ChangeKind::kSetting:
      return;
  }
  Follow(step.made);
  done.push_back(step);
  undone.clear();
}

std::optional<SceneChange> EditHistory::UndoChange() const {
  if (done.empty()) return std::nullopt;
  return Placed(done.back().takenBack);
}

std::optional<SceneChange> EditHistory::RedoChange() const {
  if (undone.empty()) return std::nullopt;
  return Placed(undone.back().made);
}

void EditHistory::Undone() {
  assert(!done.empty());
  Follow(done.back().takenBack);
  undone.push_back(done.back());
  done.pop_back();
}

void EditHistory::Redone() {
  assert(!undone.empty());
  Follow(undone.back().made);
  done.push_back(undone.back());
  undone.pop_back();
}

SceneChange EditHistory::Placed(SceneChange byIdentity) const {
  if (byIdentity.kind == ChangeKind::kAddBox) {
    // A box put back has no place yet to look up.
    byIdentity.index = 0;
  } else if (byIdentity.kind == ChangeKind::kMoveBox || byIdentity.kind == ChangeKind::kRemoveBox) {
    const auto at = std::find(identities.begin(), identities.end(), byIdentity.index);
    assert(at != identities.end());
    byIdentity.index = static_cast<uint32_t>(at - identities.begin());
  }
  return byIdentity;
}

void EditHistory::Follow(const SceneChange& byIdentity) {
  // An added box is taken to stand last, and a removed one to close its gap. With identities 0, 1,
  // 2, removing 1 and putting it back gives 0, 2, 1, so an older step for box 1 now finds place 2.
  if (byIdentity.kind == ChangeKind::kAddBox) identities.push_back(byIdentity.index);
  if (byIdentity.kind == ChangeKind::kRemoveBox)
    identities.erase(std::find(identities.begin(), identities.end(), byIdentity.index));
}

}  // namespace antpath
