#pragma once

#include <filesystem>

#include "ui/search_inputs.h"

/// Under the exact visibility rule a robot must fit where it starts and ends: a start or goal in
/// the open interior of an obstacle grown by the robot size, from a load of the model file,
/// raises AppError with a Czech message naming the point and the obstacle. Inputs already valid.
void RefuseEndsInsideGrownObstacles(const std::filesystem::path& modelFile,
                                    const SearchInputs& inputs);
