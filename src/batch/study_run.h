#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "batch/run_result.h"
#include "inputs/search_inputs.h"
#include "search/visibility.h"

class tAntarium;

namespace antpath {

/// An antarium holding the model loaded from the file and the inputs transferred as by the
/// Start action, ready to run; its graph will follow the `visibility` rule.
tAntarium ColonyFor(const std::filesystem::path& modelFile, const SearchInputs& inputs,
                    Visibility visibility = Visibility::kRectangle);

/// One run of a study on the calling thread: a fresh antarium from ColonyFor and the system's
/// own Run with its record under ProgramFolder()/Reseni. With a seed the run draws from the
/// seeded source, otherwise from the system's usual one; the calling thread's source is the
/// usual one again afterwards. `keepTrace` keeps the best length after every cycle. A record
/// that cannot be written raises AppError.
RunResult RunOnce(const std::filesystem::path& modelFile, const SearchInputs& inputs, uint32_t run,
                  std::optional<uint64_t> seed, bool keepTrace,
                  Visibility visibility = Visibility::kRectangle);

}  // namespace antpath
