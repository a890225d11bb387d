/*
 * Checks the inputs of a search and copies them into the antarium and its yard. Both steps read
 * the fields themselves and pass no parsed values on. The copy does no checks of its own, so it
 * must follow a successful ValidSearchInputs on the same inputs.
 */
#include "ui/search_inputs.h"

#include <cassert>

#include "search/antarium.h"
#include "search/yard.h"

using namespace antpath;

bool ValidSearchInputs(const tYard& yard, const SearchInputs& inputs) {
  // ValidIntEdits takes a pair of fields, so the lone ant count is passed twice.
  return ValidStartGoal(yard, inputs.startX, inputs.startY, inputs.goalX, inputs.goalY) &&
         ValidIntEdits(inputs.antCount, inputs.antCount) &&
         ValidRealEdits(inputs.alpha, inputs.beta) && ValidStrategy(inputs.strategy) &&
         ValidRealEdits(inputs.evaporation, inputs.robotSize) &&
         ValidStopCriteria(inputs.cycles, inputs.goalHits, inputs.timeMs, inputs.pathLength,
                           inputs.cyclesOn, inputs.goalHitsOn, inputs.timeOn, inputs.pathLengthOn);
}

namespace {

/// A criterion's switch and limit: the number in the field when ticked, otherwise both 0.
template <class Limit>
void SetCriterion(TickBox on, const InputField& limit, uint8_t& use, Limit& value) {
  // The field of an unticked criterion is not read here.
  use = on.Ticked() ? 1 : 0;
  value = on.Ticked() ? ReadIntEdit(limit) : 0;
}

}  // namespace

void TransferSearchInputs(const SearchInputs& inputs, tAntarium& colony) {
  assert(colony.yard);
  colony.antCount = ReadIntEdit(inputs.antCount);
  colony.alpha = ReadRealEdit(inputs.alpha);
  colony.beta = ReadRealEdit(inputs.beta);
  // The cast keeps only the low 8 bits, so 257 would become 1; the strategy must have been checked
  // before.
  colony.strategy = static_cast<uint8_t>(ReadIntEdit(inputs.strategy));
  colony.evaporation = ReadRealEdit(inputs.evaporation);
  colony.yard->robotMargin = ReadRealEdit(inputs.robotSize);
  SetCriterion(inputs.cyclesOn, inputs.cycles, colony.useMaxCycles, colony.maxCycles);
  SetCriterion(inputs.goalHitsOn, inputs.goalHits, colony.useMaxGoalHits, colony.maxGoalHits);
  SetCriterion(inputs.timeOn, inputs.timeMs, colony.useTimeLimit, colony.timeLimitMs);
  colony.startX = ReadIntEdit(inputs.startX);
  colony.startY = ReadIntEdit(inputs.startY);
  colony.goalX = ReadIntEdit(inputs.goalX);
  colony.goalY = ReadIntEdit(inputs.goalY);
}
