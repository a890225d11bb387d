// Arbitrary bytes as a model file, read as LoadModelFile reads every file within its limit:
// reading never fails and always gives a yard that holds the obstacles it counts, each with
// finite corners.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "files/model_store.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const IniFile model = IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::unique_ptr<tYard> yard = ModelOf(model);
  Require(yard != nullptr && yard->blockCount == yard->blocks.size());
  for (const auto& block : yard->blocks) Require(FiniteCorners(*block));
  return 0;
}
