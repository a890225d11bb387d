// Tests of the boxes filed by cells: filing, taking out, and the boxes a query asks.

#include "search/box_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace antpath {

namespace {

bool HoldsClosed(const Box& box, Point p) {
  return box.x1 <= p.x && p.x <= box.x2 && box.y1 <= p.y && p.y <= box.y2;
}

// Boxes filed and every other one taken out again, some reaching beyond the area: a point's
// cell lists every box left whose closed extent holds it and none taken out, and a region
// query asks every box left whose closed extent meets the region, each once.
TEST(BoxCells, FindsTheBoxesLeftAfterSomeAreTakenOut) {
  std::mt19937 random(21);
  const auto coordinate = [&random](double lo, double hi) {
    return std::round(2 * std::uniform_real_distribution<double>(lo, hi)(random)) / 2;
  };
  BoxCells cells(30, 20, 40);
  std::vector<Box> boxes;
  for (uint32_t id = 0; id < 40; ++id) {
    const double x = coordinate(-3, 30), y = coordinate(-3, 20);
    boxes.push_back({x, y, x + coordinate(0, 5), y + coordinate(0, 5)});
    cells.Insert(id, boxes.back());
  }
  for (uint32_t id = 0; id < 40; id += 2) cells.Erase(id, boxes[id]);
  for (int query = 0; query < 300; ++query) {
    const Point p{coordinate(-4, 34), coordinate(-4, 24)};
    const std::vector<uint32_t>& near = cells.Near(p);
    for (uint32_t id = 0; id < 40; ++id) {
      const bool listed = std::count(near.begin(), near.end(), id) > 0;
      const bool left = id % 2 == 1;
      EXPECT_TRUE(left || !listed) << id;
      EXPECT_TRUE(!left || !HoldsClosed(boxes[id], p) || listed) << id;
    }
    const Box region{p.x, p.y, p.x + coordinate(0, 8), p.y + coordinate(0, 8)};
    std::vector<uint32_t> asked;
    cells.FirstIn(region, [&](uint32_t id) {
      asked.push_back(id);
      return false;
    });
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(std::adjacent_find(asked.begin(), asked.end()), asked.end()) << "asked twice";
    for (uint32_t id = 1; id < 40; id += 2) {
      const Box& box = boxes[id];
      const bool meets =
          box.x1 <= region.x2 && region.x1 <= box.x2 && box.y1 <= region.y2 && region.y1 <= box.y2;
      EXPECT_TRUE(!meets || std::binary_search(asked.begin(), asked.end(), id)) << id;
    }
  }
}

}  // namespace

}  // namespace antpath
