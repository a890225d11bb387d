#pragma once

#include <QImage>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/part_file.h"
#include "study/run_result.h"
#include "study/study_options.h"
#include "study/study_settings.h"
#include "study/trace_store.h"

namespace antpath {

/// The files of a study's pheromone maps, one per colony and strategy in the study's order: the
/// file of --pheromone-map itself for one colony and strategy; otherwise that name with
/// "-COLONY-S" before its extension ("-S" without colonies), e.g. map-shortest-3.png.
std::vector<std::filesystem::path> MapFiles(const StudyOptions& options);

/// The files a study writes besides its records: the CSV and the trace, which grow run by run,
/// and the plot and the pheromone map, written whole at the end. Without --csv the CSV goes to
/// standard output, row by row too. A run is held only until its rows are written; for the
/// plot, its best length after every cycle goes on to a TraceStore.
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

  /// Without --csv, the CSV's rows go to `out` (standard output) from the first run on.
  void SendCsvTo(std::function<void(std::string_view)> out) { this->out = std::move(out); }
  /// Takes run `index` of the study's order, finished. Runs finish in any order; their rows are
  /// appended in run order as soon as every earlier run has finished. Safe from any thread.
  void RunFinished(size_t index, RunResult result, std::optional<double> optimum,
                   const StudySettings& settings);
  /// The study is complete: FILE.part becomes FILE, and the plot, the maps (MapFiles) and the
  /// animation's GIF bytes, each made only when asked for, the map of group g of runs by
  /// drawMap(g), replace earlier ones whole.
  void Complete(const std::function<QImage()>& drawPlot,
                const std::function<QImage(size_t)>& drawMap,
                const std::function<std::string()>& encodeAnimation);
  /// Removes what the outputs have written: the study does not start.
  void Discard();

  bool WritesCsv() const { return csv.has_value(); }
  bool WritesPlot() const { return plot.has_value(); }
  /// The best lengths after every cycle of the runs written so far, for the plot; none without.
  const TraceStore* Traces() const { return traces.get(); }

 private:
  std::optional<PartFile> csv, trace;
  std::optional<std::filesystem::path> plot, animation;
  std::vector<std::filesystem::path> maps;    ///< MapFiles
  std::function<void(std::string_view)> out;  ///< standard output, for the CSV without --csv
  bool colonies = false;
  std::unique_ptr<TraceStore> traces;
  std::mutex rows;                       ///< guards the five below
  std::map<size_t, RunResult> finished;  ///< by run index, not yet written
  size_t nextRow = 0;                    ///< the first run whose rows are not written
  /// The group of runs (a colony and a strategy) of the last row written, counted from 0.
  size_t groupOfRow = 0;
  std::string lastColony;
  uint8_t lastStrategy = 0;
};

}  // namespace antpath
