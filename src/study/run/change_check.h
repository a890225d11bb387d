#pragma once

#include <cstdint>
#include <string>

#include "search/scene_change.h"

class tYard;

namespace antpath {

/// Refuses, with an AppError holding the window's message, a change that would put the start or
/// the goal outside the area or inside a box (its border counts as inside), make them one point,
/// put a box outside the area, or name a box the scene does not have. `graph` is the scene now,
/// its start and goal the last two nodes. A change of a setting is always accepted.
void CheckChange(const tYard& graph, const SceneChange& change);

/// Refuses, as CheckChange does, a schedule one of whose changes cannot be made on the scene of
/// `model` with that start and goal after the changes before it; the message names `file`, the
/// change and its cycle.
void CheckSchedule(const tYard& model, uint16_t startX, uint16_t startY, uint16_t goalX,
                   uint16_t goalY, const ChangeSchedule& schedule, const std::string& file);

}  // namespace antpath
