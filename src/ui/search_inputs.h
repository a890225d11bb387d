#pragma once

#include "ui/input.h"

class tAntarium;
class tYard;

/// The inputs of one search as the search panel holds them. The window passes its controls; a
/// caller without a window passes named texts, and the names must be the panel's control names
/// ("eNants", "eAlpha", "ebeta", "eaalg", "epec", "erob", "estop1", "estop2", "eTime",
/// "eMaxLe", "eSNx", "eSNY", "eENx", "eEny"): the validators tell the fields apart by them.
struct SearchInputs {
  InputField antCount, alpha, beta, strategy, evaporation, robotSize;
  InputField cycles, goalHits, timeMs, pathLength;
  TickBox cyclesOn, goalHitsOn, timeOn, pathLengthOn;
  InputField startX, startY, goalX, goalY;
};

/// Checks start and goal, the number of ants, alpha and beta, the strategy, the evaporation
/// coefficient with the robot size, and the stop criteria, in that order; the first check that
/// refuses ends it. A refusal has shown its own messages; a field that holds no number raises
/// AppError, with the focus on the field.
bool ValidSearchInputs(const tYard& yard, const SearchInputs& inputs);

/// Copies valid inputs into the antarium, and the robot size into its yard's robotMargin. The
/// number of ants is the whole 16-bit number entered; an unticked criterion is off with limit 0.
void TransferSearchInputs(const SearchInputs& inputs, tAntarium& colony);
