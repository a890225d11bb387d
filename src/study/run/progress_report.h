#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace antpath {

/// How a study shows its progress on standard error.
enum class ProgressShown {
  kNone,
  kInPlace,  ///< one line, written over after every run: for a terminal
  kLines,    ///< a line of its own at every whole percent reached: for a log
};

/// The progress line of a study's runs (ProgressBarLine) as it goes to standard error.
class ProgressReport {
 public:
  ProgressReport(ProgressShown shown, size_t total, std::function<void(std::string_view)> err);

  /// `finished` runs of the total are finished `elapsedSeconds` after the first started; calls
  /// come one at a time, `finished` growing.
  void RunsFinished(size_t finished, double elapsedSeconds);
  /// The runs are over: a line written in place is taken away again.
  void End() const;

 private:
  ProgressShown shown;
  size_t total;
  std::function<void(std::string_view)> err;
  size_t shownPercent = 0;  ///< of the last line of its own
};

}  // namespace antpath
