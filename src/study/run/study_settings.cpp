/*
 * Turns what decides a study's results into comma-joined text, one string per colony name. The
 * public constructor reads the common fields from an antarium made ready for a run, adds each
 * colony's keys and hands the map to the second constructor, which appends the part's fields.
 * Fields read back from rows enter at that second constructor, so both ways end in the same form.
 */
#include "study/run/study_settings.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "app/antarium.h"
#include "platform/number_text.h"
#include "study/run/figures.h"
#include "study/run/study_run.h"

namespace antpath {

namespace {

// The cast matters where char is signed: a byte above 127 would otherwise extend its sign and flip
// the upper bits of the hash. The product wraps modulo 2^64.
uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3;
  }
  return hash;
}

// Fills from the right, four bits a digit. The fixed length keeps leading zeros: 42 gives fourteen
// zeros and "2a".
std::string Hexadecimal(uint64_t value) {
  constexpr const char* kDigits = "0123456789abcdef";
  std::string text(16, '0');
  for (auto digit = text.rbegin(); digit != text.rend(); ++digit, value >>= 4)
    *digit = kDigits[value & 0xF];
  return text;
}

std::string VisibilityName(Visibility visibility) {
  return visibility == Visibility::kExact ? "exact" : "rectangle";
}

/// A limit's field: empty when its criterion is off.
std::string Limit(bool on, uint32_t limit) {
  // Empty rather than 0, so that a criterion that is off differs from a limit of zero.
  return on ? FormatWhole(limit) : "";
}

/// The fields every colony shares, from the model's fingerprint to the time limit.
std::string CommonFields(const tYard& model, const SearchInputs& inputs, Visibility visibility) {
  const tAntarium colony = ColonyFor(model, inputs, visibility);
  const ColonySettings settings = colony.Settings();
  std::string fields;
  // The fingerprint comes first and is never empty, so every later field gets its comma, even an
  // empty limit, and the columns keep their places.
  for (const std::string& field :
       {ModelFingerprint(model), FormatWhole(colony.startX), FormatWhole(colony.startY),
        FormatWhole(colony.goalX), FormatWhole(colony.goalY),
        ShortestText(colony.yard->robotMargin), VisibilityName(visibility),
        ShortestText(colony.evaporation), Limit(settings.useMaxCycles, settings.maxCycles),
        Limit(settings.useMaxGoalHits, settings.maxGoalHits),
        Limit(settings.useTimeLimit, settings.timeLimitMs)})
    fields += (fields.empty() ? "" : ",") + field;
  return fields;
}

std::map<std::string, std::string> FieldsByColony(const std::string& common,
                                                  const std::vector<StudyColony>& colonies) {
  std::map<std::string, std::string> fields;
  // Without colonies the one entry has the empty name, the key Fields is then asked for.
  if (colonies.empty()) fields[""] = common;
  for (const StudyColony& colony : colonies)
    fields[colony.name] = common + "," + ColonyKeysField(colony.variant);
  return fields;
}

/// The part's fields after the others: its index, the number of parts, the whole study's first
/// seed and runs.
std::string PartFields(const PartOfStudy& part) {
  return "," + FormatWhole(part.index) + "," + FormatWhole(part.count) + "," +
         std::to_string(part.firstSeed) + "," + FormatWhole(part.runs);
}

}  // namespace

StudySettings::StudySettings(const tYard& model, const SearchInputs& inputs, Visibility visibility,
                             const std::vector<StudyColony>& colonies,
                             const std::optional<PartOfStudy>& part)
    : StudySettings(FieldsByColony(CommonFields(model, inputs, visibility), colonies), part) {}

StudySettings::StudySettings(std::map<std::string, std::string> fieldsByColony,
                             const std::optional<PartOfStudy>& part)
    : fieldsByColony(std::move(fieldsByColony)), part(part) {
  // Here `fieldsByColony` alone would name the parameter, already moved from; `this->` reaches the
  // member.
  if (part)
    for (auto& [colony, fields] : this->fieldsByColony) fields += PartFields(*part);
}

// The colony must be one the settings were made with.
const std::string& StudySettings::Fields(const std::string& colony) const {
  const auto found = fieldsByColony.find(colony);
  assert(found != fieldsByColony.end());
  return found->second;
}

// Blanks keep neighbouring numbers apart, so 1 and 23 differ from 12 and 3. The order of the
// obstacles counts.
std::string ModelFingerprint(const tYard& model) {
  std::string text = ShortestText(model.sizeX) + " " + ShortestText(model.sizeY);
  for (const auto& block : model.blocks)
    for (const float edge : {block->x1, block->y1, block->x2, block->y2})
      text += " " + ShortestText(edge);
  return Hexadecimal(Fnv1a(text));
}

std::string ColonyKeysField(const ColonyVariant& variant) {
  std::string keys = ColonyKeys(variant);
  std::replace(keys.begin(), keys.end(), ',', ' ');
  return keys;
}

}  // namespace antpath
