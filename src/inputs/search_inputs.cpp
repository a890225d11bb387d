/*
 * Checks the search inputs and copies them into the colony and its yard. The checks run in a fixed
 * order and stop at the first that fails, whose result is returned. The transfer parses the fields
 * again by itself, so a text that is no number raises AppError there, with the values before it
 * already stored.
 */
#include "inputs/search_inputs.h"

#include <cassert>
#include <cstdint>

#include "inputs/read_edit.h"
#include "inputs/validators.h"
#include "search/antarium.h"
#include "search/yard.h"

namespace antpath {

Validation ValidSearchInputs(const tYard& yard, const SearchInputs& in) {
  Validation result = ValidStartGoal(yard, in.startX, in.startY, in.goalX, in.goalY);
  // The check takes two fields; the single ant count fills both.
  if (result) result = ValidIntEdits(in.antCount, in.antCount);
  if (result) result = ValidRealEdits(in.alpha, in.beta);
  if (result) result = ValidStrategy(in.strategy);
  if (result) result = ValidEvaporationAndRobot(in.evaporation, in.robotSize);
  if (result)
    result = ValidStopCriteria(in.cycles, in.goalHits, in.timeMs, in.pathLength, in.cyclesOn,
                               in.goalHitsOn, in.timeOn, in.pathLengthOn);
  return result;
}

namespace {

/// A criterion's switch and limit: the number in the field when ticked, otherwise both 0.
template <class Limit>
void SetCriterion(bool on, const InputField& limit, uint8_t& use, Limit& value) {
  use = on ? 1 : 0;
  // The field of an unticked criterion is not read, so its text cannot raise an error.
  value = on ? ReadIntEdit(limit) : 0;
}

}  // namespace

void TransferSearchInputs(const SearchInputs& inputs, tAntarium& colony) {
  assert(colony.yard);
  colony.antCount = ReadIntEdit(inputs.antCount);
  colony.alpha = ReadRealEdit(inputs.alpha);
  colony.beta = ReadRealEdit(inputs.beta);
  // Keeps the low byte of the number: 257 would become 1.
  colony.strategy = static_cast<uint8_t>(ReadIntEdit(inputs.strategy));
  colony.evaporation = ReadRealEdit(inputs.evaporation);
  // Goes to the yard, which is why the colony must already have one.
  colony.yard->robotMargin = ReadRealEdit(inputs.robotSize);
  SetCriterion(inputs.cyclesOn, inputs.cycles, colony.useMaxCycles, colony.maxCycles);
  SetCriterion(inputs.goalHitsOn, inputs.goalHits, colony.useMaxGoalHits, colony.maxGoalHits);
  SetCriterion(inputs.timeOn, inputs.timeMs, colony.useTimeLimit, colony.timeLimitMs);
  colony.startX = ReadIntEdit(inputs.startX);
  colony.startY = ReadIntEdit(inputs.startY);
  colony.goalX = ReadIntEdit(inputs.goalX);
  colony.goalY = ReadIntEdit(inputs.goalY);
}

}  // namespace antpath
