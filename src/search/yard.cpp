#include "search/yard.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "search/box_grid.h"
#include "search/exact_visibility.h"

tNode::tNode(float x, float y) : x(x), y(y) {}

tblock::tblock(float x1, float y1, float x2, float y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}

tYard::tYard(uint16_t sizeX, uint16_t sizeY) : sizeX(sizeX), sizeY(sizeY) {}

void tYard::AddBlock(float x1, float y1, float x2, float y2) {
  if (blockCount == kMaxBlocks) return;
  blocks.push_back(std::make_unique<tblock>(x1, y1, x2, y2));
  blockCount = static_cast<uint32_t>(blocks.size());
}

void tYard::RemoveLastBlock() {
  assert(blockCount > 0);
  blocks.pop_back();
  blockCount = static_cast<uint32_t>(blocks.size());
}

void tYard::AddNode(float x, float y) {
  nodes.push_back(std::make_unique<tNode>(x, y));
  nodeCount = static_cast<uint32_t>(nodes.size());
  nodes.back()->index = static_cast<uint32_t>(nodeCount - 1);
}

namespace antpath {
namespace {

// The visibility sweeps work on copies: a grown box, and a node position with its index.
struct GrownBox {
  float x1, y1, x2, y2;
};

struct Spot {
  float x, y;
  uint32_t index;
};

// For every node, the nodes joined to it, in the order they were found.
using Adjacency = std::vector<std::vector<uint32_t>>;

void Join(Adjacency& joined, uint32_t a, uint32_t b) {
  joined[a].push_back(b);
  joined[b].push_back(a);
}

// Pairs that differ in x and in y are blocked by every box whose open interior meets the pair's
// bounding rectangle. From each node P the nodes Q to its right are swept in x order while the
// boxes starting left of Q.x are taken in: among those reaching right of P.x, a box reaching
// above P.y blocks every Q above its bottom, one reaching below P.y every Q below its top.
void JoinSlantedPairs(const std::vector<Spot>& byX, const std::vector<GrownBox>& byLeft,
                      size_t firstP, size_t everyP, Adjacency& joined) {
  const auto beyond = [](float x, const Spot& spot) { return x < spot.x; };
  for (size_t i = firstP; i < byX.size(); i += everyP) {
    const Spot& p = byX[i];
    float lowestBottom = std::numeric_limits<float>::infinity();  // over boxes reaching above p
    float highestTop = -std::numeric_limits<float>::infinity();   // over boxes reaching below p
    size_t nextBox = 0;
    for (auto q = std::upper_bound(byX.begin(), byX.end(), p.x, beyond); q != byX.end(); ++q) {
      for (; nextBox < byLeft.size() && byLeft[nextBox].x1 < q->x; ++nextBox) {
        const GrownBox& box = byLeft[nextBox];
        if (!(box.x2 > p.x)) continue;
        if (box.y2 > p.y) lowestBottom = std::min(lowestBottom, box.y1);
        if (box.y1 < p.y) highestTop = std::max(highestTop, box.y2);
      }
      if (lowestBottom <= p.y && highestTop >= p.y) break;  // every slanted pair on is blocked
      const bool visible = q->y > p.y ? q->y <= lowestBottom : q->y < p.y && q->y >= highestTop;
      if (visible) Join(joined, p.index, q->index);
    }
  }
}

// Pairs on one vertical line x: a box lying strictly across the line blocks a segment that
// reaches from its bottom edge or below to its top edge or above. Pairs at one point are never
// blocked; they are joined here when joinSamePoints is set.
void JoinVerticalPairs(std::vector<Spot> spots, const std::vector<GrownBox>& boxes,
                       bool joinSamePoints, Adjacency& joined) {
  std::sort(spots.begin(), spots.end(),
            [](const Spot& a, const Spot& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<GrownBox> across;
  for (auto line = spots.begin(); line != spots.end();) {
    const float x = line->x;
    const auto lineEnd = std::find_if(line, spots.end(), [x](const Spot& s) { return s.x != x; });
    if (lineEnd - line > 1) {
      across.clear();
      for (const GrownBox& box : boxes)
        if (box.x1 < x && x < box.x2) across.push_back(box);
      for (auto lower = line; lower != lineEnd; ++lower) {
        float lowestTop = std::numeric_limits<float>::infinity();  // of boxes from lower up
        for (const GrownBox& box : across)
          if (box.y1 >= lower->y) lowestTop = std::min(lowestTop, box.y2);
        for (auto upper = lower + 1; upper != lineEnd; ++upper) {
          if (upper->y == lower->y) {
            if (joinSamePoints) Join(joined, lower->index, upper->index);
          } else if (upper->y < lowestTop) {
            Join(joined, lower->index, upper->index);
          } else {
            break;
          }
        }
      }
    }
    line = lineEnd;
  }
}

// Horizontal pairs are vertical ones with x and y exchanged.
void JoinHorizontalPairs(std::vector<Spot> spots, std::vector<GrownBox> boxes, Adjacency& joined) {
  for (Spot& spot : spots) std::swap(spot.x, spot.y);
  for (GrownBox& box : boxes) box = {box.y1, box.x1, box.y2, box.x2};
  JoinVerticalPairs(std::move(spots), boxes, false, joined);
}

// The corners of a grown box: lower left, lower right, upper right, upper left.
std::array<Point, 4> CornersOf(const Box& box) {
  return {{{box.x1, box.y1}, {box.x2, box.y1}, {box.x2, box.y2}, {box.x1, box.y2}}};
}
bool IsUpper(size_t corner) {
  return corner >= 2;
}

// The free corners of the grown boxes, obstacle by obstacle. A corner is tested against the
// nodes of the obstacles before its own only. Under the rectangle rule another box's top edge
// holds the upper corners on it; under the exact rule only an open interior holds a corner.
// Every box that holds a corner, and every earlier node at it, is found in the corner's cell
// of a grid over the boxes.
std::vector<tNode> CornerNodes(const tYard& yard) {
  const bool topEdgeHoldsUpper = yard.visibility == Visibility::kRectangle;
  const std::vector<Box> boxes = GrownBoxes(yard);
  const BoxGrid grid(boxes);
  // Whether a box holds p in its open interior, its top edge counting as inside when asked. A
  // box never holds a corner of its own: the corner lies on its border.
  const auto held = [&](Point p, bool topEdgeInside) {
    for (const uint32_t k : grid.BoxesNear(p)) {
      const Box& box = boxes[k];
      if (box.x1 < p.x && p.x < box.x2 && box.y1 < p.y &&
          (p.y < box.y2 || (topEdgeInside && p.y == box.y2)))
        return true;
    }
    return false;
  };
  std::vector<std::array<bool, 4>> kept(boxes.size());
  const auto keptBefore = [&](Point p, size_t own) {
    for (const uint32_t k : grid.BoxesNear(p)) {
      if (k >= own) continue;
      const std::array<Point, 4> corners = CornersOf(boxes[k]);
      for (size_t c = 0; c < 4; ++c)
        if (kept[k][c] && corners[c].x == p.x && corners[c].y == p.y) return true;
    }
    return false;
  };
  std::vector<tNode> nodes;
  for (size_t b = 0; b < boxes.size(); ++b) {
    const std::array<Point, 4> corners = CornersOf(boxes[b]);
    for (size_t c = 0; c < 4; ++c) {
      const Point p = corners[c];
      kept[b][c] = p.x >= 0 && p.x <= yard.sizeX && p.y >= 0 && p.y <= yard.sizeY &&
                   !held(p, IsUpper(c) && topEdgeHoldsUpper) && !keptBefore(p, b);
    }
    for (size_t c = 0; c < 4; ++c)
      if (kept[b][c])
        nodes.emplace_back(static_cast<float>(corners[c].x), static_cast<float>(corners[c].y));
  }
  return nodes;
}

/// Nodes below which the sweeps' threads cost more than they save (graph_bench,
/// BM_BuildGraphByBoxes).
constexpr size_t kNodesForSweepThreads = 256;

// For every node, the nodes that no grown box blocks from it, ascending.
Adjacency JoinVisiblePairs(const tYard& yard) {
  std::vector<Spot> spots;
  spots.reserve(yard.nodes.size());
  for (const auto& node : yard.nodes) spots.push_back({node->x, node->y, node->index});
  std::vector<GrownBox> boxes;
  boxes.reserve(yard.blocks.size());
  for (const auto& block : yard.blocks)
    boxes.push_back({block->outerX1, block->outerY1, block->outerX2, block->outerY2});

  std::vector<Spot> byX = spots;
  std::sort(byX.begin(), byX.end(), [](const Spot& a, const Spot& b) { return a.x < b.x; });
  std::vector<GrownBox> byLeft = boxes;
  std::sort(byLeft.begin(), byLeft.end(),
            [](const GrownBox& a, const GrownBox& b) { return a.x1 < b.x1; });
  // The straight pairs in one part, the slanted ones from every third node in three, each into
  // lists of its own, joined afterwards; the parts side by side on threads of their own when
  // there are enough nodes to pay for the threads.
  constexpr size_t kSlantedParts = 3;
  std::array<Adjacency, kSlantedParts + 1> parts;
  for (Adjacency& part : parts) part.resize(yard.nodes.size());
  const auto joinPart = [&](size_t part) {
    if (part == 0) {
      JoinVerticalPairs(spots, boxes, true, parts[0]);
      JoinHorizontalPairs(spots, boxes, parts[0]);
    } else {
      JoinSlantedPairs(byX, byLeft, part - 1, kSlantedParts, parts[part]);
    }
  };
  if (yard.nodes.size() < kNodesForSweepThreads) {
    for (size_t part = 0; part < parts.size(); ++part) joinPart(part);
  } else {
    std::vector<std::jthread> helpers;
    for (size_t part = 1; part < parts.size(); ++part) helpers.emplace_back(joinPart, part);
    joinPart(0);
  }
  Adjacency joined = std::move(parts[0]);
  for (size_t node = 0; node < joined.size(); ++node) {
    std::vector<uint32_t>& list = joined[node];
    for (size_t t = 1; t < parts.size(); ++t)
      list.insert(list.end(), parts[t][node].begin(), parts[t][node].end());
    std::sort(list.begin(), list.end());
  }
  return joined;
}

// The rows from `begin` to `end` of the matrices.
void FillRows(tYard& yard, const Adjacency& joined, size_t begin, size_t end) {
  const size_t n = yard.nodes.size();
  for (size_t r = begin; r < end; ++r) {
    std::vector<float>& pheromone = yard.pheromone[r] = std::vector<float>(n);
    std::vector<float>& distance = yard.distance[r] = std::vector<float>(n);
    std::vector<float>& desirability = yard.desirability[r] = std::vector<float>(n);
    for (const uint32_t c : joined[r]) {
      pheromone[c] = kBuiltPheromone;
      distance[c] = EdgeLength(*yard.nodes[r], *yard.nodes[c]);
      desirability[c] = Desirability(distance[c]);
    }
  }
}

/// Rows per thread below which another thread costs more than it saves.
constexpr size_t kRowsPerThread = 128;

// fill(begin, end) for bands of the rows 0 to n - 1, side by side on threads of their own. Most
// of the time of a matrix pass goes to the first touch of its pages or to reading them, which
// several threads get done at once.
void ForRowBands(size_t n, const std::function<void(size_t begin, size_t end)>& fill) {
  const size_t bands = std::max<size_t>(
      1, std::min<size_t>(n / kRowsPerThread, std::thread::hardware_concurrency()));
  std::vector<std::jthread> helpers;
  for (size_t band = 1; band < bands; ++band)
    helpers.emplace_back([&, band] { fill(n * band / bands, n * (band + 1) / bands); });
  fill(0, n / bands);
}

// The degrees and the neighbours from the joined pairs, and with `matrices` the matrices, whose
// entries of pairs that are not joined stay 0.
void FillGraph(tYard& yard, Adjacency joined, bool matrices) {
  for (size_t r = 0; r < joined.size(); ++r)
    yard.nodes[r]->degree = static_cast<uint32_t>(joined[r].size());
  if (matrices) {
    const size_t n = yard.nodes.size();
    yard.pheromone.assign(n, {});
    yard.distance.assign(n, {});
    yard.desirability.assign(n, {});
    ForRowBands(n, [&](size_t begin, size_t end) { FillRows(yard, joined, begin, end); });
  }
  yard.neighbours = std::move(joined);
}

// The graph of BuildGraph, its matrices only with `matrices`.
void Build(tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX, uint16_t goalY,
           bool matrices) {
  assert(yard.nodes.empty());
  assert(yard.graphEdges == GraphEdges::kAll || yard.visibility == Visibility::kExact);
  for (auto& block : yard.blocks) {
    block->outerX1 = block->x1 - yard.robotMargin;
    block->outerY1 = block->y1 - yard.robotMargin;
    block->outerX2 = block->x2 + yard.robotMargin;
    block->outerY2 = block->y2 + yard.robotMargin;
  }
  for (const tNode& node : GraphNodes(yard, startX, startY, goalX, goalY))
    yard.AddNode(node.x, node.y);
  FillGraph(yard,
            yard.visibility == Visibility::kExact ? JoinExactlyVisiblePairs(yard)
                                                  : JoinVisiblePairs(yard),
            matrices);
}

}  // namespace

float EdgeLength(const tNode& a, const tNode& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float Desirability(float length) {
  if (length > 1) return static_cast<float>(1.0 / std::nearbyint(static_cast<double>(length)));
  if (length > 0) return 1.0f / length;
  return 0;
}

float RaisedToBeta(float desirability, float beta) {
  return desirability > 0 ? std::pow(desirability, beta) : desirability;
}

std::vector<tNode> GraphNodes(const tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX,
                              uint16_t goalY) {
  std::vector<tNode> nodes = CornerNodes(yard);
  nodes.emplace_back(startX, startY);
  nodes.emplace_back(goalX, goalY);
  for (size_t i = 0; i < nodes.size(); ++i) nodes[i].index = static_cast<uint32_t>(i);
  return nodes;
}

void BuildGraphWithoutMatrices(tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX,
                               uint16_t goalY) {
  Build(yard, startX, startY, goalX, goalY, false);
}

}  // namespace antpath

void tYard::BuildGraph(uint16_t startX, uint16_t startY, uint16_t goalX, uint16_t goalY) {
  antpath::Build(*this, startX, startY, goalX, goalY, true);
}

void tYard::ApplyBeta(float beta) {
  antpath::ForRowBands(desirability.size(), [this, beta](size_t begin, size_t end) {
    for (size_t r = begin; r < end; ++r)
      for (float& entry : desirability[r]) entry = antpath::RaisedToBeta(entry, beta);
  });
}
