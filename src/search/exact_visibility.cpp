#include "search/exact_visibility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "search/yard.h"

namespace antpath {

bool StrictlyInside(Point p, const Box& box) {
  return box.x1 < p.x && p.x < box.x2 && box.y1 < p.y && p.y < box.y2;
}

namespace {

/// A segment with what the box test reads of it worked out once.
struct Segment {
  explicit Segment(Point a, Point b)
      : a(a),
        b(b),
        dx(b.x - a.x),
        dy(b.y - a.y),
        left(std::min(a.x, b.x)),
        right(std::max(a.x, b.x)),
        bottom(std::min(a.y, b.y)),
        top(std::max(a.y, b.y)) {}

  // side(x, y) > 0 left of the line from a to b.
  double Side(double x, double y) const { return dx * (y - a.y) - dy * (x - a.x); }

  bool Crosses(const Box& box) const {
    const bool beyondAnEdge =
        (right <= box.x1) | (left >= box.x2) | (top <= box.y1) | (bottom >= box.y2);
    // Over the box, side is highest and lowest at two corners picked by the direction's signs.
    const double highest = Side(dy > 0 ? box.x1 : box.x2, dx > 0 ? box.y2 : box.y1);
    const double lowest = Side(dy > 0 ? box.x2 : box.x1, dx > 0 ? box.y1 : box.y2);
    return !beyondAnEdge && lowest < 0 && highest > 0;
  }

  Point a, b;
  double dx, dy;
  double left, right, bottom, top;
};

}  // namespace

bool OpenSegmentCrossesBox(Point a, Point b, const Box& box) {
  return Segment(a, b).Crosses(box);
}

namespace {

/// The boxes filed by the cells of a uniform grid laid over them, so that a segment is tested
/// against the boxes of the cells it passes only, from its first end on.
class BoxGrid {
  static constexpr double kSlack = 1e-9;  // relative to the magnitudes involved

 public:
  explicit BoxGrid(const std::vector<Box>& boxes) : boxes(boxes), testedFor(boxes.size()) {
    double right = -std::numeric_limits<double>::infinity(), top = right;
    for (const Box& box : boxes) {
      left = std::min(left, box.x1);
      bottom = std::min(bottom, box.y1);
      right = std::max(right, box.x2);
      top = std::max(top, box.y2);
    }
    const double width = right - left, height = top - bottom;
    if (std::isfinite(width) && std::isfinite(height)) {
      // About four cells per box: a grown box then lies in one to four cells.
      const int side = std::clamp(static_cast<int>(std::ceil(2 * std::sqrt(boxes.size()))), 1, 64);
      columns = width > 0 ? side : 1;
      rows = height > 0 ? side : 1;
      cellWidth = width > 0 ? width / columns : 1;
      cellHeight = height > 0 ? height / rows : 1;
      columnsPerUnit = 1 / cellWidth;
      rowsPerUnit = 1 / cellHeight;
      slackX = kSlack * (std::abs(left) + std::abs(right));
    }
    FileBoxes();
  }

  static constexpr size_t kNone = std::numeric_limits<size_t>::max();

  /// The first box found whose open interior the open segment from a to b passes through, or
  /// kNone.
  size_t Blocker(const Segment& segment) {
    const Point a = segment.a, b = segment.b;
    ++stamp;
    const int first = Column(a.x), last = Column(b.x), step = first <= last ? 1 : -1;
    const bool upwards = b.y >= a.y;
    for (int column = first;; column += step) {
      const auto [lowRow, highRow] = RowsInColumn(a, b, column);
      for (int i = 0; i <= highRow - lowRow; ++i) {
        const int row = upwards ? lowRow + i : highRow - i;
        const auto cell = static_cast<size_t>(column * rows + row);
        for (size_t entry = cellStart[cell]; entry < cellStart[cell + 1]; ++entry) {
          const uint16_t box = filed[entry];
          if (testedFor[box] == stamp) continue;
          testedFor[box] = stamp;
          if (segment.Crosses(boxes[box])) return box;
        }
      }
      if (column == last) return kNone;
    }
  }

 private:
  // The cell of a coordinate, clamped to the grid. Boxes are filed and segments walked by this
  // one monotone function, so a point inside a box lies in a cell that holds the box.
  static int CellOf(double value, double origin, double perUnit, int count) {
    const double cell = (value - origin) * perUnit;
    if (!(cell >= 1)) return 0;
    if (!(cell < count - 1)) return count - 1;
    return static_cast<int>(cell);
  }
  int Column(double x) const { return CellOf(x, left, columnsPerUnit, columns); }
  int Row(double y) const { return CellOf(y, bottom, rowsPerUnit, rows); }

