// Arbitrary bytes as a model file, read as LoadModelFile reads every file within its limit:
// reading never fails and always gives a yard that holds the obstacles it counts, each with
// finite corners. Read strictly, as a study reads it, the bytes give such a yard whose sizes are
// at least 1 and whose obstacles' first corners lie neither right of nor above their second, or
// are refused with AppError.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "files/model_store.h"
#include "files/strict_model.h"
#include "platform/app_error.h"
#include "platform/ini.h"
#include "search/yard.h"

using namespace antpath;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool FiniteCorners(const tblock& block) {
  return std::isfinite(block.x1) && std::isfinite(block.y1) && std::isfinite(block.x2) &&
         std::isfinite(block.y2);
}

bool ObstaclesCountedAndFinite(const tYard& yard) {
  if (yard.blockCount != yard.blocks.size()) return false;
  for (const auto& block : yard.blocks)
    if (!FiniteCorners(*block)) return false;
  return true;
}

void CheckStrictReading(const IniFile& model) {
  std::unique_ptr<tYard> yard;
  try {
    yard = StrictModelOf(model, "model.txt");
  } catch (const AppError&) {
    return;
  }
  Require(ObstaclesCountedAndFinite(*yard) && yard->sizeX >= 1 && yard->sizeY >= 1);
  for (const auto& block : yard->blocks) Require(block->x1 <= block->x2 && block->y1 <= block->y2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const IniFile model = IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::unique_ptr<tYard> yard = ModelOf(model);
  Require(yard != nullptr && ObstaclesCountedAndFinite(*yard));
  CheckStrictReading(model);
  return 0;
}
