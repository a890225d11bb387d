#include "study/parts/missing_runs.h"

#include <algorithm>
#include <set>
#include <utility>

namespace antpath {

namespace {

/// The ranges a message names at most; the others are counted.
constexpr size_t kShownRanges = 8;

/// Seeds or parts from `first` to `last`.
struct Range {
  uint64_t first, last;

  bool operator==(const Range&) const = default;
};

/// The seeds of the whole study that `held`, seeds of it without repeats, lacks, as ranges in
/// order.
std::vector<Range> MissingRanges(const PartOfStudy& study, std::vector<uint64_t> held) {
  std::sort(held.begin(), held.end());
  std::vector<Range> ranges;
  uint64_t next = study.firstSeed;  // the first seed after those looked at
  const uint64_t last = study.firstSeed + (study.runs - 1);
  for (const uint64_t seed : held) {
    if (seed > next) ranges.push_back({next, seed - 1});
    if (seed == last) return ranges;
    next = seed + 1;
  }
  ranges.push_back({next, last});
  return ranges;
}

std::string RangesText(const std::vector<Range>& ranges) {
  std::string text;
  for (size_t i = 0; i < std::min(ranges.size(), kShownRanges); ++i) {
    const Range& range = ranges[i];
    text += (i == 0 ? "" : ", ") + std::to_string(range.first);
    if (range.last != range.first) text += " až " + std::to_string(range.last);
  }
  if (ranges.size() > kShownRanges)
    text += ", … (úseků celkem " + std::to_string(ranges.size()) + ")";
  return text;
}

/// The parts of which no seed is held in any group, as ranges in order.
std::vector<Range> EmptyParts(const PartOfStudy& study, const std::vector<HeldSeeds>& held) {
  std::set<uint32_t> withRuns;
  for (const HeldSeeds& group : held)
    for (const uint64_t seed : group.seeds) withRuns.insert(study.PartOfSeed(seed));
  std::vector<Range> empty;
  for (uint32_t index = 0; index < study.count; ++index) {
    if (withRuns.count(index)) continue;
    if (!empty.empty() && empty.back().last + 1 == index)
      empty.back().last = index;
    else
      empty.push_back({index, index});
  }
  return empty;
}

}  // namespace

std::string MissingRuns(const PartOfStudy& study, const std::vector<HeldSeeds>& held) {
  std::vector<std::pair<std::string, std::vector<Range>>> missing;  // group, its ranges
  for (const HeldSeeds& group : held) {
    std::vector<Range> ranges = MissingRanges(study, group.seeds);
    if (!ranges.empty()) missing.emplace_back(group.group, std::move(ranges));
  }
  if (missing.empty()) return "";
  std::string text;
  const std::vector<Range> empty = EmptyParts(study, held);
  if (!empty.empty()) {
    const bool one = empty.size() == 1 && empty.front().first == empty.front().last;
    text = (one ? "chybí část " : "chybí části ") + RangesText(empty) + " z " +
           std::to_string(study.count) + "; ";
  }
  const bool alike = missing.size() == held.size() &&
                     std::all_of(missing.begin(), missing.end(), [&](const auto& group) {
                       return group.second == missing.front().second;
                     });
  text += "chybějící semínka: ";
  if (alike) return text + RangesText(missing.front().second);
  for (size_t i = 0; i < missing.size(); ++i)
    text += (i == 0 ? "" : "; ") + missing[i].first + ": " + RangesText(missing[i].second);
  return text;
}

}  // namespace antpath