  // Each box in every cell that its closed extent meets, cell by cell (compressed rows).
  void FileBoxes() {
    std::vector<std::vector<uint16_t>> cells(static_cast<size_t>(columns * rows));
    for (size_t i = 0; i < boxes.size(); ++i)
      for (int column = Column(boxes[i].x1); column <= Column(boxes[i].x2); ++column)
        for (int row = Row(boxes[i].y1); row <= Row(boxes[i].y2); ++row)
          cells[static_cast<size_t>(column * rows + row)].push_back(static_cast<uint16_t>(i));
    cellStart.push_back(0);
    for (const auto& cell : cells) {
      filed.insert(filed.end(), cell.begin(), cell.end());
      cellStart.push_back(filed.size());
    }
  }

  // The rows of column that hold the points of segment ab whose column it is. The column's edges
  // and the interpolated heights are widened by slacks far above their rounding errors.
  std::pair<int, int> RowsInColumn(Point a, Point b, int column) const {
    double low = std::min(a.y, b.y), high = std::max(a.y, b.y);
    if (a.x != b.x) {
      const double inf = std::numeric_limits<double>::infinity();
      const double from = column == 0 ? -inf : left + column * cellWidth - slackX;
      const double to = column == columns - 1 ? inf : left + (column + 1) * cellWidth + slackX;
      const double slope = (b.y - a.y) / (b.x - a.x);
      const double y1 = a.y + (std::max(from, std::min(a.x, b.x)) - a.x) * slope;
      const double y2 = a.y + (std::min(to, std::max(a.x, b.x)) - a.x) * slope;
      const double slackY = kSlack * (std::abs(a.y) + std::abs(b.y));
      low = std::max(low, std::min(y1, y2) - slackY);
      high = std::min(high, std::max(y1, y2) + slackY);
    }
    return {Row(low), Row(high)};
  }

  const std::vector<Box>& boxes;
  double left = std::numeric_limits<double>::infinity(), bottom = left;
  double cellWidth = 1, cellHeight = 1, columnsPerUnit = 1, rowsPerUnit = 1;
  double slackX = 0;  // of a column's edges
  int columns = 1, rows = 1;
  std::vector<size_t> cellStart;  // cell c holds filed[cellStart[c]] up to filed[cellStart[c + 1]]
  std::vector<uint16_t> filed;
  std::vector<uint32_t> testedFor;  // per box, the stamp of the last segment tested against it
  uint32_t stamp = 0;
};

}  // namespace

std::optional<size_t> GrownBoxHolding(const tYard& yard, float x, float y) {
  const float margin = yard.robotMargin;
  for (size_t i = 0; i < yard.blocks.size(); ++i) {
    const tblock& block = *yard.blocks[i];
    const Box grown{block.x1 - margin, block.y1 - margin, block.x2 + margin, block.y2 + margin};
    if (StrictlyInside({x, y}, grown)) return i;
  }
  return std::nullopt;
}

std::vector<std::vector<uint16_t>> JoinExactlyVisiblePairs(const tYard& yard) {
  std::vector<Box> boxes;
  boxes.reserve(yard.blocks.size());
  for (const auto& block : yard.blocks)
    boxes.push_back({block->outerX1, block->outerY1, block->outerX2, block->outerY2});
  BoxGrid grid(boxes);
  std::vector<Point> points;
  points.reserve(yard.nodes.size());
  for (const auto& node : yard.nodes) points.push_back({node->x, node->y});
  const size_t n = points.size();
  std::vector<std::vector<uint16_t>> joined(n);
  // The box that blocked the last pair from a node, and the last pair to a node, often blocks
  // the next one too.
  std::vector<size_t> lastBlockerTo(n, BoxGrid::kNone);
  const auto crosses = [&boxes](const Segment& segment, size_t box) {
    return box != BoxGrid::kNone && segment.Crosses(boxes[box]);
  };
  for (size_t i = 0; i < n; ++i) {
    size_t lastBlockerFrom = BoxGrid::kNone;
    for (size_t k = i + 1; k < n; ++k) {
      const Segment segment(points[i], points[k]);
      if (crosses(segment, lastBlockerFrom)) continue;
      if (crosses(segment, lastBlockerTo[k])) {
        lastBlockerFrom = lastBlockerTo[k];
        continue;
      }
      lastBlockerFrom = lastBlockerTo[k] = grid.Blocker(segment);
      if (lastBlockerFrom != BoxGrid::kNone) continue;
      // Pairs are found i ascending, then k ascending: every list comes out ascending.
      joined[i].push_back(static_cast<uint16_t>(k));
      joined[k].push_back(static_cast<uint16_t>(i));
    }
  }
  return joined;
}

}  // namespace antpath
