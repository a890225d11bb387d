#include "search/tangents.h"

#include "search/box_grid.h"

namespace antpath {

namespace {

constexpr uint16_t kAny = 0x1ff;

// 0 to 8 for the signs of a direction's coordinates.
int SignPair(double dx, double dy) {
  return 3 * (int{dx > 0} - int{dx < 0} + 1) + int{dy > 0} - int{dy < 0} + 1;
}

// Where a box lies from a coordinate on its closed extent, along one axis: the sign of the
// directions into it, 0 for either way, kNowhere for a box of no width.
constexpr int kNowhere = 2;
int Towards(double at, double low, double high) {
  if (low == high) return kNowhere;
  if (at == low) return 1;
  if (at == high) return -1;
  return 0;
}

// The sign pairs of the directions into the box's cone.
uint16_t Held(int towardsX, int towardsY) {
  uint16_t held = 0;
  for (int sx = -1; sx <= 1; ++sx)
    for (int sy = -1; sy <= 1; ++sy)
      if ((towardsX == 0 || towardsX == sx) && (towardsY == 0 || towardsY == sy))
        held |= static_cast<uint16_t>(1u << SignPair(sx, sy));
  return held;
}

}  // namespace

Tangents::Tangents(const std::vector<Point>& points, const std::vector<Box>& boxes,
                   const BoxGrid& grid) {
  const size_t corners = points.size() - 2;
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
    count += (fromU >> beyondU) & (uint32_t{kept[v]} >> (8 - beyondU)) & uint32_t{v != u};
  }
  ends.resize(count);
}

}  // namespace antpath
