#pragma once

#include <cstdint>

class Canvas;
class tYard;

/// Pixels per model unit along x and y, for a model drawn on an image.
struct SceneScales {
  uint16_t x;
  uint16_t y;
};
/// (W - 40) / (sizeX + 1) for sizeX < 10, else (W - 40) / (sizeX + 2); (H - 10) / (sizeY + 1)
/// for sizeY < 10, else (H - 10) / (sizeY + 3); each to the nearest whole number, a half to even.
SceneScales ScalesFor(const tYard& yard, const Canvas& image);

/// The image row of a vertical offset v counted upwards from row H - 30: 30 when v >= H,
/// otherwise H - 30 - v (negative above the top edge).
int FlipY(const Canvas& image, uint16_t v);
