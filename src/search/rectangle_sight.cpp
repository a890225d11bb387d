#include "search/rectangle_sight.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "search/yard.h"

namespace antpath {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

template <class Spot>
Spot Mirrored(Spot spot) {
  spot.x = -spot.x;
  return spot;
}

Box Mirrored(const Box& box) {
  return {-box.x2, box.y1, -box.x1, box.y2};
}

template <class Spot>
Spot Exchanged(Spot spot) {
  std::swap(spot.x, spot.y);
  return spot;
}

Box Exchanged(const Box& box) {
  return {box.y1, box.x1, box.y2, box.x2};
}

template <class T, class Change>
std::vector<T> Changed(std::vector<T> items, Change change) {
  for (T& item : items) item = change(item);
  return items;
}

constexpr auto kMirror = [](const auto& item) { return Mirrored(item); };
constexpr auto kExchange = [](const auto& item) { return Exchanged(item); };

}  // namespace

RectangleSight::RectangleSight(const std::vector<tNode>& nodes, const std::vector<Box>& boxes)
    : spots(SpotsOf(nodes)),
      right(SortedForSweep(spots, boxes)),
      left(SortedForSweep(Changed(spots, kMirror), Changed(boxes, kMirror))),
      vertical(SortedByLine(spots, boxes)),
      horizontal(SortedByLine(Changed(spots, kExchange), Changed(boxes, kExchange))) {}

void RectangleSight::JoinedTo(uint32_t p, std::vector<uint32_t>& joined) const {
  joined.clear();
  const Spot spot = spots[p];
  SweepRight(right, spot, joined);
  SweepRight(left, Mirrored(spot), joined);
  AlongLine(vertical, spot, true, joined);
  AlongLine(horizontal, Exchanged(spot), false, joined);
}

std::vector<RectangleSight::Spot> RectangleSight::SpotsOf(const std::vector<tNode>& nodes) {
  std::vector<Spot> spots;
  spots.reserve(nodes.size());
  for (const tNode& node : nodes) spots.push_back({node.x, node.y, node.index});
  return spots;
}

RectangleSight::BoxesByLeft::BoxesByLeft(std::vector<Box> boxes) : byLeft(std::move(boxes)) {
  std::sort(byLeft.begin(), byLeft.end(), [](const Box& a, const Box& b) { return a.x1 < b.x1; });
  for (const Box& box : byLeft) widest = std::max(widest, box.x2 - box.x1);
}

std::vector<Box>::const_iterator RectangleSight::BoxesByLeft::ReachingPast(double x) const {
  // Below x - widest every box ends before x; the subtraction's rounding is kept on the safe
  // side by starting one box's width earlier.
  return std::lower_bound(byLeft.begin(), byLeft.end(), x - 2 * widest,
                          [](const Box& box, double left) { return box.x1 < left; });
}

RectangleSight::Sweep RectangleSight::SortedForSweep(std::vector<Spot> spots,
                                                     std::vector<Box> boxes) {
  std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.x < b.x; });
  return {std::move(spots), BoxesByLeft(std::move(boxes))};
}

RectangleSight::Lines RectangleSight::SortedByLine(std::vector<Spot> spots,
                                                   std::vector<Box> boxes) {
  std::sort(spots.begin(), spots.end(),
            [](const Spot& a, const Spot& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  return {std::move(spots), BoxesByLeft(std::move(boxes))};
}

// The nodes q right of p and above or below it, in x order, while the boxes starting left of
// q.x are taken in: among those reaching right of p.x, a box reaching above p.y blocks every q
// above its bottom, one reaching below p.y every q below its top.
void RectangleSight::SweepRight(const Sweep& sweep, Spot p, std::vector<uint32_t>& joined) {
  const auto beyond = [](double x, const Spot& spot) { return x < spot.x; };
  double lowestBottom = kInfinity;  // over the boxes reaching above p
  double highestTop = -kInfinity;   // over the boxes reaching below p
  auto nextBox = sweep.boxes.ReachingPast(p.x);
  const auto boxesEnd = sweep.boxes.byLeft.end();
  for (auto q = std::upper_bound(sweep.byX.begin(), sweep.byX.end(), p.x, beyond);
       q != sweep.byX.end(); ++q) {
    for (; nextBox != boxesEnd && nextBox->x1 < q->x; ++nextBox) {
      const Box& box = *nextBox;
      if (!(box.x2 > p.x)) continue;
      if (box.y2 > p.y) lowestBottom = std::min(lowestBottom, box.y1);
      if (box.y1 < p.y) highestTop = std::max(highestTop, box.y2);
    }
    if (lowestBottom <= p.y && highestTop >= p.y) return;  // every slanted pair on is blocked
    if (q->y > p.y ? q->y <= lowestBottom : q->y < p.y && q->y >= highestTop)
      joined.push_back(q->index);
  }
}

// The nodes q on p's vertical line. Upwards, a box across the line from p.y or above blocks
// every q from its top on; downwards, one across it up to p.y or below every q down from its
// bottom.
void RectangleSight::AlongLine(const Lines& lines, Spot p, bool joinSamePoint,
                               std::vector<uint32_t>& joined) {
  const auto [first, last] =
      std::equal_range(lines.byLine.begin(), lines.byLine.end(), p,
                       [](const Spot& a, const Spot& b) { return a.x < b.x; });
  if (last - first < 2) return;
  double lowestTop = kInfinity, highestBottom = -kInfinity;
  const auto boxesEnd = lines.boxes.byLeft.end();
  for (auto box = lines.boxes.ReachingPast(p.x); box != boxesEnd && box->x1 < p.x; ++box) {
    if (!(p.x < box->x2)) continue;
    if (box->y1 >= p.y) lowestTop = std::min(lowestTop, box->y2);
    if (box->y2 <= p.y) highestBottom = std::max(highestBottom, box->y1);
  }
  for (auto q = first; q != last; ++q) {
    const bool visible = q->y > p.y   ? q->y < lowestTop
                         : q->y < p.y ? q->y > highestBottom
                                      : joinSamePoint && q->index != p.index;
    if (visible) joined.push_back(q->index);
  }
}

}  // namespace antpath
