/*
 * Builds the progress text in two layers: a bar and a percentage go in front of the plain line,
 * which estimates the time left only while some but not all runs are finished.
 */
#include "study/run/progress.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace antpath {

namespace {

std::string Duration(double seconds) {
  const auto whole = static_cast<int64_t>(std::llround(seconds));
  // Seconds are dropped once there are hours: 3725 gives "1 h 2 min".
  const int64_t hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
  if (hours > 0) return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
  if (minutes > 0) return std::to_string(minutes) + " min " + std::to_string(rest) + " s";
  return std::to_string(rest) + " s";
}

constexpr size_t kBarWidth = 20;

}  // namespace

std::string ProgressLine(size_t finished, size_t total, double elapsedSeconds) {
  std::string line = "Běhy: " + std::to_string(finished) + "/" + std::to_string(total);
  if (finished == 0 || finished >= total) return line;
  const double left =
      elapsedSeconds / static_cast<double>(finished) * static_cast<double>(total - finished);
  return line + ", zbývá asi " + Duration(left);
}

std::string ProgressBarLine(size_t finished, size_t total, double elapsedSeconds) {
  // Rounding down keeps the bar from filling early: 399 of 400 gives 19 marks and 99 %. A total of
  // zero counts as complete, which also avoids dividing by it.
  const size_t filled = total == 0 ? kBarWidth : finished * kBarWidth / total;
  const std::string percent = std::to_string(total == 0 ? 100 : finished * 100 / total);
  return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " +
         std::string(3 - percent.size(), ' ') + percent + " % " +
         ProgressLine(finished, total, elapsedSeconds);
}

}  // namespace antpath
