/*
 * Passes progress to the err callback, either rewriting one terminal line or adding a line when
 * the percentage grows.
 */
#include "study/run/progress_report.h"

#include <string>
#include <utility>

#include "study/run/progress.h"

namespace antpath {

ProgressReport::ProgressReport(ProgressShown shown, size_t total,
                               std::function<void(std::string_view)> err)
    : shown(shown), total(total), err(std::move(err)) {}

void ProgressReport::RunsFinished(size_t finished, double elapsedSeconds) {
  // The carriage return goes back to the line's start, and the escape sequence erases what a
  // longer earlier text left there.
  if (shown == ProgressShown::kInPlace)
    err("\r" + ProgressBarLine(finished, total, elapsedSeconds) + "\x1b[K");
  if (shown != ProgressShown::kLines) return;
  const size_t percent = total == 0 ? 100 : finished * 100 / total;
  // Several runs can share a whole percent: of 400 runs the fourth prints the first line, at 1 %,
  // and the next three print nothing.
  if (percent <= shownPercent) return;
  shownPercent = percent;
  err(ProgressBarLine(finished, total, elapsedSeconds) + "\n");
}

void ProgressReport::End() const {
  if (shown == ProgressShown::kInPlace) err("\r\x1b[K");
}

}  // namespace antpath
