#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "study/statistics/statistics.h"

namespace antpath {

/// The best length after every cycle of every run of a study, kept in a file without a name in
/// a folder, from which the median per cycle of each group of runs (a colony and a strategy) is
/// taken at the end. Its memory does not grow with the runs: a run's lengths go to the file as it
/// is added, and the medians are taken over blocks of cycles that fit in kBlockValues lengths.
class TraceStore {
 public:
  /// Raises AppError naming the folder when no file can be made in it. A block holds
  /// `blockValues` lengths, or one cycle of every run when they are more.
  explicit TraceStore(const std::filesystem::path& folder, size_t blockValues = kBlockValues);
  TraceStore(const TraceStore&) = delete;
  TraceStore& operator=(const TraceStore&) = delete;
  ~TraceStore();

  /// Adds the next run of group `group`: groups come one after another, from 0, each run once.
  /// Raises AppError when the file cannot be written.
  void Add(size_t group, const std::vector<std::optional<float>>& bestAfterCycle);

  size_t Groups() const { return groups.size(); }
  /// MedianBestPerCycle over the runs of the group.
  std::vector<std::optional<double>> MedianPerCycle(size_t group) const;

  /// Lengths of one block of cycles held at once, over all runs of a group: 16 MiB.
  static constexpr size_t kBlockValues = size_t{1} << 22;

 private:
  struct Group {
    uint64_t offset = 0;  ///< of the group's first run in the file
    size_t runs = 0;
    size_t longest = 0;  ///< cycles of the group's longest run
  };

  void Flush() const;
  /// The block of cycles [first, end) of every run of the group, cycle by cycle.
  std::vector<float> Block(const Group& group, size_t first, size_t end) const;

  int descriptor = -1;
  std::filesystem::path folder;
  size_t blockValues;
  std::vector<Group> groups;
  mutable std::string pending;  ///< bytes not yet written, up to kPendingBytes
  mutable uint64_t written = 0;
};

}  // namespace antpath
