/*
 * Fills the search panel's inputs from a study's options for one strategy, passing the texts on as
 * given.
 */
#include "study/run/search_setup.h"

#include <optional>

namespace antpath {

namespace {

/// The text of every field of the panel when it is first shown.
constexpr const char* kPanelStartText = "1";

// A field needs a text even when its option is absent; the matching On flag, set from the same
// optional, tells whether the limit applies.
InputField Limit(const std::optional<std::string>& given) {
  return InputField(given.value_or(kPanelStartText));
}

}  // namespace

// With only cycles given as "500", cyclesOn is true, while goalHits and timeMs hold "1" with their
// flags false. Calls with the same options differ in the strategy alone.
SearchInputs InputsFor(const StudyOptions& options, const std::string& strategy) {
  return SearchInputs{
      .antCount = InputField(options.ants),
      .alpha = InputField(options.alpha),
      .beta = InputField(options.beta),
      .strategy = InputField(strategy),
      .evaporation = InputField(options.evaporation),
      .robotSize = InputField(options.robot),
      .cycles = Limit(options.cycles),
      .goalHits = Limit(options.goalHits),
      .timeMs = Limit(options.timeMs),
      .pathLength = InputField(kPanelStartText),
      .cyclesOn = options.cycles.has_value(),
      .goalHitsOn = options.goalHits.has_value(),
      .timeOn = options.timeMs.has_value(),
      .pathLengthOn = false,
      .startX = InputField(options.startX),
      .startY = InputField(options.startY),
      .goalX = InputField(options.goalX),
      .goalY = InputField(options.goalY),
  };
}

}  // namespace antpath
