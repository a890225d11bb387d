#include "search/cell_boxes.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <queue>

namespace antpath {

namespace {

/// A cut of the blocked region along a grid line: points `from` to `to` of line `line`.
/// Horizontal line y is the top of row y; vertical line x is the left of column x.
struct Chord {
  int line, from, to;
};

/// The grid's blocked cells, cells outside it free, and the cuts drawn between cells.
class Region {
 public:
  explicit Region(const CellGrid& grid)
      : grid(grid),
        horizontalCuts(static_cast<size_t>(grid.height + 1) * grid.width),
        verticalCuts(static_cast<size_t>(grid.width + 1) * grid.height) {}

  bool Blocked(int column, int row) const {
    return column >= 0 && row >= 0 && column < grid.width && row < grid.height &&
           grid.Blocked(column, row);
  }
  /// Around point (x, y) exactly three blocked cells: a concave corner of the region.
  bool Reflex(int x, int y) const {
    return Blocked(x - 1, y - 1) + Blocked(x, y - 1) + Blocked(x - 1, y) + Blocked(x, y) == 3;
  }
  /// The edge of horizontal line y from point x to x + 1 lies inside the region.
  bool HorizontalInside(int x, int y) const { return Blocked(x, y - 1) && Blocked(x, y); }
  /// The edge of vertical line x from point y to y + 1 lies inside the region.
  bool VerticalInside(int x, int y) const { return Blocked(x - 1, y) && Blocked(x, y); }

  uint8_t& HorizontalCut(int x, int y) { return horizontalCuts[size_t(y) * grid.width + x]; }
  uint8_t& VerticalCut(int x, int y) { return verticalCuts[size_t(x) * grid.height + y]; }
  bool HorizontalCut(int x, int y) const { return horizontalCuts[size_t(y) * grid.width + x]; }
  bool VerticalCut(int x, int y) const { return verticalCuts[size_t(x) * grid.height + y]; }

  const CellGrid& grid;

 private:
  std::vector<uint8_t> horizontalCuts, verticalCuts;
};

/// The cuts between two concave corners next to each other on one line through the region's
/// inside; `vertical` swaps the roles of x and y.
std::vector<Chord> Chords(const Region& region, bool vertical) {
  const int lines = vertical ? region.grid.width : region.grid.height;
  const int points = vertical ? region.grid.height : region.grid.width;
  std::vector<Chord> chords;
  for (int line = 1; line < lines; ++line) {
    int last = -1;  // the last concave corner with the inside since, or none
    for (int at = 0; at <= points; ++at) {
      const bool reflex = vertical ? region.Reflex(line, at) : region.Reflex(at, line);
      if (reflex && last >= 0) chords.push_back({line, last, at});
      if (reflex) last = at;
      const bool inside = at < points && (vertical ? region.VerticalInside(line, at)
                                                   : region.HorizontalInside(at, line));
      if (!inside) last = -1;
    }
  }
  return chords;
}

/// For every horizontal chord, the vertical chords it crosses or touches.
std::vector<std::vector<int>> Crossings(const std::vector<Chord>& horizontal,
                                        const std::vector<Chord>& vertical, int lines) {
  std::vector<std::vector<int>> onLine(static_cast<size_t>(lines) + 1);
  for (size_t h = 0; h < horizontal.size(); ++h) onLine[horizontal[h].line].push_back(int(h));
  std::vector<std::vector<int>> crossings(horizontal.size());
  for (size_t v = 0; v < vertical.size(); ++v) {
    const Chord& chord = vertical[v];
    for (int y = chord.from; y <= chord.to; ++y) {
      const std::vector<int>& line = onLine[y];
      // Chords of one line share no point: the last one starting at or before x may hold it.
      auto after = std::upper_bound(line.begin(), line.end(), chord.line,
                                    [&](int x, int h) { return x < horizontal[h].from; });
      if (after == line.begin()) continue;
      const int h = *(after - 1);
      if (horizontal[h].to >= chord.line) crossings[h].push_back(int(v));
    }
  }
  return crossings;
}

/// A maximum matching of the bipartite graph (Hopcroft and Karp): for every left vertex its
/// right partner or -1, and the reverse.
class Matching {
 public:
  Matching(const std::vector<std::vector<int>>& edges, size_t rightCount)
      : edges(edges), left(edges.size(), -1), right(rightCount, -1), depth(edges.size()) {
    while (Layer())
      for (size_t l = 0; l < edges.size(); ++l)
        if (left[l] < 0) Augment(int(l));
  }

  const std::vector<std::vector<int>>& edges;
  std::vector<int> left, right;

 private:
  static constexpr int kFar = std::numeric_limits<int>::max();

  bool Layer() {
    std::queue<int> queue;
    for (size_t l = 0; l < edges.size(); ++l) {
      depth[l] = left[l] < 0 ? 0 : kFar;
      if (left[l] < 0) queue.push(int(l));
    }
    bool free = false;
    while (!queue.empty()) {
      const int l = queue.front();
      queue.pop();
      for (int r : edges[l]) {
        const int next = right[r];
        if (next < 0) {
          free = true;
        } else if (depth[next] == kFar) {
          depth[next] = depth[l] + 1;
          queue.push(next);
        }
      }
    }
    return free;
  }

