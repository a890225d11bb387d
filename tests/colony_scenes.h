#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "search/yard.h"

namespace antpath {

// Small scenes of the colony run, their walks and their stop criteria.

struct SceneBox {
  float x1, y1, x2, y2;
};

struct Scene {
  uint16_t sizeX, sizeY;
  std::vector<SceneBox> boxes;
  uint16_t startX, startY, goalX, goalY;
};

// One wall (4, 2)-(6, 8) between start and goal. The graph is a ring: start - (4, 2) - (6, 2) -
// goal below the wall, start - (4, 8) - (6, 8) - goal above it, and the wall's sides (4, 2) -
// (4, 8) and (6, 2) - (6, 8). Every edge from start or goal is sqrt 13 long, the wall is 2 wide.
inline const Scene kRing{10, 10, {{4, 2, 6, 8}}, 2, 5, 8, 5};
inline const Scene kRingGoalInWall{10, 10, {{4, 2, 6, 8}}, 2, 5, 5, 3};
inline const Scene kRingStartInWall{10, 10, {{4, 2, 6, 8}}, 5, 5, 8, 1};
inline const Scene kOpen{10, 10, {}, 1, 1, 4, 5};
inline const Scene kOpen20x10{20, 10, {}, 1, 1, 4, 5};
// A 1 x 1 yard whose only walk climbs over a wall: 2 sqrt(0.2^2 + 0.9^2) + 0.6 = 2.4439, longer
// than the squared diagonal 2.
inline const Scene kTinyDetour{1, 1, {{0.2f, -0.5f, 0.8f, 0.9f}}, 0, 0, 1, 0};

struct WalkPoint {
  float x, y;
};

inline const float kSqrt13 = std::sqrt(13.0f);
// Walks of the ring.
inline const std::vector<WalkPoint> kBelow{{2, 5}, {4, 2}, {6, 2}, {8, 5}};
inline const float kBelowLength = kSqrt13 + 2 + kSqrt13;
inline const std::vector<WalkPoint> kUpTheWall{{2, 5}, {4, 2}, {4, 8}, {6, 8}, {8, 5}};
inline const float kUpTheWallLength = kSqrt13 + 6 + 2 + kSqrt13;

inline bool SamePath(const std::vector<tNode*>& found, const std::vector<WalkPoint>& expected) {
  if (found.size() != expected.size()) return false;
  for (size_t i = 0; i < found.size(); ++i)
    if (std::abs(found[i]->x - expected[i].x) > 1e-5f ||
        std::abs(found[i]->y - expected[i].y) > 1e-5f)
      return false;
  return true;
}

inline std::string Describe(const std::vector<tNode*>& path) {
  std::ostringstream text;
  text << "best path:";
  for (const tNode* node : path) text << " (" << node->x << ", " << node->y << ")";
  return text.str();
}

struct Criteria {
  uint16_t maxCycles = 0, maxGoalHits = 0;
  std::optional<uint32_t> timeLimitMs;
  bool cycles = false, goalHits = false;
};
inline Criteria Cycles(uint16_t n) {
  return {n, 0, std::nullopt, true, false};
}
inline Criteria GoalHits(uint16_t n) {
  return {0, n, std::nullopt, false, true};
}
inline Criteria CyclesAndTime(uint16_t n, uint32_t ms) {
  return {n, 0, ms, true, false};
}

/// The scene's model without its graph.
inline std::unique_ptr<tYard> YardOf(const Scene& scene) {
  auto yard = std::make_unique<tYard>(scene.sizeX, scene.sizeY);
  for (const SceneBox& box : scene.boxes) yard->AddBlock(box.x1, box.y1, box.x2, box.y2);
  return yard;
}

}  // namespace antpath
