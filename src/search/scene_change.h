#pragma once

#include <cstdint>
#include <vector>

namespace antpath {

/// What one change of a running colony's world does.
enum class ChangeKind : uint8_t {
  kAddBox,     ///< a new obstacle, corners `box`, appended after the others
  kMoveBox,    ///< obstacle `index` gets the corners `box`, keeping its place among the others
  kRemoveBox,  ///< obstacle `index` goes; the ones after it move one place forward
  kMoveStart,  ///< the start goes to `point`
  kMoveGoal,   ///< the goal goes to `point`
  kSetting,    ///< the colony setting `setting` becomes `value`
};

/// The colony settings a change can set, read from the next cycle on.
enum class ColonySetting : uint8_t {
  kAlpha,  ///< the weight of pheromone, at least 0
  kBeta,   ///< the weight of desirability, at least 0
  kRho,    ///< the persistence, (0, 1]: every pheromone value is multiplied by it per cycle
  kAnts,   ///< the number of ants, 1 to 65535
  kQ0,     ///< [0, 1]: the chance of taking the best-weighted candidate without a roulette
};

/// An obstacle as entered: left, bottom, right, top edge in model units.
struct ChangeBox {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const ChangeBox&) const = default;
};

/// A start or a goal in whole model units, as the model's are.
struct ChangePoint {
  uint16_t x = 0, y = 0;
  bool operator==(const ChangePoint&) const = default;
};

/// One change of the world or of the colony, made between two cycles: once `cycle` cycles are
/// over and before the next begins. Only the fields of its kind mean anything.
struct SceneChange {
  uint16_t cycle = 0;
  ChangeKind kind = ChangeKind::kAddBox;
  uint32_t index = 0;  ///< kMoveBox, kRemoveBox: the obstacle's place, 0 the first
  ChangeBox box;       ///< kAddBox, kMoveBox
  ChangePoint point;   ///< kMoveStart, kMoveGoal
  ColonySetting setting = ColonySetting::kAlpha;  ///< kSetting
  float value = 0;                                ///< kSetting; the ants a whole number

  bool operator==(const SceneChange&) const = default;
};

/// The changes of each kind, made once `cycle` cycles are over; `index` 0 is the first box.
inline SceneChange AddBoxChange(uint16_t cycle, ChangeBox box) {
  SceneChange change;
  change.cycle = cycle;
  change.kind = ChangeKind::kAddBox;
  change.box = box;
  return change;
}
inline SceneChange MoveBoxChange(uint16_t cycle, uint32_t index, ChangeBox box) {
  SceneChange change = AddBoxChange(cycle, box);
  change.kind = ChangeKind::kMoveBox;
  change.index = index;
  return change;
}
inline SceneChange RemoveBoxChange(uint16_t cycle, uint32_t index) {
  SceneChange change;
  change.cycle = cycle;
  change.kind = ChangeKind::kRemoveBox;
  change.index = index;
  return change;
}
/// kMoveStart or kMoveGoal.
inline SceneChange PointChange(uint16_t cycle, ChangeKind kind, ChangePoint point) {
  SceneChange change;
  change.cycle = cycle;
  change.kind = kind;
  change.point = point;
  return change;
}
inline SceneChange SettingChange(uint16_t cycle, ColonySetting setting, float value) {
  SceneChange change;
  change.cycle = cycle;
  change.kind = ChangeKind::kSetting;
  change.setting = setting;
  change.value = value;
  return change;
}

/// The changes of a run in the order they are made, their cycles ascending; several changes of
/// one cycle are made one after the other.
using ChangeSchedule = std::vector<SceneChange>;

}  // namespace antpath
