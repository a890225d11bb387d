#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "inputs/search_inputs.h"
#include "study/run/study_options.h"

class tYard;

namespace antpath {

/// What the lab knows of a study's scene before anything runs: either the batch's refusal of
/// it, or the graph every run would walk with its shortest start-goal walk.
struct SceneCheck {
  /// The batch's message when it would refuse the study, or that the goal is unreachable;
  /// empty when the study can run.
  std::string refusal;
  /// The model of the options' file, when antpath-batch would accept it.
  std::unique_ptr<tYard> model;
  /// The search inputs of every strategy, checked; only when the study can run.
  std::vector<SearchInputs> inputs;
  /// The model grown by the robot size with its graph under the options' visibility rule, start
  /// and goal as the last two nodes; only when the study can run.
  std::unique_ptr<tYard> graph;
  std::vector<uint32_t> optimumPath;  ///< node indices of the graph, start first
  std::optional<double> optimum;      ///< model units
};

/// Checks the study's model, start, goal, robot size, colony settings and stop criteria exactly
/// as antpath-batch would, with its messages (a check's boxes are collected, not shown), and
/// builds the graph of its runs. The options' outputs are not looked at.
SceneCheck CheckScene(const StudyOptions& options);

}  // namespace antpath
