#include "render/scene.h"

#include <QColor>
#include <QPoint>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "render/pixel.h"
#include "search/yard.h"

// The scene on an image of W x H pixels: the model's origin at column 40, row H - 40, x to the
// right and y upwards; the x numbers below the x axis, the y numbers left of the y axis. Every
// drawing repaints the whole image.

namespace antpath {

namespace {

constexpr int kNotFoundFontHeight = 35;  // pixels
constexpr const char* kNotFound = "Cesta nenalezena.";
constexpr int kAxisLetterPoints = 9;
constexpr int kNodeLabelPoints = 6;
constexpr const char* kAxisX = "x";
constexpr const char* kAxisY = "y";

const QColor kWhite(255, 255, 255);
const QColor kSilver(192, 192, 192);
const QColor kForestGreen(34, 139, 34);
const QColor kGray(128, 128, 128);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

long Rounded(double value) {
  return static_cast<long>(std::nearbyint(ClippedPixel(value)));
}

uint16_t Scale(int pixels, float units, int spareUnits) {
  return static_cast<uint16_t>(Rounded(pixels / (static_cast<double>(units) + spareUnits)));
}

int WholeUnits(float size) {
  return static_cast<int>(Rounded(size));
}

// Model coordinates to image pixels for one drawing. An offset is a height in pixels counted
// upwards from row H - 30; it wraps like any unsigned 16-bit number.
class Mapping {
 public:
  Mapping(const Canvas& image, SceneScales scales) : image(image), scales(scales) {}

  int Column(float x) const { return static_cast<int>(40 + Rounded(scales.x * double{x})); }
  uint16_t Offset(float y) const {
    return static_cast<uint16_t>(10 + Rounded(scales.y * double{y}));
  }
  int Row(float y) const { return FlipY(image, Offset(y)); }
  QPoint Pixel(const tNode& node) const { return QPoint(Column(node.x), Row(node.y)); }

  int UnitColumn(int i) const { return 40 + i * scales.x; }
  uint16_t UnitOffset(int j) const { return static_cast<uint16_t>(10 + j * scales.y); }
  int UnitRow(int j) const { return FlipY(image, UnitOffset(j)); }

