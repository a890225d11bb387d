/*
 * Presents the options of a study as the inputs of the search panel, so that a batch run starts
 * from texts just as the window does.
 */
#include "batch/search_setup.h"

namespace antpath {

namespace {

/// The text of every field of the panel when it is first shown.
constexpr const char* kPanelStartText = "1";

// Without --cycles the field holds "1" and its box stays unticked; with "--cycles 500" it holds
// "500" and the box is ticked.
InputField Limit(const char* name, const std::optional<std::string>& given) {
  return InputField(name, given.value_or(kPanelStartText));
}

}  // namespace

SearchInputs InputsFor(const BatchOptions& options, const std::string& strategy) {
  // Designated initializers must follow the order in which SearchInputs declares its members. The
  // strategy comes as a separate argument because the options hold a list of them.
  return SearchInputs{
      .antCount = InputField("eNants", options.ants),
      .alpha = InputField("eAlpha", options.alpha),
      .beta = InputField("ebeta", options.beta),
      .strategy = InputField("eaalg", strategy),
      .evaporation = InputField("epec", options.evaporation),
      .robotSize = InputField("erob", options.robot),
      .cycles = Limit("estop1", options.cycles),
      .goalHits = Limit("estop2", options.goalHits),
      .timeMs = Limit("eTime", options.timeMs),
      .pathLength = InputField("eMaxLe", kPanelStartText),
      .cyclesOn = TickBox(options.cycles.has_value()),
      .goalHitsOn = TickBox(options.goalHits.has_value()),
      .timeOn = TickBox(options.timeMs.has_value()),
      .pathLengthOn = TickBox(false),
      .startX = InputField("eSNx", options.startX),
      .startY = InputField("eSNY", options.startY),
      .goalX = InputField("eENx", options.goalX),
      .goalY = InputField("eEny", options.goalY),
  };
}

}  // namespace antpath