  /// An augmenting path from l along the layers, walked without recursion.
  bool Augment(int start) {
    std::vector<std::pair<int, size_t>> path{{start, 0}};
    while (!path.empty()) {
      auto& [l, next] = path.back();
      if (next == edges[l].size()) {
        depth[l] = kFar;
        path.pop_back();
        continue;
      }
      const int r = edges[l][next++];
      const int partner = right[r];
      if (partner < 0) {
        for (auto step = path.rbegin(); step != path.rend(); ++step) {
          const int taken = edges[step->first][step->second - 1];
          left[step->first] = taken;
          right[taken] = step->first;
        }
        return true;
      }
      if (depth[partner] == depth[l] + 1) path.push_back({partner, 0});
    }
    return false;
  }

  std::vector<int> depth;
};

/// The chords of a largest set in which no two cross or touch (König: the complement of a
/// minimum vertex cover), as two flags.
void IndependentChords(const Matching& matching, std::vector<uint8_t>& takeLeft,
                       std::vector<uint8_t>& takeRight) {
  std::vector<uint8_t> seenLeft(matching.left.size()), seenRight(matching.right.size());
  std::vector<int> stack;
  for (size_t l = 0; l < matching.left.size(); ++l)
    if (matching.left[l] < 0) {
      seenLeft[l] = 1;
      stack.push_back(int(l));
    }
  while (!stack.empty()) {
    const int l = stack.back();
    stack.pop_back();
    for (int r : matching.edges[l]) {
      if (seenRight[r] || matching.left[l] == r) continue;
      seenRight[r] = 1;
      const int partner = matching.right[r];
      if (partner >= 0 && !seenLeft[partner]) {
        seenLeft[partner] = 1;
        stack.push_back(partner);
      }
    }
  }
  takeLeft = seenLeft;
  takeRight.assign(matching.right.size(), 0);
  for (size_t r = 0; r < takeRight.size(); ++r) takeRight[r] = !seenRight[r];
}

void Cut(Region& region, const Chord& chord, bool vertical, std::vector<uint8_t>& resolved) {
  for (int at = chord.from; at < chord.to; ++at)
    (vertical ? region.VerticalCut(chord.line, at) : region.HorizontalCut(at, chord.line)) = 1;
  const int width = region.grid.width + 1;
  for (int end : {chord.from, chord.to})
    resolved[vertical ? size_t(end) * width + chord.line : size_t(chord.line) * width + end] = 1;
}

/// From a concave corner no chord ends at, a horizontal cut away from its horizontal border,
/// up to the border, a cut along the line or a vertical cut through the line.
void Extend(Region& region, int x, int y) {
  const bool freeLeft = !region.Blocked(x - 1, y - 1) || !region.Blocked(x - 1, y);
  const int step = freeLeft ? 1 : -1;
  while (true) {
    const int edge = step > 0 ? x : x - 1;
    if (!region.HorizontalInside(edge, y) || region.HorizontalCut(edge, y)) return;
    region.HorizontalCut(edge, y) = 1;
    x += step;
    if (y > 0 && y < region.grid.height && region.VerticalCut(x, y - 1) && region.VerticalCut(x, y))
      return;
  }
}

/// The pieces of the region between the cuts, each a rectangle, in reading order of their
/// top-left cells.
std::vector<CellBox> Pieces(const Region& region) {
  const CellGrid& grid = region.grid;
  std::vector<uint8_t> taken(grid.blocked.size());
  std::vector<CellBox> boxes;
  for (int row = 0; row < grid.height; ++row)
    for (int column = 0; column < grid.width; ++column) {
      if (!grid.Blocked(column, row) || taken[size_t(row) * grid.width + column]) continue;
      CellBox box{column, row, 1, 1};
      while (column + box.width < grid.width && region.VerticalInside(column + box.width, row) &&
             !region.VerticalCut(column + box.width, row))
        ++box.width;
      while (row + box.height < grid.height && region.HorizontalInside(column, row + box.height) &&
             !region.HorizontalCut(column, row + box.height))
        ++box.height;
      for (int r = row; r < row + box.height; ++r)
        for (int c = column; c < column + box.width; ++c) taken[size_t(r) * grid.width + c] = 1;
      boxes.push_back(box);
    }
  return boxes;
}

}  // namespace

std::vector<CellBox> BoxesOfCells(const CellGrid& grid) {
  Region region(grid);
  const std::vector<Chord> horizontal = Chords(region, false);
  const std::vector<Chord> vertical = Chords(region, true);
  const std::vector<std::vector<int>> crossings = Crossings(horizontal, vertical, grid.height);
  const Matching matching(crossings, vertical.size());
  std::vector<uint8_t> takeHorizontal, takeVertical;
  IndependentChords(matching, takeHorizontal, takeVertical);
  std::vector<uint8_t> resolved(static_cast<size_t>(grid.width + 1) * (grid.height + 1));
  for (size_t h = 0; h < horizontal.size(); ++h)
    if (takeHorizontal[h]) Cut(region, horizontal[h], false, resolved);
  for (size_t v = 0; v < vertical.size(); ++v)
    if (takeVertical[v]) Cut(region, vertical[v], true, resolved);
  for (int y = 1; y < grid.height; ++y)
    for (int x = 1; x < grid.width; ++x)
      if (region.Reflex(x, y) && !resolved[size_t(y) * (grid.width + 1) + x]) Extend(region, x, y);
  return Pieces(region);
}

}  // namespace antpath
