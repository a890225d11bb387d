/*
 * Builds the colony that the inputs describe and tests its start, then its goal, against the grown
 * obstacles of that colony's yard, refusing at the first point that lies in one.
 */
#include "study/outputs/free_ends.h"

#include <optional>
#include <string>

#include "search/antarium.h"
#include "search/exact_visibility.h"
#include "study/run/refuse.h"
#include "study/run/study_run.h"

namespace antpath {

void RefuseEndsInsideGrownObstacles(const tYard& model, const SearchInputs& inputs) {
  const tAntarium colony = ColonyFor(model, inputs);
  struct End {
    const char* name;
    uint16_t x, y;
  };
  for (const End& end :
       {End{"Start", colony.startX, colony.startY}, End{"Cíl", colony.goalX, colony.goalY}}) {
    // Obstacle 0 is a hit like any other, so the check below asks whether an index is present, not
    // whether it is nonzero.
    const std::optional<size_t> obstacle = GrownBoxHolding(*colony.yard, end.x, end.y);
    if (!obstacle) continue;
    Refuse(std::string(end.name) + " " + std::to_string(end.x) + "," + std::to_string(end.y) +
           " leží uvnitř překážky [" + std::to_string(*obstacle) +
           "] zvětšené o velikost robota: robot by do ní zasahoval, a to volba --visibility "
           "exact nepřipouští");
  }
}

}  // namespace antpath
