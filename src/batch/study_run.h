#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "batch/colony_option.h"
#include "batch/run_result.h"
#include "inputs/search_inputs.h"
#include "search/visibility.h"

class tAntarium;

namespace antpath {

/// An antarium holding the model loaded from the file and the inputs transferred as by the
/// Start action, ready to run; its graph will follow the `visibility` rule.
tAntarium ColonyFor(const std::filesystem::path& modelFile, const SearchInputs& inputs,
                    Visibility visibility = Visibility::kRectangle);

/// Which run of a study to make and what to keep of it.
struct RunPlan {
  uint32_t run = 1;                     ///< 1 ... runs
  std::optional<uint64_t> seed;         ///< none: the system's clock-seeded source
  const StudyColony* colony = nullptr;  ///< none: the system's own colony loop
  bool keepTrace = false;               ///< the best length after every cycle
  bool keepPheromone = false;           ///< the pheromone and the best walk the run leaves
  Visibility visibility = Visibility::kRectangle;  ///< the rule the run's graph follows
};

/// One run of a study on the calling thread: a fresh antarium from ColonyFor and the system's
/// own Run, walking the plan's colony, with its record under ProgramFolder()/Reseni. With a
/// seed the run draws from the seeded source, otherwise from the system's usual one; the
/// calling thread's source is the usual one again afterwards. A record that cannot be written
/// raises AppError.
RunResult RunOnce(const std::filesystem::path& modelFile, const SearchInputs& inputs,
                  const RunPlan& plan);

}  // namespace antpath
