#pragma once

#include <QImage>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "study/part_file.h"
#include "study/run_result.h"
#include "study/study_options.h"
#include "study/study_settings.h"

namespace antpath {

/// The files a study writes besides its records: the CSV and the trace, which grow run by run,
/// and the plot and the pheromone map, written whole at the end.
class StudyOutputs {
 public:
  /// Refuses, with AppError naming the option, an output that has no name, is a folder, lies in
  /// a missing folder, is the model file, lies in the records folder `records`, or is the same
  /// file as another output; then creates FILE.part of the CSV and the trace with their header
  /// and makes sure the folders of the plot and the map take a file. A refusal leaves no file
  /// behind.
  StudyOutputs(const StudyOptions& options, const std::filesystem::path& records);
  StudyOutputs(const StudyOutputs&) = delete;
  StudyOutputs& operator=(const StudyOutputs&) = delete;

  /// Records that run `index` of `results` has finished. Runs finish in any order; their rows
  /// are appended in run order as soon as every earlier run has finished. Safe from any thread.
  void RunFinished(size_t index, const std::vector<RunResult>& results,
                   std::optional<double> optimum, const StudySettings& settings);
  /// The study is complete: FILE.part becomes FILE, and the plot, the map and the animation's
  /// GIF bytes, each made only when asked for, replace earlier ones whole.
  void Complete(const std::function<QImage()>& drawPlot, const std::function<QImage()>& drawMap,
                const std::function<std::string()>& encodeAnimation);
  /// Removes what the outputs have written: the study does not start.
  void Discard();

  bool WritesCsv() const { return csv.has_value(); }
  bool WritesPlot() const { return plot.has_value(); }

 private:
  std::optional<PartFile> csv, trace;
  std::optional<std::filesystem::path> plot, map, animation;
  std::mutex rows;             ///< guards the two below
  std::vector<bool> finished;  ///< by run index
  size_t nextRow = 0;          ///< the first run whose rows are not written
};

}  // namespace antpath
