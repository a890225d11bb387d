#pragma once

#include "inputs/input_field.h"
#include "inputs/validation.h"

class tYard;

// The checks of a group of fields before an action of the window changes anything. Each shows
// its own messages as it goes; the action goes on only when the result accepts. Whole-number
// fields are read with ReadIntEdit, the others with ReadRealEdit: a field that holds no number
// ends the check with their AppError, the focus on the field.

/// Both whole numbers are not 0; b is read only when a is not. Refused silently.
antpath::Validation ValidIntEdits(const antpath::InputField& a, const antpath::InputField& b);
/// Both reals are above 0; b is read only when a is. Refused silently.
antpath::Validation ValidRealEdits(const antpath::InputField& a, const antpath::InputField& b);
/// At least 3 x 3; y is read only when x passes.
antpath::Validation ValidModelSize(const antpath::InputField& x, const antpath::InputField& y);
/// Start and goal lie within the model (a coordinate may equal its size), differ, and lie
/// outside every obstacle as entered (borders count as inside). The obstacles are checked
/// whatever the first two checks found, so two messages can be shown.
antpath::Validation ValidStartGoal(const tYard& yard, const antpath::InputField& startX,
                                   const antpath::InputField& startY,
                                   const antpath::InputField& goalX,
                                   const antpath::InputField& goalY);
/// The new obstacle lies within the model and not wholly within another obstacle.
antpath::Validation ValidBlock(const tYard& yard, const antpath::InputField& positionX,
                               const antpath::InputField& positionY,
                               const antpath::InputField& sizeX, const antpath::InputField& sizeY);
/// The deposit strategy is 1 to 5.
antpath::Validation ValidStrategy(const antpath::InputField& strategy);
/// At least one of cycles, goal hits and time is ticked with a limit other than 0. A limit of
/// 0, ticked or not, is pointed out even when the criteria are accepted. The path length and
/// its box are not consulted.
antpath::Validation ValidStopCriteria(const antpath::InputField& cycles,
                                      const antpath::InputField& goalHits,
                                      const antpath::InputField& timeMs,
                                      const antpath::InputField& pathLength, bool cyclesOn,
                                      bool goalHitsOn, bool timeOn, bool pathLengthOn);

namespace antpath {

/// ValidRealEdits for the evaporation coefficient and the robot size; besides, a coefficient
/// above 1 is refused with a message, also when the sizes were refused.
Validation ValidEvaporationAndRobot(const InputField& evaporation, const InputField& robotSize);

}  // namespace antpath
