#pragma once

#include <memory>

#include "search/yard.h"

namespace antpath {

/// 60 x 20 with three obstacles between start (2, 10) and goal (58, 10): a wide area of a few
/// routes, for the pictures of watched runs. Its model file holds the same (wide_scene.h).
inline std::unique_ptr<tYard> WideModel() {
  auto model = std::make_unique<tYard>(60, 20);
  model->AddBlock(28, 4, 32, 16);
  model->AddBlock(12, 0, 14, 8);
  model->AddBlock(44, 12, 46, 20);
  return model;
}

}  // namespace antpath
