#include "search/outward_sweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <span>

#include "search/box_grid.h"
#include "search/edge_ends.h"

namespace antpath {
namespace {

/// About that many corners a cell.
constexpr double kCornersPerCell = 4;

/// The directions from a point outside a box's closed extent to the corners of the box that
/// bound the directions to all its points, clockwise first.
struct Wedge {
  Point from, to;
};

/// By where the point lies from the box along each axis (the sign pair of the way from the box
/// to the point): whether each of the two corners lies on the box's right and on its top.
struct WedgeCorners {
  bool fromRight, fromTop, toRight, toTop;
};
constexpr std::array<WedgeCorners, 9> kWedgeCorners{{
    {true, false, false, true},   // left of the box, below it
    {false, false, false, true},  // left
    {false, false, true, true},   // left, above
    {true, false, false, false},  // below
    {},                           // on the box
    {false, true, true, true},    // above
    {true, true, false, false},   // right, below
    {true, true, true, false},    // right
    {false, true, true, false},   // right, above
}};

// Where a coordinate lies from a box's extent along one axis: below, on it, above.
int Outside(double at, double low, double high) {
  return at < low ? -1 : at > high ? 1 : 0;
}

bool OnBox(Point p, const Box& box) {
  return box.x1 <= p.x && p.x <= box.x2 && box.y1 <= p.y && p.y <= box.y2;
}

Wedge WedgeOf(const Box& box, Point at) {
  const WedgeCorners& c =
      kWedgeCorners[SignPair(Outside(at.x, box.x1, box.x2), Outside(at.y, box.y1, box.y2))];
  const auto from = [&](bool right, bool top) {
    return Point{(right ? box.x2 : box.x1) - at.x, (top ? box.y2 : box.y1) - at.y};
  };
  return {from(c.fromRight, c.fromTop), from(c.toRight, c.toTop)};
}

// How far a line runs between the boxes on average: pi times the free area over the boxes'
// perimeter, overlaps counted twice as the estimate allows; infinite without boxes.
double MeanFreePath(const std::vector<Box>& boxes, double area) {
  double covered = 0, perimeter = 0;
  for (const Box& box : boxes) {
    const double width = box.x2 - box.x1, height = box.y2 - box.y1;
    covered += width * height;
    perimeter += 2 * (width + height);
  }
  return perimeter > 0 ? std::numbers::pi * (area - covered) / perimeter
                       : std::numeric_limits<double>::infinity();
}

// By sign pair, a bit each: the directions an end of that mask lets an edge leave it in, and
// those an edge may come into it from.
uint32_t Leaving(uint32_t mask) {
  uint32_t lets = 0;
  for (int pair = 0; pair < 9; ++pair) lets |= uint32_t{EndLets(mask, pair)} << pair;
  return lets;
}
uint32_t Arriving(uint32_t mask) {
  uint32_t lets = 0;
  for (int pair = 0; pair < 9; ++pair) lets |= uint32_t{EndLets(mask, 8 - pair)} << pair;
  return lets;
}

// The binary digits after the point (up to 64), and the least power of two above the magnitude.
int FractionDigits(double value) {
  int digits = 0;
  for (; value != std::floor(value) && digits <= 64; ++digits) value *= 2;
  return digits;
}
int MagnitudeDigits(double value) {
  int exponent = 0;
  std::frexp(value, &exponent);
  return exponent;
}

}  // namespace

OutwardSweep::OutwardSweep(const std::vector<Point>& corners, const std::vector<uint32_t>& masks,
                           const std::vector<Box>& boxes)
    : corners(corners), masks(masks), boxes(boxes) {
  LayCells();
  FileCells();
  exact = ProductsExact();
  cellStamps.assign(static_cast<size_t>(columns) * rows, 0);
  boxStamps.assign(boxes.size(), 0);
  candidates.resize(corners.size());
}

// Square cells of a power of two, from the least coordinates of the corners and boxes.
void OutwardSweep::LayCells() {
  double right = -std::numeric_limits<double>::infinity(), top = right;
  left = bottom = -right;
  const auto take = [&](Point p) {
    left = std::min(left, p.x);
    bottom = std::min(bottom, p.y);
    right = std::max(right, p.x);
    top = std::max(top, p.y);
  };
  for (const Point& p : corners) take(p);
  for (const Box& box : boxes) {
    take({box.x1, box.y1});
    take({box.x2, box.y2});
  }
  if (!(left <= right)) {
    left = bottom = 0;
    return;
  }
  const double width = right - left, height = top - bottom;
  const double cells = std::max(1.0, static_cast<double>(corners.size()) / kCornersPerCell);
  // No more cells along an axis than that many, however thin the layout.
  const double wanted =
      std::max(std::sqrt(width * height / cells), std::max(width, height) / cells);
  if (wanted > 0) side = std::exp2(std::round(std::log2(wanted)));
  // Where a corner sees past many cells, cells twice as wide hold more corners each but are
  // visited far fewer times.
  if (wanted > 0 && MeanFreePath(boxes, width * height) > 2 * side) side *= 2;
  columns = static_cast<int>(std::floor(width / side)) + 1;
  rows = static_cast<int>(std::floor(height / side)) + 1;
}

void OutwardSweep::FileCells() {
  const size_t cellCount = static_cast<size_t>(columns) * rows;
  std::vector<std::vector<uint32_t>> cornersOf(cellCount), boxesOf(cellCount);
  for (uint32_t c = 0; c < corners.size(); ++c)
    cornersOf[CellIndex(CellOf(corners[c].x, left), CellOf(corners[c].y, bottom))].push_back(c);
  spans.reserve(boxes.size());
  for (uint32_t b = 0; b < boxes.size(); ++b) {
    const Box& box = boxes[b];
    const CellSpan span{CellOf(box.x1, left), CellOf(box.y1, bottom), CellOf(box.x2, left),
                        CellOf(box.y2, bottom)};
    spans.push_back(span);
    for (int column = span.column1; column <= span.column2; ++column)
      for (int row = span.row1; row <= span.row2; ++row)
        boxesOf[CellIndex(column, row)].push_back(b);
  }
  const auto compress = [](const std::vector<std::vector<uint32_t>>& lists,
                           std::vector<uint32_t>& start, std::vector<uint32_t>& entries) {
    start.push_back(0);
    for (const std::vector<uint32_t>& list : lists) {
      entries.insert(entries.end(), list.begin(), list.end());
      start.push_back(static_cast<uint32_t>(entries.size()));
    }
  };
  compress(boxesOf, boxStart, cellBoxes);
  cornerStart.push_back(0);
  for (const std::vector<uint32_t>& list : cornersOf) {
    for (const uint32_t c : list) cellCorners.push_back({corners[c], c, Arriving(masks[c])});
    cornerStart.push_back(static_cast<uint32_t>(cellCorners.size()));
  }
}

// Whether every coordinate, the cells' borders among them, is a multiple of 2^-k below 2^m in
// magnitude with m + k <= 23: then the order of directions is exact (DirectionCover), and so are
// the cross products of the segment test.
bool OutwardSweep::ProductsExact() const {
  int fraction = FractionDigits(side), magnitude = 0;
  const auto take = [&](double value) {
    fraction = std::max(fraction, FractionDigits(value));
    magnitude = std::max(magnitude, MagnitudeDigits(std::abs(value)));
  };
  for (const double border : {left, bottom, left + columns * side, bottom + rows * side})
    take(border);
  for (const Box& box : boxes)
    for (const double value : {box.x1, box.y1, box.x2, box.y2}) take(value);
  for (const Point& p : corners) {
    take(p.x);
    take(p.y);
  }
  return fraction + magnitude <= 23;
}

void OutwardSweep::JoinedAhead(uint32_t from, std::vector<uint32_t>& joined) {
  joined.clear();
  if (++stamp == 0) {
    std::fill(cellStamps.begin(), cellStamps.end(), 0);
    std::fill(boxStamps.begin(), boxStamps.end(), 0);
    stamp = 1;
  }
  self = from;
  origin = corners[from];
  originColumn = CellOf(origin.x, left);
  originRow = CellOf(origin.y, bottom);
  hidden.Clear();
  leaving = Leaving(masks[from]);
  CoverForbidden(masks[from]);
  BoundToLetDirections(masks[from]);
  reaching.clear();
  const uint32_t first = CellIndex(originColumn, originRow);
  cellStamps[first] = stamp;
  ringCells.assign(1, first);
  for (int ring = 0; !ringCells.empty(); ++ring) {
    if (ring > 0) CoverShadows(ring);
    SweepRing(ring);
    JudgeCandidates(joined);
    std::swap(ringCells, nextRingCells);
  }
}

// The directions not ahead, and those an edge may not leave the corner in: an open quadrant or a
// ray along an axis for each sign pair its end does not let.
void OutwardSweep::CoverForbidden(uint32_t mask) {
  hidden.AddWedge({0, 1}, {0, -1});
  hidden.AddRay({0, -1});
  for (int sx = -1; sx <= 1; ++sx)
    for (int sy = -1; sy <= 1; ++sy) {
      if ((sx == 0 && sy == 0) || EndLets(mask, SignPair(sx, sy))) continue;
      const Point alongX{static_cast<double>(sx), 0}, alongY{0, static_cast<double>(sy)};
      if (sx == 0 || sy == 0)
        hidden.AddRay({static_cast<double>(sx), static_cast<double>(sy)});
      else if (sx * sy > 0)
        hidden.AddWedge(alongX, alongY);
      else
        hidden.AddWedge(alongY, alongX);
    }
}

// The columns and rows that can hold points in the directions the end lets ahead: a column left
// of the corner's holds none, nor does one right of it when the end lets no direction to the
// right, and so for the rows.
void OutwardSweep::BoundToLetDirections(uint32_t mask) {
  bool right = false, down = false, up = false;
  for (int sx = 0; sx <= 1; ++sx)
    for (int sy = -1; sy <= 1; ++sy) {
      if ((sx == 0 && sy <= 0) || !EndLets(mask, SignPair(sx, sy))) continue;
      right |= sx > 0;
      down |= sy < 0;
      up |= sy > 0;
    }
  firstColumn = originColumn;
  lastColumn = right ? columns - 1 : originColumn;
  firstRow = down ? 0 : originRow;
  lastRow = up ? rows - 1 : originRow;
}

void OutwardSweep::CoverBehind(const Box& box) {
  const Wedge wedge = WedgeOf(box, origin);
  hidden.AddWedge(wedge.from, wedge.to);
}

// Before the ring is swept: the boxes whose cells all lie in the rings before it hide what
// lies behind them, and so do the parts in those rings of the boxes that reach further.
void OutwardSweep::CoverShadows(int ring) {
  const Box before{left + (originColumn - ring + 1) * side, bottom + (originRow - ring + 1) * side,
                   left + (originColumn + ring) * side, bottom + (originRow + ring) * side};
  size_t kept = 0;
  for (const Met& met : reaching) {
    const Box& box = boxes[met.box];
    if (met.reach < ring) {
      CoverBehind(box);
      continue;
    }
    reaching[kept++] = met;
    const Box part{std::max(box.x1, before.x1), std::max(box.y1, before.y1),
                   std::min(box.x2, before.x2), std::min(box.y2, before.y2)};
    // A part of no width would hide what lies on its line.
    if (part.x1 < part.x2 && part.y1 < part.y2) CoverBehind(part);
  }
  reaching.resize(kept);
}

// The ring's cells, their number growing as neighbours in the ring are queued; a cell whose
// border the corner lies on is taken whole.
void OutwardSweep::SweepRing(int ring) {
  nextRingCells.clear();
  candidateCount = 0;
  for (size_t i = 0; i < ringCells.size(); ++i) {
    const uint32_t cell = ringCells[i];
    const int column = static_cast<int>(cell) / rows, row = static_cast<int>(cell) % rows;
    const Box cellBox = CellBox(column, row);
    if (!OnBox(origin, cellBox)) {
      const Wedge wedge = WedgeOf(cellBox, origin);
      if (hidden.CoversFromTo(wedge.from, wedge.to)) continue;
    }
    Meet(cell);
    QueueNeighbours(column, row, ring);
  }
}

// A ray from the corner passes from a cell to one of its eight neighbours, in the same ring or
// the next.
void OutwardSweep::QueueNeighbours(int column, int row, int ring) {
  const int lastC = std::min(lastColumn, column + 1), firstR = std::max(firstRow, row - 1),
            lastR = std::min(lastRow, row + 1);
  for (int c = std::max(firstColumn, column - 1); c <= lastC; ++c) {
    const int alongColumns = std::abs(c - originColumn);
    uint32_t cell = CellIndex(c, firstR);
    for (int r = firstR; r <= lastR; ++r, ++cell) {
      if (cellStamps[cell] == stamp) continue;
      const int at = std::max(alongColumns, std::abs(r - originRow));
      if (at < ring) continue;
      cellStamps[cell] = stamp;
      (at == ring ? ringCells : nextRingCells).push_back(cell);
    }
  }
}

// The cell's boxes not met before, but those the corner lies on (its end forbids the
// directions into them) and those already hidden, and its corners ahead that may hide the ray
// beyond them or be joined.
void OutwardSweep::Meet(uint32_t cell) {
  for (uint32_t i = boxStart[cell]; i < boxStart[cell + 1]; ++i) {
    const uint32_t b = cellBoxes[i];
    if (boxStamps[b] == stamp) continue;
    boxStamps[b] = stamp;
    if (OnBox(origin, boxes[b])) continue;
    // A box in hidden directions only can hide or block nothing more.
    const Wedge wedge = WedgeOf(boxes[b], origin);
    if (hidden.CoversFromTo(wedge.from, wedge.to)) continue;
    const CellSpan& span = spans[b];
    reaching.push_back(
        {b, std::max(RingOf(span.column1, span.row1), RingOf(span.column2, span.row2))});
  }
  // Without a branch a corner: which are taken is hard to foretell. A ring holds each corner
  // once, so the candidates have room.
  for (uint32_t i = cornerStart[cell]; i < cornerStart[cell + 1]; ++i) {
    const Filed& filed = cellCorners[i];
    const Point towards{filed.at.x - origin.x, filed.at.y - origin.y};
    const bool ahead = (towards.x > 0) | ((towards.x == 0) & (towards.y > 0));
    const bool hidesRay = exact | (towards.x == 0) | (towards.y == 0);
    // As EndsAllow tells.
    const bool joins = ((leaving & filed.arriving) >> SignPair(towards.x, towards.y) & 1u) != 0;
    candidates[candidateCount] = {towards, towards.x + std::abs(towards.y), filed.corner, hidesRay,
                                  joins};
    candidateCount += ahead & (hidesRay | joins);
  }
}

// Nearest first, so that a corner hides the ray beyond it before the corners there are judged;
// the rays are hidden once the corners as near as the one that hides them are judged, so that
// corners at one point do not hide each other. When none hides a ray the order does not matter.
void OutwardSweep::JudgeCandidates(std::vector<uint32_t>& joined) {
  const auto first = candidates.begin(), last = first + static_cast<ptrdiff_t>(candidateCount);
  if (std::any_of(first, last, [](const Candidate& candidate) { return candidate.hidesRay; }))
    std::sort(first, last,
              [](const Candidate& a, const Candidate& b) { return a.along < b.along; });
  double raysAlong = 0;
  for (const Candidate& candidate : std::span(first, last)) {
    if (candidate.along > raysAlong) {
      for (const Point& ray : rays) hidden.AddRay(ray);
      rays.clear();
      raysAlong = candidate.along;
    }
    if (hidden.Covers(candidate.towards)) continue;
    if (candidate.hidesRay) rays.push_back(candidate.towards);
    if (!candidate.joins) continue;
    const Segment segment(origin, corners[candidate.corner]);
    if (std::none_of(reaching.begin(), reaching.end(),
                     [&](const Met& met) { return segment.Crosses(boxes[met.box]); }))
      joined.push_back(candidate.corner);
  }
  for (const Point& ray : rays) hidden.AddRay(ray);
  rays.clear();
}

}  // namespace antpath
