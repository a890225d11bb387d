#pragma once

#include <QImage>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/output_lock.h"
#include "study/picture_output.h"
#include "study/row_output.h"
#include "study/run_result.h"
#include "study/study_options.h"
#include "study/study_settings.h"

namespace antpath {

/// The files a study writes besides its records: the CSV and the trace, which grow run by run,
/// and the plot and the pheromone map, written whole at the end. An output that exists and is no
/// regular file (a device, a FIFO, the standard output) is a stream, written into in place; every
/// other output is held by this study alone and changes only when the study completes.
class StudyOutputs {
 public:
  /// Refuses, with AppError naming the option, an output that has no name, or a name too long
  /// for the files beside it, is a folder, lies in a missing folder (other than --out, which the
  /// study makes), is the model file, is or lies in the records folder `records`, or is the same
  /// file as another output or one of its lock files. Writes nothing.
  StudyOutputs(const StudyOptions& options, std::filesystem::path records);
  StudyOutputs(const StudyOutputs&) = delete;
  StudyOutputs& operator=(const StudyOutputs&) = delete;

  /// Takes the outputs for the study once every folder stands: removes what killed studies left
  /// in those folders, locks every regular output (OutputLock) and creates its part file with
  /// its header, opens the streams and writes their headers. Refuses, with AppError naming the
  /// option, an output that another study holds or that cannot be written, and then leaves no
  /// file behind.
  void Take();

  /// Records that run `index` of `results` has finished. Runs finish in any order; their rows
  /// are appended in run order as soon as every earlier run has finished. Safe from any thread.
  void RunFinished(size_t index, const std::vector<RunResult>& results,
                   std::optional<double> optimum, const StudySettings& settings);
  /// The study ends early: the rows of the finished runs still waiting for an earlier one are
  /// appended after the others. A row that cannot be written is left out.
  void WriteWaitingRows(const std::vector<RunResult>& results, std::optional<double> optimum,
                        const StudySettings& settings) noexcept;
  /// The study is complete: the plot, the map and the animation's GIF bytes, each made only when
  /// asked for, are prepared beside their files, then every output is put in place together.
  /// Should any of it fail, every regular output is as it was before the study and the rows stay
  /// in the part files.
  void Complete(const std::function<QImage()>& drawPlot, const std::function<QImage()>& drawMap,
                const std::function<std::string()>& encodeAnimation);
  /// Removes what the outputs have written: the study does not start.
  void Discard();

  /// The part files of the CSV and the trace, where the rows of a study that ended early stay.
  std::vector<std::filesystem::path> PartFiles() const;
  bool WritesCsv() const { return csv.has_value(); }
  bool WritesPlot() const { return plot.has_value(); }

  /// An output option and the file it names.
  struct Output {
    const char* option;
    std::filesystem::path file;
    bool stream;  ///< written in place (IsStream)
  };

 private:
  void RefuseSharedPartFiles() const;
  void WriteRows(const RunResult& result, std::optional<double> optimum,
                 const StudySettings& settings) const;

  std::vector<Output> outputs;
  std::filesystem::path records;
  std::optional<std::string> csvHeader, traceHeader;
  std::vector<OutputLock> locks;
  std::optional<RowOutput> csv, trace;
  std::optional<PictureOutput> plot, map, animation;
  std::mutex rows;             ///< guards the two below
  std::vector<bool> finished;  ///< by run index
  size_t nextRow = 0;          ///< the first run whose rows are not written
};

}  // namespace antpath
