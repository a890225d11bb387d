#pragma once

#include <cstdint>

namespace antpath {

/// Part `index` of `count` of a study split across processes: the whole study runs `runs` runs
/// per colony and strategy, run r (from 1) with seed firstSeed + r - 1, and each part runs a
/// block of consecutive runs of it, the parts one after the other and as even as whole runs
/// allow: part k runs the runs after the first k * runs / count (rounded down).
/// Holds index < count <= runs and firstSeed + runs - 1 within 64 bits.
struct PartOfStudy {
  uint32_t index = 0;  ///< from 0, as an array job numbers its tasks
  uint32_t count = 1;
  uint64_t firstSeed = 0;  ///< of the whole study
  uint32_t runs = 1;       ///< of the whole study, per colony and strategy

  /// How many runs of the whole study come before this part's first: index * runs / count.
  uint32_t RunsBefore() const;
  /// This part's share of the runs, at least one.
  uint32_t Runs() const;
  uint64_t FirstSeedOfPart() const { return firstSeed + RunsBefore(); }
  /// The index of the part that runs `seed`, a seed of the whole study.
  uint32_t PartOfSeed(uint64_t seed) const;

  bool operator==(const PartOfStudy&) const = default;
};

}  // namespace antpath
