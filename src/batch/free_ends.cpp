/*
 * Loads the model into a throwaway colony, applies the inputs to it and throws for the first end,
 * start before goal, that lies inside a grown obstacle.
 */
#include "batch/free_ends.h"

#include <optional>
#include <string>

#include "platform/app_error.h"
#include "search/antarium.h"
#include "search/exact_visibility.h"

void RefuseEndsInsideGrownObstacles(const std::filesystem::path& modelFile,
                                    const SearchInputs& inputs) {
  tAntarium colony;
  colony.LoadModelFile(modelFile);
  // Must precede the loop, which reads the ends from the colony.
  TransferSearchInputs(inputs, colony);
  struct End {
    const char* name;
    uint16_t x, y;
  };
  for (const End& end :
       {End{"Start", colony.startX, colony.startY}, End{"Cíl", colony.goalX, colony.goalY}}) {
    const std::optional<size_t> obstacle = antpath::GrownBoxHolding(*colony.yard, end.x, end.y);
    // Tests for presence, not value: obstacle 0 is a valid hit.
    if (!obstacle) continue;
    throw AppError(std::string(end.name) + " " + std::to_string(end.x) + "," +
                   std::to_string(end.y) + " leží uvnitř překážky [" + std::to_string(*obstacle) +
                   "] zvětšené o velikost robota: robot by do ní zasahoval, a to volba "
                   "--visibility exact nepřipouští");
  }
}
