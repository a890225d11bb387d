#pragma once

#include "inputs/input_field.h"
#include "inputs/validation.h"

class tAntarium;
class tYard;

namespace antpath {

/// The inputs of one search as the search panel holds them: the window passes its controls, the
/// batch runner the texts of its options.
struct SearchInputs {
  InputField antCount, alpha, beta, strategy, evaporation, robotSize;
  InputField cycles, goalHits, timeMs, pathLength;
  bool cyclesOn, goalHitsOn, timeOn, pathLengthOn;  ///< the criteria's boxes are ticked
  InputField startX, startY, goalX, goalY;
};

/// Checks start and goal, the number of ants, alpha and beta, the strategy, the evaporation
/// coefficient with the robot size, and the stop criteria, in that order; the first check that
/// refuses ends it, and its result is the answer (otherwise the last one's). A field that holds
/// no number raises AppError, with the focus on the field.
Validation ValidSearchInputs(const tYard& yard, const SearchInputs& inputs);

/// Copies valid inputs into the antarium, and the robot size into its yard's robotMargin. The
/// number of ants is the whole 16-bit number entered; an unticked criterion is off with limit 0.
void TransferSearchInputs(const SearchInputs& inputs, tAntarium& colony);

}  // namespace antpath
