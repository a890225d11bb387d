#include "search/antarium.h"

void tAntarium::CreateYard(uint16_t sizeX, uint16_t sizeY) {
  yard = std::make_unique<tYard>(sizeX, sizeY);
}
