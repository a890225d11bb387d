#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "inputs/search_inputs.h"
#include "search/visibility.h"
#include "search/yard.h"
#include "study/run/colony_option.h"
#include "study/run/part_of_study.h"

namespace antpath {

/// What decides a study's results besides the columns of each run: the model, start and goal,
/// the robot, the visibility rule, the evaporation, the stop criteria and each colony's keys.
/// Every row of the study's CSV ends with them, so that the CSVs of one study split across
/// processes can be told to belong together; the values are those the runs read, not the texts
/// typed, so that "+5" and "5" or a decimal comma and a point give the same fields. A part of a
/// split study ends them with the part's fields: its index, the number of parts, the first
/// seed and the runs of the whole study.
class StudySettings {
 public:
  /// `inputs` of any strategy, checked; `colonies` of the study, none without colonies; `part`
  /// when the study is a part of a split study.
  StudySettings(const tYard& model, const SearchInputs& inputs, Visibility visibility,
                const std::vector<StudyColony>& colonies,
                const std::optional<PartOfStudy>& part = std::nullopt);
  /// The fields as read back from a study's rows, by colony, without the part's fields, which
  /// `part` adds.
  explicit StudySettings(std::map<std::string, std::string> fieldsByColony,
                         const std::optional<PartOfStudy>& part = std::nullopt);

  /// The settings' fields of a row of `colony` (empty: a study without colonies), joined by
  /// commas, as the header's settings columns name them.
  const std::string& Fields(const std::string& colony) const;
  const std::optional<PartOfStudy>& Part() const { return part; }

 private:
  std::map<std::string, std::string> fieldsByColony;
  std::optional<PartOfStudy> part;
};

/// The fingerprint of a model: FNV-1a (64 bits, 16 hexadecimal digits) of its area and its
/// obstacles' edges, each as the shortest text of its float.
std::string ModelFingerprint(const tYard& model);

/// A colony's keys in one CSV field: ColonyKeys with a blank where the keys have a comma.
std::string ColonyKeysField(const ColonyVariant& variant);

}  // namespace antpath
