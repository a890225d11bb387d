/*
 * Keeps a constant table of named colony variants, handed out whole as a span or searched by exact
 * name.
 */
#include "search/colony_presets.h"

#include <algorithm>

namespace antpath {

namespace {

// DeadEnd::kLearn works only under maxMinBounds, so change the two together; fields left out, such
// as minRatio, keep ColonyVariant's defaults.
const ColonyPreset kPresets[] = {
    {"rule", ColonyVariant{}},
    {"shortest",
     {.deposit = DepositRule::kBestSoFar,
      .persistence = 0.97f,
      .maxMinBounds = true,
      .heuristic = Heuristic::kGoal,
      .walk = WalkRule::kAll,
      .deadEnd = DeadEnd::kLearn,
      .q0 = 0.85f,
      .shortcut = true,
      .replaceNodes = true,
      .restartAfter = 10,
      .restartShare = 0.3f}},
};

}  // namespace

std::span<const ColonyPreset> ColonyPresets() {
  return kPresets;
}

const ColonyPreset* FindColonyPreset(std::string_view name) {
  const auto found = std::find_if(std::begin(kPresets), std::end(kPresets),
                                  [name](const ColonyPreset& p) { return p.name == name; });
  return found == std::end(kPresets) ? nullptr : found;
}

}  // namespace antpath
