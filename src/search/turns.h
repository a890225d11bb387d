#pragma once

#include <cstdint>
#include <vector>

#include "search/exact_visibility.h"

namespace antpath {

class BoxGrid;

/// Whether a walk that turns at a corner can be shortest there, under the exact rule. Near the
/// corner the grown boxes it lies on take up open quadrants (at a box's corner one, at a point of
/// its edge two) and, boxes of no width, rays along an axis (at such a box's end one, inside it
/// two). A walk whose turn leaves the open angle on its inner side free of all of them can be
/// shortened by cutting the corner: no shortest walk turns so.

/// The quadrants and rays the boxes take up at a point, a bit each: bits 0 to 3 the quadrants
/// counterclockwise from (+, +), bits 4 to 7 the rays counterclockwise from (1, 0).
uint32_t TurnObstacles(Point at, const std::vector<Box>& boxes, const BoxGrid& grid);

namespace turn_parts {

constexpr int kRays = 4;
// The rays along the axes counterclockwise from (1, 0); quadrant q lies between rays q and q + 1.
constexpr Point kAxes[kRays] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

inline double Cross(Point a, Point b) {
  return a.x * b.y - a.y * b.x;
}

inline bool InQuadrant(Point d, int q) {
  const Point from = kAxes[q], to = kAxes[(q + 1) % kRays];
  return d.x * (from.x + to.x) > 0 && d.y * (from.y + to.y) > 0;
}

// The open arc from `from` counterclockwise to `to` spans less than half a turn.
inline bool Inside(Point d, Point from, Point to) {
  return Cross(from, d) > 0 && Cross(d, to) > 0;
}

inline bool SameRay(Point a, Point b) {
  return Cross(a, b) == 0 && a.x * b.x + a.y * b.y > 0;
}

// Two open arcs of less than half a turn and a quarter meet where one begins inside the other,
// or both begin on one ray.
inline bool ArcMeetsQuadrant(Point from, Point to, int q) {
  return InQuadrant(from, q) || Inside(kAxes[q], from, to) || SameRay(from, kAxes[q]);
}

}  // namespace turn_parts

/// Whether a walk may be shortest that comes into a corner from the direction `back` points to
/// and leaves it towards `out` (neither of them zero), the corner's obstacles as TurnObstacles
/// gives them. Straight on it may always, straight back never. Exact where the cross product of
/// the two directions is; the quadrants and rays are met exactly.
inline bool MayTurn(Point back, Point out, uint32_t obstacles) {
  using namespace turn_parts;
  const double turn = Cross(back, out);
  if (turn == 0) return back.x * out.x + back.y * out.y < 0;
  // The open angle between the two directions on the inner side, counterclockwise.
  const Point from = turn > 0 ? back : out, to = turn > 0 ? out : back;
  for (int q = 0; q < kRays; ++q)
    if ((obstacles >> q & 1u) && ArcMeetsQuadrant(from, to, q)) return true;
  for (int r = 0; r < kRays; ++r)
    if ((obstacles >> (kRays + r) & 1u) && Inside(kAxes[r], from, to)) return true;
  return false;
}

}  // namespace antpath
