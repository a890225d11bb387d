#include "search/yard.h"

#include <algorithm>
#include <cassert>
#include <cmath>

tNode::tNode(float x, float y) : x(x), y(y) {}

tblock::tblock(float x1, float y1, float x2, float y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}

tYard::tYard(uint16_t sizeX, uint16_t sizeY) : sizeX(sizeX), sizeY(sizeY) {}

void tYard::AddBlock(float x1, float y1, float x2, float y2) {
  if (blockCount == kMaxBlocks) return;
  blocks.push_back(std::make_unique<tblock>(x1, y1, x2, y2));
  blockCount = static_cast<uint8_t>(blocks.size());
}

void tYard::RemoveLastBlock() {
  assert(blockCount > 0);
  blocks.pop_back();
  blockCount = static_cast<uint8_t>(blocks.size());
}

void tYard::AddNode(float x, float y) {
  nodes.push_back(std::make_unique<tNode>(x, y));
  nodeCount = static_cast<uint16_t>(nodes.size());
  nodes.back()->index = static_cast<uint16_t>(nodeCount - 1);
}

namespace {

// Corner (x, y) of the obstacle grown to `own` lies inside the grown box `other`. The top edge
// of `other` counts as inside for upper corners only.
bool InsideGrownBox(const tblock& other, float x, float y, bool upperCorner) {
  if (!(other.outerX1 < x && x < other.outerX2)) return false;
  if (upperCorner) return other.outerY1 < y && y <= other.outerY2;
  return other.outerY1 < y && y < other.outerY2;
}

bool Blocks(const tblock& box, const tNode& p, const tNode& q) {
  const float xlo = std::min(p.x, q.x), xhi = std::max(p.x, q.x);
  const float ylo = std::min(p.y, q.y), yhi = std::max(p.y, q.y);
  if (p.x != q.x && p.y != q.y)
    return xhi > box.outerX1 && xlo < box.outerX2 && yhi > box.outerY1 && ylo < box.outerY2;
  if (p.x == q.x && p.y != q.y)
    return box.outerX1 < p.x && p.x < box.outerX2 && ylo <= box.outerY1 && yhi >= box.outerY2;
  if (p.y == q.y && p.x != q.x)
    return box.outerY1 < p.y && p.y < box.outerY2 && xlo <= box.outerX1 && xhi >= box.outerX2;
  return false;
}

float Desirability(float d) {
  if (d > 1) return static_cast<float>(1.0 / std::nearbyint(static_cast<double>(d)));
  if (d > 0) return 1.0f / d;
  return 0;
}

}  // namespace

void tYard::BuildGraph(uint16_t startX, uint16_t startY, uint16_t goalX, uint16_t goalY) {
  assert(nodes.empty());
  for (auto& block : blocks) {
    block->outerX1 = block->x1 - robotMargin;
    block->outerY1 = block->y1 - robotMargin;
    block->outerX2 = block->x2 + robotMargin;
    block->outerY2 = block->y2 + robotMargin;
  }
  for (size_t j = 0; j < blocks.size(); ++j) {
    const tblock& own = *blocks[j];
    struct Corner {
      float x, y;
      bool upper;
    };
    const Corner corners[] = {{own.outerX1, own.outerY1, false},
                              {own.outerX2, own.outerY1, false},
                              {own.outerX2, own.outerY2, true},
                              {own.outerX1, own.outerY2, true}};
    bool keep[4];
    for (int c = 0; c < 4; ++c) {
      const Corner& corner = corners[c];
      keep[c] = corner.x >= 0 && corner.x <= sizeX && corner.y >= 0 && corner.y <= sizeY;
      for (size_t k = 0; keep[c] && k < blocks.size(); ++k)
        if (k != j && InsideGrownBox(*blocks[k], corner.x, corner.y, corner.upper)) keep[c] = false;
      for (size_t n = 0; keep[c] && n < nodes.size(); ++n)
        if (nodes[n]->x == corner.x && nodes[n]->y == corner.y) keep[c] = false;
    }
    for (int c = 0; c < 4; ++c)
      if (keep[c]) AddNode(corners[c].x, corners[c].y);
  }
  AddNode(startX, startY);
  AddNode(goalX, goalY);

  const size_t n = nodes.size();
  pheromone.assign(n, std::vector<float>(n, 0.0f));
  distance.assign(n, std::vector<float>(n, 0.0f));
  desirability.assign(n, std::vector<float>(n, 0.0f));
  neighbours.assign(n, {});
  for (size_t i = 0; i < n; ++i) {
    for (size_t k = i + 1; k < n; ++k) {
      bool joined = true;
      for (size_t b = 0; joined && b < blocks.size(); ++b)
        if (Blocks(*blocks[b], *nodes[i], *nodes[k])) joined = false;
      if (!joined) continue;
      pheromone[i][k] = 1.0f;
      ++nodes[i]->degree;
      pheromone[k][i] = 1.0f;
      ++nodes[k]->degree;
    }
  }
  for (size_t r = 0; r < n; ++r) {
    for (size_t c = 0; c < n; ++c) {
      if (!(pheromone[r][c] > 0)) continue;
      const double dx = static_cast<double>(nodes[r]->x) - nodes[c]->x;
      const double dy = static_cast<double>(nodes[r]->y) - nodes[c]->y;
      distance[r][c] = static_cast<float>(std::sqrt(dx * dx + dy * dy));
      desirability[r][c] = Desirability(distance[r][c]);
      neighbours[r].push_back(static_cast<uint16_t>(c));
    }
  }
}

void tYard::ApplyBeta(float beta) {
  for (auto& row : desirability)
    for (float& entry : row)
      if (entry > 0) entry = std::pow(entry, beta);
}
