#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "study/run/part_of_study.h"

namespace antpath {

/// The seeds of one colony and strategy that the parts of a split study hold.
struct HeldSeeds {
  std::string group;            ///< its name for the user, e.g. "strategie 3"
  std::vector<uint64_t> seeds;  ///< in any order
};

/// What the parts of the split study `study` (its index aside) lack, for a message: the parts
/// of which no run is held, then the seeds missing, as ranges, for every colony and strategy
/// together when they all lack the same ones. Empty when every run is held.
std::string MissingRuns(const PartOfStudy& study, const std::vector<HeldSeeds>& held);

}  // namespace antpath
