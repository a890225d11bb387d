#pragma once

#include <QImage>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_lock.h"
#include "study/outputs/picture_output.h"
#include "study/outputs/row_output.h"
#include "study/outputs/trace_store.h"
#include "study/run/run_result.h"
#include "study/run/study_options.h"
#include "study/run/study_settings.h"

namespace antpath {

/// The files of a study's pheromone maps, one per colony and strategy in the study's order: the
/// file of --pheromone-map itself for one colony and strategy; otherwise that name with
/// "-COLONY-S" before its extension ("-S" without colonies), e.g. map-shortest-3.png.
std::vector<std::filesystem::path> MapFiles(const StudyOptions& options);

/// Refuses `file` as the output of `option` of a command other than a study as StudyOutputs
/// refuses a summary's outputs, also when it or its lock file is one of `inputs`. Writes nothing.
void CheckCommandOutput(const char* option, const std::filesystem::path& file,
                        const std::vector<std::filesystem::path>& inputs);

/// The files a study writes besides its records: the CSV and the trace, which grow run by run,
/// and the plot and the pheromone map, written whole at the end. An output that exists and is no
/// regular file (a device, a FIFO, the standard output) is a stream, written into in place; every
/// other output is held by this study alone and changes only when the study completes. Without
/// --csv the CSV goes to standard output, row by row too. A run is held only until its rows are
/// written; for the plot, its best length after every cycle goes on to a TraceStore.
class StudyOutputs {
 public:
  /// Refuses, with AppError naming the option, an output that has no name, or a name too long
  /// for the files beside it, is a folder, lies in a missing folder (other than --out, which the
  /// study makes), is the model file, is or lies in the records folder `records`, or is the same
  /// file as another output or one of its lock files, and then a picture whose name does not end
  /// in its format's extension (.png, .gif, in any case) unless it is a stream. Files are
  /// compared by their resolved folder and name (ResolvedPath) and, where both exist, as one
  /// file. Writes nothing. No `records`: the runs record nothing.
  StudyOutputs(const StudyOptions& options, std::optional<std::filesystem::path> records);
  /// The outputs of the summary of a study's parts, the merged CSV and the plot, refused as a
  /// study's outputs are and when one is a file the summary reads (`inputs`). Their folders
  /// must stand. The summary draws the plot from the runs it holds: Traces() stays none.
  StudyOutputs(const std::optional<std::filesystem::path>& csv,
               const std::optional<std::filesystem::path>& plot,
               const std::vector<std::filesystem::path>& inputs);
  StudyOutputs(const StudyOutputs&) = delete;
  StudyOutputs& operator=(const StudyOutputs&) = delete;

  /// Takes the outputs for the study once every folder stands: removes what killed studies left
  /// in those folders, locks every regular output (OutputLock) and creates its part file with
  /// its header, of a study of colonies when `colonies`, opens the streams and writes their
  /// headers. Refuses, with AppError naming the option, an output that another study holds or
  /// that cannot be written, and then leaves no file behind.
  /// The CSV has the columns of `changes` changes of a change schedule.
  void Take(bool colonies, size_t changes = 0);

  /// Keeps `hold` on the records folder while the outputs stand.
  void HoldRecordsFolder(std::optional<FolderHold> hold) { recordsHold = std::move(hold); }
  /// Without --csv, the CSV's rows go to `out` (standard output) from the first run on.
  void SendCsvTo(std::function<void(std::string_view)> out) { this->out = std::move(out); }
  /// Takes run `index` of the study's order, finished. Runs finish in any order; their rows are
  /// appended in run order as soon as every earlier run has finished. Safe from any thread.
  void RunFinished(size_t index, RunResult result, std::optional<double> optimum,
                   const StudySettings& settings);
  /// Takes every run of the study at once, finished and in the study's order, as a summary holds
  /// them: their rows go into each output in one write.
  void AllRunsFinished(std::span<const RunResult> results, std::optional<double> optimum,
                       const StudySettings& settings);
  /// The study ends early: the rows of the finished runs still waiting for an earlier one are
  /// appended after the others. A row that cannot be written is left out.
  void WriteWaitingRows(std::optional<double> optimum, const StudySettings& settings) noexcept;
  /// The study is complete: the plot, the maps (MapFiles, the map of group g of runs by
  /// drawMap(g)) and the animation, whose GIF bytes encodeAnimation hands to its sink as it
  /// encodes them, each made only when asked for, are prepared beside their files, then every
  /// output is put in place together. Should any of it fail, every regular output is as it was
  /// before the study and the rows stay in the part files.
  void Complete(const std::function<QImage()>& drawPlot,
                const std::function<QImage(size_t)>& drawMap,
                const std::function<void(const ByteSink&)>& encodeAnimation);
  /// Removes what the outputs have written: the study does not start.
  void Discard();

  /// The part files of the CSV and the trace, where the rows of a study that ended early stay.
  std::vector<std::filesystem::path> PartFiles() const;
  /// The best lengths after every cycle of the runs written so far, for the plot; none without.
  const TraceStore* Traces() const { return traces.get(); }

  /// An output option and the file it names.
  struct Output {
    const char* option;
    std::filesystem::path file;
    bool stream;  ///< written in place (IsStream)
  };
  /// A file the command reads, which no output may be, and what a refusal calls it.
  struct Input {
    std::filesystem::path file;
    std::string what;  ///< "soubor modelu"
  };

 private:
  void RefuseSharedPartFiles() const;
  void WriteRows(std::span<const RunResult> results, std::optional<double> optimum,
                 const StudySettings& settings);

  std::vector<Output> outputs;
  std::optional<std::filesystem::path> records;  ///< of a study; none for a summary
  bool plotFromTraces = true;                    ///< the plot is drawn from Traces()
  std::vector<OutputLock> locks;
  std::optional<FolderHold> recordsHold;
  std::optional<RowOutput> csv, trace;
  std::optional<PictureOutput> plot, animation;
  std::vector<std::unique_ptr<PictureOutput>> maps;  ///< of MapFiles
  std::function<void(std::string_view)> out;         ///< standard output, for the CSV without --csv
  bool colonies = false;
  bool part = false;   ///< the CSV has the columns of a part of a split study
  size_t changes = 0;  ///< the CSV has the columns of this many changes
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
