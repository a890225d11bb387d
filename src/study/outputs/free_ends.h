#pragma once

#include "inputs/search_inputs.h"

class tYard;

namespace antpath {

/// Under the exact visibility rule a robot must fit where it starts and ends: a start or goal in
/// the open interior of an obstacle of the model grown by the robot size refuses the command
/// line with a Czech message naming the point and the obstacle. The inputs have passed their
/// checks.
void RefuseEndsInsideGrownObstacles(const tYard& model, const SearchInputs& inputs);

}  // namespace antpath
