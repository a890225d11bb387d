#pragma once

#include <cstdint>

class Canvas;
class tYard;

/// Pixels per model unit along x and y, for a model drawn on an image.
struct SceneScales {
  uint16_t x;
  uint16_t y;
};
SceneScales ScalesFor(const tYard& yard, const Canvas& image);

/// The image row of a vertical offset v counted upwards from row H - 30: 30 when v >= H,
/// otherwise H - 30 - v (negative above the top edge).
int FlipY(const Canvas& image, uint16_t v);
