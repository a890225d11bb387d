/*
 * Checks groups of input fields, each check answering with a Validation that starts accepted and
 * can only turn to refused. The values are read from the fields at the moment a condition needs
 * them, and an empty field counts as 0. Short-circuit evaluation therefore decides which fields
 * are read at all, and the order of the operands decides which unreadable field raises its
 * AppError first. Keep that order when changing a condition.
 */
#include "inputs/validators.h"

#include <cstdint>

#include "inputs/read_edit.h"
#include "inputs/scene_messages.h"
#include "search/yard.h"

using namespace antpath;

Validation ValidIntEdits(const InputField& a, const InputField& b) {
  Validation result;
  // ReadIntEdit works modulo 65536, so 65536 counts as 0 here just as an empty field does.
  if (ReadIntEdit(a) == 0 || ReadIntEdit(b) == 0) result.RefuseSilently();
  return result;
}

Validation ValidRealEdits(const InputField& a, const InputField& b) {
  Validation result;
  // Negating the whole test also refuses a value that compares false with everything, as NaN does.
  if (!(ReadRealEdit(a) > 0 && ReadRealEdit(b) > 0)) result.RefuseSilently();
  return result;
}

Validation ValidModelSize(const InputField& x, const InputField& y) {
  Validation result;
  if (!(ReadIntEdit(x) >= 3 && ReadIntEdit(y) >= 3))
    result.Refuse("Minimální rozměr modelu je 3x3.");
  return result;
}

namespace {

// The point in the fields (x, y) lies on or inside the obstacle as entered; y is read only when
// x lies within the obstacle's columns.
bool PointInBlock(const tblock& block, const InputField& x, const InputField& y) {
  // For an obstacle from (2, 2) to (3, 3), the point (3, 3) counts as inside. With x = 4 the
  // answer is no before y is read, so a y that is no number goes unnoticed here.
  const uint16_t px = ReadIntEdit(x);
  if (!(block.x1 <= px && px <= block.x2)) return false;
  const uint16_t py = ReadIntEdit(y);
  return block.y1 <= py && py <= block.y2;
}

// The new obstacle lies within the model, borders included; the fields are read as the tests
// need them, position x first.
bool BlockWithinModel(const tYard& yard, const InputField& positionX, const InputField& positionY,
                      const InputField& sizeX, const InputField& sizeY) {
  const float px = ReadRealEdit(positionX);
  if (!(px <= yard.sizeX && px >= 0)) return false;
  const float w = ReadRealEdit(sizeX);
  if (!(w <= yard.sizeX && w >= 0)) return false;
  const float py = ReadRealEdit(positionY);
  if (!(py <= yard.sizeY && py >= 0)) return false;
  const float h = ReadRealEdit(sizeY);
  if (!(h <= yard.sizeY && h >= 0)) return false;
  // The sums are floats, as the obstacle's far edges will be.
  const float top = py + h;
  const float right = px + w;
  // Position and size can each fit while their sum does not: in a model 10 wide, 8 + 2 passes and
  // 8 + 3 is refused. Sizes of 0 are accepted.
  return top <= yard.sizeY && top >= 0 && right <= yard.sizeX && right >= 0;
}

// Touching borders count as within, a partial overlap does not. Against an obstacle from (2, 2) to
// (3, 3), a new one at (2, 2) sized 1 x 1 is within, while one sized 2 x 1 reaches x = 4 and is
// not.
bool BlockWithinBlock(const tblock& block, float px, float py, float w, float h) {
  return px >= block.x1 && py >= block.y1 && px + w <= block.x2 && py + h <= block.y2;
}

}  // namespace

Validation ValidStartGoal(const tYard& yard, const InputField& startX, const InputField& startY,
                          const InputField& goalX, const InputField& goalY) {
  Validation result;
  if (ReadIntEdit(startX) > yard.sizeX || ReadIntEdit(startY) > yard.sizeY ||
      ReadIntEdit(goalY) > yard.sizeY || ReadIntEdit(goalX) > yard.sizeX) {
    result.Refuse(kStartGoalOutOfRange);
  }
  // Skipped once the range check has refused, so that at most one of these two messages appears.
  if (result && ReadIntEdit(startX) == ReadIntEdit(goalX) &&
      ReadIntEdit(startY) == ReadIntEdit(goalY)) {
    result.Refuse(kStartGoalSame);
  }
  for (const auto& block : yard.blocks) {
    if (PointInBlock(*block, startX, startY) || PointInBlock(*block, goalX, goalY)) {
      // The loop ends at the first hit, which keeps the message from being repeated for further
      // obstacles.
      result.Refuse(kStartGoalInBlock);
      break;
    }
  }
  return result;
}

Validation ValidBlock(const tYard& yard, const InputField& positionX, const InputField& positionY,
                      const InputField& sizeX, const InputField& sizeY) {
  Validation result;
  if (!BlockWithinModel(yard, positionX, positionY, sizeX, sizeY)) {
    result.Refuse(kBlockOutsideModel);
    return result;
  }
  if (yard.blockCount == 0) return result;
  const float px = ReadRealEdit(positionX);
  const float py = ReadRealEdit(positionY);
  const float w = ReadRealEdit(sizeX);
  const float h = ReadRealEdit(sizeY);
  for (const auto& block : yard.blocks) {
    if (BlockWithinBlock(*block, px, py, w, h)) {
      result.Refuse("Překážka nesmí ležet uvnitř další překážky, zkontrolujte zadané parametry.");
      break;
    }
  }
  return result;
}

Validation ValidStrategy(const InputField& strategy) {
  Validation result;
  const uint16_t value = ReadIntEdit(strategy);
  if (!(value >= 1 && value <= 5))
    result.Refuse("Zkontrolujte strategii ukládání feromonové stopy.");
  return result;
}

Validation ValidStopCriteria(const InputField& cycles, const InputField& goalHits,
                             const InputField& timeMs, const InputField& /*pathLength*/,
                             bool cyclesOn, bool goalHitsOn, bool timeOn, bool /*pathLengthOn*/) {
  // All three limits are read before any box is looked at, so text that is no number raises
  // AppError even in an unticked field.
  const uint16_t cycleLimit = ReadIntEdit(cycles);
  const uint16_t goalHitLimit = ReadIntEdit(goalHits);
  const uint16_t timeLimit = ReadIntEdit(timeMs);
  const int criteria = (cycleLimit != 0 && cyclesOn) + (goalHitLimit != 0 && goalHitsOn) +
                       (timeLimit != 0 && timeOn);
  Validation result;
  // Silent at first, because one of the tests below may add the message. With cycles ticked at 0
  // and the other two unticked at 100, no criterion counts, and the last test shows the general
  // message.
  if (criteria == 0) result.RefuseSilently();
  if (!cyclesOn && !goalHitsOn && !timeOn)
    result.Refuse("Je nutné zadat alespoň jeden parametr ukončení běhu programu.");
  if (cycleLimit == 0 || goalHitLimit == 0 || timeLimit == 0)
    result.Show("Zkontrolujte zadané parametry.");
  return result;
}

namespace antpath {

Validation ValidEvaporationAndRobot(const InputField& evaporation, const InputField& robotSize) {
  Validation result = ValidRealEdits(evaporation, robotSize);
  // Exactly 1 passes. A coefficient of 0 has already been refused silently by ValidRealEdits and
  // gets no message here.
  if (ReadRealEdit(evaporation) > 1)
    result.Refuse("Koeficient odpařování feromonu musí být v intervalu (0,1>");
  return result;
}

}  // namespace antpath
