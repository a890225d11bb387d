#pragma once

#include <filesystem>

#include "inputs/search_inputs.h"

namespace antpath {

/// Under the exact visibility rule a robot must fit where it starts and ends: a start or goal in
/// the open interior of an obstacle grown by the robot size, from a load of the model file,
/// refuses the command line with a Czech message naming the point and the obstacle. The inputs
/// have passed their checks.
void RefuseEndsInsideGrownObstacles(const std::filesystem::path& modelFile,
                                    const SearchInputs& inputs);

}  // namespace antpath
