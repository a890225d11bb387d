#pragma once

#include <span>
#include <string_view>

#include "search/colony_variant.h"

namespace antpath {

/// A colony a user can ask for by its name.
struct ColonyPreset {
  const char* name;
  ColonyVariant variant;
};

/// Every preset, the rule's colony first.
std::span<const ColonyPreset> ColonyPresets();

/// The preset of that name, or none.
const ColonyPreset* FindColonyPreset(std::string_view name);

}  // namespace antpath
