#pragma once

#include <string>

#include "search/colony_variant.h"

namespace antpath {

/// One colony of a study: the name its rows carry and its components.
struct StudyColony {
  std::string name;
  ColonyVariant variant;

  bool operator==(const StudyColony&) const = default;
};

/// The value of one --colony: NAME alone asks for the preset of that name; NAME:key=value,...
/// starts from the preset NAME, or from the rule's colony when NAME is no preset, and applies
/// the keys from left to right, preset=P taking every component of a preset. Reals have a
/// decimal point whatever the locale, since commas part the keys. Raises AppError with a Czech
/// message for an unknown preset, key or value, a value out of range, a decimal comma (q0=0,5),
/// a name that is not plain letters, digits and - _ . + or begins with + or -, a colon without
/// keys, and max-min bounds without evaporation (rho 1).
StudyColony ParseColony(const std::string& text);

/// Every component of the variant as a key, in the order of the keys' table: a text that
/// ParseColony reads back as the same variant.
std::string ColonyKeys(const ColonyVariant& variant);

/// NAME:keys of every component: the value of --colony that ParseColony reads back as the same
/// colony.
std::string ColonyText(const StudyColony& colony);

}  // namespace antpath
