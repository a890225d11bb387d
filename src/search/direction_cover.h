#pragma once

#include <cmath>
#include <vector>

#include "search/exact_visibility.h"

namespace antpath {

/// A set of the directions from one point: a union of open wedges and of single rays. A
/// direction is a vector other than zero; its length does not matter.
///
/// Directions are ordered by their turn, a number from 0 up to 4 that grows with the angle
/// counterclockwise from the positive x axis (Turn). Where a scene's coordinates are multiples
/// of 2^-k below 2^m in magnitude with m + k <= 23, a turn is the correctly rounded value of a
/// fraction of coordinate differences, so that one direction has one turn, and two directions
/// differ in turn by more than its rounding: the order is exact.
class DirectionCover {
 public:
  static double Turn(Point d) {
    const double along = d.y / (std::abs(d.x) + std::abs(d.y));  // -1 to 1 over a half turn
    if (d.x < 0) return 2 - along;
    return d.y < 0 ? 4 + along : along;
  }

  void Clear() { spans.clear(); }

  /// Adds the directions strictly between `from` and `to`, counterclockwise from `from`; none
  /// when the two are one direction.
  void AddWedge(Point from, Point to);
  /// Adds one direction.
  void AddRay(Point along);

  bool Covers(Point direction) const { return SpanHolding(Turn(direction)) != nullptr; }
  /// Whether every direction counterclockwise from `from` to `to`, both included, is covered.
  bool CoversFromTo(Point from, Point to) const;

 private:
  /// The turns from lo to hi, each end included when it is closed. Kept sorted, apart and not
  /// touching: two spans meet at no direction.
  struct Span {
    double lo, hi;
    bool loClosed, hiClosed;
    bool Holds(double turn) const {
      return (lo < turn || (loClosed && lo == turn)) && (turn < hi || (hiClosed && turn == hi));
    }
  };
  static constexpr double kFullTurn = 4;

  void Add(Span span);
  const Span* SpanHolding(double turn) const;

  std::vector<Span> spans;
};

}  // namespace antpath
