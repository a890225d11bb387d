/*
 * Builds a nine-bit mask of allowed directions for each node from the boxes touching it, then
 * tests an edge by looking up one bit at each end. The constructor must see the same points, in
 * the same order, as the later queries.
 */
#include "search/tangents.h"

#include "search/box_grid.h"
#include "search/sign_pairs.h"

namespace antpath {

namespace {

constexpr uint16_t kAny = 0x1ff;

}  // namespace

Tangents::Tangents(const std::vector<Point>& points, const std::vector<Box>& boxes,
                   const BoxGrid& grid) {
  const size_t corners = points.size() - 2;
  // The last two entries keep this full mask, because the loop below stops before them.
  kept.assign(points.size(), kAny);
  for (size_t c = 0; c < corners; ++c) {
    const Point at = points[c];
    uint16_t keeps = 0;
    for (const uint32_t b : grid.BoxesNear(at)) {
      const Box& box = boxes[b];
      if (box.x1 <= at.x && at.x <= box.x2 && box.y1 <= at.y && at.y <= box.y2)
        keeps |= ~Held(Towards(at.x, box.x1, box.x2), Towards(at.y, box.y1, box.y2)) & kAny;
    }
    kept[c] = keeps;
  }
}

bool Tangents::Keeps(uint32_t u, uint32_t v, const std::vector<Point>& points) const {
  // The line on beyond u points from v to u; beyond v, the other way.
  const int beyondU = SignPair(points[u].x - points[v].x, points[u].y - points[v].y);
  // Reversing a direction turns pair s into 8 - s: (+, 0) is 7 and (-, 0) is 1.
  return ((uint32_t{kept[u]} >> beyondU) & (uint32_t{kept[v]} >> (8 - beyondU)) & 1u) != 0;
}

void Tangents::KeptFrom(uint32_t u, const std::vector<Point>& points,
                        std::vector<uint32_t>& ends) const {
  ends.resize(points.size());
  const Point at = points[u];
  const uint32_t fromU = kept[u];
  size_t count = 0;
  for (size_t v = 0; v < points.size(); ++v) {
    const int beyondU = SignPair(at.x - points[v].x, at.y - points[v].y);
    ends[count] = static_cast<uint32_t>(v);
    // The slot is written every time but claimed only if the edge is kept, so the next node
    // overwrites a rejected one. This needs the full size set above.
    count += (fromU >> beyondU) & (uint32_t{kept[v]} >> (8 - beyondU)) & uint32_t{v != u};
  }
  ends.resize(count);
}

}  // namespace antpath