 private:
  const Canvas& image;
  SceneScales scales;
};

// Which units of an axis n units long carry their number.
bool Numbered(int n, int unit) {
  if (n <= 8) return true;
  if (n <= 24) return unit % 2 == 0;
  if (n <= 50) return unit % 5 == 0;
  if (n <= 100) return unit % 10 == 0;
  return unit % 25 == 0;
}

void PaintBackground(Canvas& image) {
  image.SetPenWidth(1);
  image.SetBrushColor(kWhite);
  image.FillRect(0, 0, image.Width(), image.Height());
}

// A line for every whole unit but 0; vertical lines reach row 30, horizontal ones the right edge
// of the image, wherever the model ends.
void PaintGrid(Canvas& image, const Mapping& map, int nx, int ny) {
  image.SetPenColor(kSilver);
  for (int i = 1; i <= nx; ++i) {
    image.MoveTo(map.UnitColumn(i), image.Height() - 40);
    image.LineTo(map.UnitColumn(i), 30);
  }
  for (int j = 1; j <= ny; ++j) {
    image.MoveTo(40, map.UnitRow(j));
    image.LineTo(image.Width(), map.UnitRow(j));
  }
}

void PaintObstacles(Canvas& image, const Mapping& map, const tYard& yard) {
  image.SetBrushColor(kForestGreen);
  for (const auto& block : yard.blocks)
    image.FillRect(map.Column(block->x1), map.Row(block->y1), map.Column(block->x2),
                   map.Row(block->y2));
}

void PaintEdge(Canvas& image, const Mapping& map, const tNode& from, const tNode& to) {
  const QPoint a = map.Pixel(from), b = map.Pixel(to);
  image.MoveTo(a.x(), a.y());
  image.LineTo(b.x(), b.y());
}

// Every pair of neighbours once: a line covers the same pixels both ways.
void PaintNeighbourPairs(Canvas& image, const Mapping& map, const tYard& yard) {
  for (const auto& from : yard.nodes)
    for (const uint32_t j : yard.neighbours[from->index])
      if (from->index < j) PaintEdge(image, map, *from, *yard.nodes[j]);
}

// Every ordered pair with positive pheromone, so a pair joined both ways is drawn twice; in a
// graph built without matrices, every pair of neighbours, which gives the same pixels.
void PaintEdges(Canvas& image, const Mapping& map, const tYard& yard) {
  if (yard.pheromone.empty()) return PaintNeighbourPairs(image, map, yard);
  for (const auto& from : yard.nodes) {
    const std::vector<float>& row = yard.pheromone[from->index];
    for (uint32_t j = 0; j < yard.nodeCount; ++j)
      if (row[j] > 0) PaintEdge(image, map, *from, *yard.nodes[j]);
  }
}

void PaintNodes(Canvas& image, const Mapping& map, const tYard& yard) {
  for (const auto& node : yard.nodes) {
    const int column = map.Column(node->x);
    const uint16_t offset = map.Offset(node->y);
    image.SetFontSize(kNodeLabelPoints);
    image.SetPenColor(kBlack);
    image.SetBrushColor(kBlack);
    image.Ellipse(column - 4, FlipY(image, static_cast<uint16_t>(offset + 4)), column + 4,
                  FlipY(image, static_cast<uint16_t>(offset - 4)));
    image.SetBrushClear();
    image.SetFontColor(kSilver);
    image.TextOut(column, FlipY(image, offset), std::to_string(node->index));
  }
}

void PaintMarkerDisc(Canvas& image, int column, uint16_t offset) {
  image.Ellipse(column - 5, FlipY(image, static_cast<uint16_t>(offset - 5)), column + 5,
                FlipY(image, static_cast<uint16_t>(offset + 5)));
}

// Each label hangs 5 pixels below its disc's centre, "START" 5 pixels left of it, "CÍL" 5 right.
void PaintStartAndGoal(Canvas& image, const Mapping& map, const SceneView& view) {
  const int startColumn = map.UnitColumn(view.startX);
  const int goalColumn = map.UnitColumn(view.goalX);
  const uint16_t startOffset = map.UnitOffset(view.startY);
  const uint16_t goalOffset = map.UnitOffset(view.goalY);
  image.SetBrushColor(kRed);
  image.SetFontSize(12);
  image.SetFontColor(kRed);
  PaintMarkerDisc(image, startColumn, startOffset);
  PaintMarkerDisc(image, goalColumn, goalOffset);
  image.SetBrushClear();
  image.TextOut(startColumn - 5, FlipY(image, static_cast<uint16_t>(startOffset - 5)), "START");
  image.TextOut(goalColumn + 5, FlipY(image, static_cast<uint16_t>(goalOffset - 5)), "CÍL");
}

void PaintAxisNumbers(Canvas& image, const Mapping& map, int nx, int ny) {
  image.SetFontColor(kBlue);
  image.SetBrushClear();
  image.SetFontSize(10);
  image.TextOut(25, FlipY(image, 10), "0");
  for (int i = 1; i <= nx; ++i)
    if (Numbered(nx, i)) image.TextOut(map.UnitColumn(i), FlipY(image, 5), std::to_string(i));
  const int column = ny >= 1 && ny <= 8 ? 25 : 20;
  for (int j = 1; j <= ny; ++j)
    if (Numbered(ny, j)) image.TextOut(column, map.UnitRow(j), std::to_string(j));
}

void PaintBestPath(Canvas& image, const Mapping& map, const std::vector<tNode*>& path) {
  image.SetPenWidth(2);
  image.SetBrushColor(kRed);
  image.SetPenColor(kRed);
  if (path.empty()) return;
  const QPoint first = map.Pixel(*path.front());
  image.MoveTo(first.x(), first.y());
  for (size_t k = 1; k < path.size(); ++k) {
    const QPoint next = map.Pixel(*path[k]);
    image.LineTo(next.x(), next.y());
  }
}

// The pen width stays as the drawing left it: axes are 2 pixels wide after a best path.
void PaintAxes(Canvas& image) {
  const int w = image.Width();
  const int axisRow = FlipY(image, 10);
  image.SetBrushColor(kBlack);
  image.SetBrushClear();
  image.SetPenColor(kBlack);
  image.SetFontSize(kAxisLetterPoints);
  image.TextOut(w - 10, FlipY(image, 3), kAxisX);
  image.MoveTo(40, axisRow);
  image.LineTo(w - 20, axisRow);
  image.MoveTo(w - 40, FlipY(image, 17));
  image.LineTo(w - 20, axisRow);
  image.MoveTo(w - 40, FlipY(image, 3));
  image.LineTo(w - 20, axisRow);
  image.MoveTo(40, axisRow);
  image.LineTo(40, 20);
  image.MoveTo(47, 40);
  image.LineTo(40, 20);
  image.MoveTo(33, 40);
  image.LineTo(40, 20);
  image.TextOut(30, 8, kAxisY);
}

}  // namespace

SceneScales ScalesFor(const tYard& yard, const Canvas& image) {
  return {Scale(image.Width() - 40, yard.sizeX, yard.sizeX < 10 ? 1 : 2),
          Scale(image.Height() - 10, yard.sizeY, yard.sizeY < 10 ? 1 : 3)};
}

void DrawScene(Canvas& image, const SceneView& view) {
  PaintSceneBackdrop(image, view);
  PaintSceneFront(image, view);
}

void PaintSceneBackdrop(Canvas& image, const SceneView& view) {
  const tYard& yard = view.yard;
  const Mapping map(image, ScalesFor(yard, image));
  const int nx = WholeUnits(yard.sizeX), ny = WholeUnits(yard.sizeY);
  PaintBackground(image);
  if (!view.found) PaintGrid(image, map, nx, ny);
  if (yard.blockCount > 0) PaintObstacles(image, map, yard);
  image.SetPenColor(kGray);
  if (view.graph) {
    PaintEdges(image, map, yard);
    PaintNodes(image, map, yard);
    PaintStartAndGoal(image, map, view);
  }
  PaintAxisNumbers(image, map, nx, ny);
}

void PaintSceneFront(Canvas& image, const SceneView& view) {
  if (view.found) PaintBestPath(image, Mapping(image, ScalesFor(view.yard, image)), view.bestPath);
  PaintAxes(image);
}

void PrepareNodeLabels(Canvas& image, uint32_t count) {
  const int fontPixels = image.FontPixels();
  image.SetFontSize(kNodeLabelPoints);
  image.PrepareNumbers(count);
  image.SetFontHeight(fontPixels);
}

void PrepareFrontTexts(Canvas& image) {
  const int fontPixels = image.FontPixels();
  image.SetFontSize(kAxisLetterPoints);
  image.PrepareText(kAxisX);
  image.PrepareText(kAxisY);
  image.SetFontHeight(kNotFoundFontHeight);
  image.PrepareText(kNotFound);
  image.SetFontHeight(fontPixels);
}

void WriteNotFound(Canvas& image) {
  image.SetFontHeight(kNotFoundFontHeight);
  image.TextOut(image.Width() / 2, image.Height() / 2, kNotFound);
}

}  // namespace antpath

int FlipY(const antpath::Canvas& image, uint16_t v) {
  if (v >= image.Height()) return 30;
  return image.Height() - 30 - v;
}
