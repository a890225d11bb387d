#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "study/run_result.h"
#include "study/study_settings.h"

class tYard;

namespace antpath {

/// What a study of the lab exports, from its finished runs in the study's order: the files
/// antpath-batch writes for the same study, each replacing an earlier file only whole. Each
/// raises AppError naming the file when it cannot be written.
struct StudyExport {
  std::span<const RunResult> results;
  std::optional<double> optimum;
  const StudySettings& settings;
  const tYard& graph;  ///< the study's graph, as prepared

  /// --csv: a row per run.
  void Csv(const std::filesystem::path& file) const;
  /// --trace: the best length after every cycle of every run.
  void Trace(const std::filesystem::path& file) const;
  /// --plot: the median best length per cycle of every colony and strategy.
  void Plot(const std::filesystem::path& file) const;
  /// --pheromone-map: the pheromone the first colony's median run of the first strategy left.
  /// Needs those runs with their pheromone.
  void Map(const std::filesystem::path& file) const;
};

}  // namespace antpath
