#include "search/direction_cover.h"

#include <algorithm>
#include <iterator>

namespace antpath {

void DirectionCover::AddWedge(Point from, Point to) {
  const double lo = Turn(from), hi = Turn(to);
  if (lo < hi) {
    Add({lo, hi, false, false});
  } else if (hi < lo) {
    // Across the turn 0, which it holds.
    Add({lo, kFullTurn, false, false});
    Add({0, hi, true, false});
  }
}

void DirectionCover::AddRay(Point along) {
  const double turn = Turn(along);
  Add({turn, turn, true, true});
}

// The span is merged with every span it overlaps or touches at a direction one of them holds.
void DirectionCover::Add(Span span) {
  if (span.hi < span.lo || (span.lo == span.hi && !(span.loClosed && span.hiClosed))) return;
  const auto apart = [](const Span& low, const Span& high) {
    return low.hi < high.lo || (low.hi == high.lo && !low.hiClosed && !high.loClosed);
  };
  const auto first = std::partition_point(spans.begin(), spans.end(),
                                          [&](const Span& before) { return apart(before, span); });
  auto last = first;
  for (; last != spans.end() && !apart(span, *last); ++last) {
    if (last->lo < span.lo || (last->lo == span.lo && last->loClosed)) {
      span.lo = last->lo;
      span.loClosed = last->loClosed;
    }
    if (span.hi < last->hi || (span.hi == last->hi && last->hiClosed)) {
      span.hi = last->hi;
      span.hiClosed = last->hiClosed;
    }
  }
  if (first == last) {
    spans.insert(first, span);
  } else {
    *first = span;
    spans.erase(std::next(first), last);
  }
}

const DirectionCover::Span* DirectionCover::SpanHolding(double turn) const {
  // The last span that begins at the turn or before it is the only one that can hold it.
  // Halving without a branch: which half holds the turn is hard to foretell.
  if (spans.empty()) return nullptr;
  const Span* base = spans.data();
  for (size_t count = spans.size(); count > 1; count -= count / 2)
    base = base[count / 2].lo <= turn ? base + count / 2 : base;
  return base->Holds(turn) ? base : nullptr;
}

bool DirectionCover::CoversFromTo(Point from, Point to) const {
  const double lo = Turn(from), hi = Turn(to);
  const Span* holdingLo = SpanHolding(lo);
  if (!holdingLo) return false;
  if (lo <= hi) return holdingLo->Holds(hi);
  // Across the turn 0: from `from` to the full turn, then from 0 to `to`.
  return holdingLo->hi == kFullTurn && spans.front().Holds(0) && spans.front().Holds(hi);
}

}  // namespace antpath
