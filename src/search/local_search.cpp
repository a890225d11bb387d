#include "search/local_search.h"

#include <cassert>
#include <limits>

#include "search/yard.h"

namespace antpath {

namespace {

constexpr size_t kOffWalk = std::numeric_limits<size_t>::max();

double Edge(const tYard& yard, uint16_t a, uint16_t b) {
  return yard.distance[a][b];
}

/// The shortest detour u - x - w over a node x joined to both and not on the walk; the node and
/// its length, or none (the node count) with an infinite length.
std::pair<uint16_t, double> ShortestDetour(const tYard& yard, uint16_t u, uint16_t w,
                                           const std::vector<uint8_t>& onWalk) {
  std::pair<uint16_t, double> best = {yard.nodeCount, std::numeric_limits<double>::infinity()};
  const std::vector<uint16_t>& fromU = yard.neighbours[u];
  const std::vector<uint16_t>& fromW = yard.neighbours[w];
  // Both lists ascend: their common nodes come out of one merge.
  for (size_t a = 0, b = 0; a < fromU.size() && b < fromW.size();) {
    if (fromU[a] < fromW[b]) {
      ++a;
    } else if (fromW[b] < fromU[a]) {
      ++b;
    } else {
      const uint16_t x = fromU[a];
      const double length = Edge(yard, u, x) + Edge(yard, x, w);
      if (onWalk[x] == 0 && length < best.second) best = {x, length};
      ++a;
      ++b;
    }
  }
  return best;
}

}  // namespace

float WalkLength(const tYard& yard, const std::vector<uint16_t>& walk) {
  float length = 0;
  for (size_t i = 1; i < walk.size(); ++i) length += yard.distance[walk[i]][walk[i - 1]];
  return length;
}

// Dynamic programming over the walk's positions: the shortest way to each position goes
// through an earlier position joined to it.
bool ShortcutWalk(const tYard& yard, std::vector<uint16_t>& walk) {
  const size_t n = walk.size();
  if (n < 3) return false;
  std::vector<size_t> position(yard.nodeCount, kOffWalk);
  for (size_t i = 0; i < n; ++i) position[walk[i]] = i;
  std::vector<double> reach(n, std::numeric_limits<double>::infinity());
  std::vector<size_t> before(n, 0);
  reach[0] = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    for (const uint16_t next : yard.neighbours[walk[i]]) {
      const size_t j = position[next];
      if (j == kOffWalk || j <= i) continue;
      const double through = reach[i] + Edge(yard, walk[i], next);
      if (through < reach[j]) {
        reach[j] = through;
        before[j] = i;
      }
    }
  }
  double walked = 0;
  for (size_t i = 1; i < n; ++i) walked += Edge(yard, walk[i - 1], walk[i]);
  if (!(reach[n - 1] < walked)) return false;
  std::vector<uint16_t> shorter;
  for (size_t j = n - 1; j != 0; j = before[j]) shorter.push_back(walk[j]);
  shorter.push_back(walk[0]);
  walk.assign(shorter.rbegin(), shorter.rend());
  return true;
}

bool ReplaceNodes(const tYard& yard, std::vector<uint16_t>& walk) {
  std::vector<uint8_t> onWalk(yard.nodeCount, 0);
  for (const uint16_t node : walk) onWalk[node] = 1;
  bool replaced = false;
  for (bool pass = true; pass;) {
    pass = false;
    for (size_t p = 1; p + 1 < walk.size(); ++p) {
      const uint16_t u = walk[p - 1], v = walk[p], w = walk[p + 1];
      const auto [x, detour] = ShortestDetour(yard, u, w, onWalk);
      if (!(detour < Edge(yard, u, v) + Edge(yard, v, w))) continue;
      assert(x < yard.nodeCount);
      onWalk[v] = 0;
      onWalk[x] = 1;
      walk[p] = x;
      pass = replaced = true;
    }
  }
  return replaced;
}

// Each search ends at its own fixed point, and only a swap can open a new shortcut.
bool ImproveWalk(const tYard& yard, std::vector<uint16_t>& walk, bool shortcut, bool replaceNodes) {
  bool improved = false;
  for (;;) {
    const bool cut = shortcut && ShortcutWalk(yard, walk);
    const bool swapped = replaceNodes && ReplaceNodes(yard, walk);
    improved = improved || cut || swapped;
    if (!(swapped && shortcut)) return improved;
  }
}

}  // namespace antpath
