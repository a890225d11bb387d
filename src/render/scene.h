#pragma once

#include <cstdint>
#include <vector>

class tNode;
class tYard;

namespace antpath {

class Canvas;

/// The window's picture of the scene, in pixels.
constexpr int kImageWidth = 680;
constexpr int kImageHeight = 649;

/// What a drawing of the scene shows.
struct SceneView {
  const tYard& yard;
  bool graph = false;  ///< the graph's edges and nodes, the start and the goal
  bool found = false;  ///< the best path instead of the grid
  uint16_t startX = 0, startY = 0, goalX = 0, goalY = 0;  ///< whole model units
  const std::vector<tNode*>& bestPath;                    ///< start first
};

/// Paints the whole scene on the image: the grid, the obstacles, the graph, the start and goal,
/// the axes and their numbers and the best path, as the view asks. Leaves the brush clear and
/// the font colour blue. It paints PaintSceneBackdrop and then PaintSceneFront.
void DrawScene(Canvas& image, const SceneView& view);
/// What DrawScene paints first, which no best path changes: the background, the grid unless a
/// path was found, the obstacles, the graph, the start and goal, and the axis numbers.
void PaintSceneBackdrop(Canvas& image, const SceneView& view);
/// The rest of DrawScene: the best path when one was found, and the axes over it.
void PaintSceneFront(Canvas& image, const SceneView& view);
/// Takes the texts of PaintSceneFront and WriteNotFound from the font engine, so that the canvas
/// and its copies draw them without it; the font stays as it was.
void PrepareFrontTexts(Canvas& image);
/// Takes the labels of the nodes 0 to count - 1 from the font engine, as the graph's drawing
/// writes them, so that the canvas and its copies draw them without it; the font stays as it
/// was. They need no graph: a model of b obstacles has at most 4 b + 2 nodes.
void PrepareNodeLabels(Canvas& image, uint32_t count);

/// Writes "Cesta nenalezena." at the middle of the image, in the colour and on the brush the
/// drawing left.
void WriteNotFound(Canvas& image);

/// Pixels per model unit along x and y, for a model drawn on an image.
struct SceneScales {
  uint16_t x;
  uint16_t y;
};
/// (W - 40) / (sizeX + 1) for sizeX < 10, else (W - 40) / (sizeX + 2); (H - 10) / (sizeY + 1)
/// for sizeY < 10, else (H - 10) / (sizeY + 3); each to the nearest whole number, a half to even.
SceneScales ScalesFor(const tYard& yard, const Canvas& image);

}  // namespace antpath

/// The image row of a vertical offset v counted upwards from row H - 30: 30 when v >= H,
/// otherwise H - 30 - v (negative above the top edge).
int FlipY(const antpath::Canvas& image, uint16_t v);
