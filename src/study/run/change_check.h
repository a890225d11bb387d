#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "search/colony_variant.h"
#include "search/scene_change.h"

class tYard;

namespace antpath {

/// Refuses, with an AppError holding the window's message, a change that would put the start or
/// the goal outside the area or inside a box (its border counts as inside), make them one point,
/// put a box outside the area, or name a box the scene does not have; and a setting out of its
/// range (alpha and beta finite and at least 0, rho above 0 and at most 1, q0 from 0 to 1, the
/// ants a whole number from 1 to 65535). `graph` is the scene now, its start and goal the last
/// two nodes.
void CheckChange(const tYard& graph, const SceneChange& change);

/// Refuses, with an AppError, a setting the colony `variant` cannot take: rho 1 under max-min
/// bounds, which need evaporation.
void CheckSetting(const ColonyVariant& variant, const SceneChange& change);

/// Refuses, as CheckChange and CheckSetting do for each of `colonies`, a schedule one of whose
/// changes cannot be made on the scene of `model` with that start and goal after the changes
/// before it; the message names `file`, the change and its cycle.
void CheckSchedule(const tYard& model, uint16_t startX, uint16_t startY, uint16_t goalX,
                   uint16_t goalY, const ChangeSchedule& schedule,
                   const std::vector<ColonyVariant>& colonies, const std::string& file);

}  // namespace antpath
