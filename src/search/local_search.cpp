#include "search/local_search.h"

#include <algorithm>
#include <limits>

namespace antpath {

namespace {

constexpr uint32_t kOffWalk = std::numeric_limits<uint32_t>::max();
constexpr double kNone = std::numeric_limits<double>::infinity();

}  // namespace

float WalkLength(const EdgeList& edges, const std::vector<uint32_t>& walk) {
  float length = 0;
  for (size_t i = 1; i < walk.size(); ++i)
    length += edges.StepLength(edges.Find(walk[i - 1], walk[i]));
  return length;
}

LocalSearch::LocalSearch(const EdgeList& edges, uint32_t nodeCount)
    : edges(edges), position(nodeCount, kOffWalk), ahead(edges.MaxDegree()) {}

// Dynamic programming over the walk's places: the shortest way to each place comes from an
// earlier place joined to it. Most neighbours lie off the walk or behind the place, in no
// pattern a branch could follow: the edges leading ahead are first gathered without one.
bool LocalSearch::Shortcut(std::vector<uint32_t>& walk) {
  const size_t n = walk.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i) position[walk[i]] = static_cast<uint32_t>(i);
  reach.assign(n, kNone);
  before.assign(n, 0);
  reach[0] = 0;
  double walked = 0;
  // Through plain pointers: a store into `ahead`, `reach` or `before` could otherwise change the
  // edges, the places and the walk for all the compiler knows, and they would be read again for
  // every edge.
  const uint32_t* place = position.data();
  uint32_t* gathered = ahead.data();
  double* shortest = reach.data();
  size_t* from = before.data();
  for (size_t i = 0; i + 1 < n; ++i) {
    const uint32_t first = edges.First(walk[i]), degree = edges.First(walk[i] + 1u) - first;
    const uint32_t* to = edges.Neighbours(walk[i]);
    size_t count = 0;
    for (uint32_t k = 0; k < degree; ++k) {
      gathered[count] = first + k;
      count += place[to[k]] - (i + 1) < n - (i + 1);  // i < place < n
    }
    // The places ahead differ from each other and from i: no relaxation waits for another, and
    // none takes a branch on whether it shortens, which follows no pattern.
    const double here = shortest[i];
    for (size_t k = 0; k < count; ++k) {
      const uint32_t e = gathered[k];
      const size_t j = place[edges.To(e)];
      const float step = edges.StepLength(e);
      if (j == i + 1) walked += step;
      const double through = here + step;
      // As masks and a minimum: a compiler turns a choice between two values back into a
      // branch over a store.
      const size_t shorter = size_t{0} - size_t{through < shortest[j]};
      from[j] ^= (from[j] ^ i) & shorter;
      shortest[j] = std::min(shortest[j], through);
    }
  }
  for (const uint32_t node : walk) position[node] = kOffWalk;
  if (!(reach[n - 1] < walked)) return false;
  shorter.clear();
  for (size_t j = n - 1; j != 0; j = before[j]) shorter.push_back(walk[j]);
  shorter.push_back(walk[0]);
  walk.assign(shorter.rbegin(), shorter.rend());
  return true;
}

size_t LocalSearch::PlaceOf(uint32_t pair) const {
  const size_t mask = found.size() - 1;
  size_t place = (pair * size_t{0x9E3779B97F4A7C15}) >> 32 & mask;
  while (found[place].pair != pair && found[place].pair != kNoPair) place = (place + 1) & mask;
  return place;
}

void LocalSearch::GrowFound() {
  constexpr size_t kFirstPlaces = 1024;
  std::vector<Found> full(std::max(kFirstPlaces, 2 * found.size()));
  full.swap(found);
  for (const Found& entry : full)
    if (entry.pair != kNoPair) found[PlaceOf(entry.pair)] = entry;
}

// Both rows ascend: their common nodes come out of one merge. An edge is as long both ways.
std::span<const LocalSearch::Detour> LocalSearch::DetoursBetween(uint32_t u, uint32_t w) {
  const uint32_t pair = uint32_t{u} << 16 | w;
  if (2 * (pairsFound + 1) > found.size()) GrowFound();
  Found& entry = found[PlaceOf(pair)];
  if (entry.pair == pair) return {detours.data() + entry.first, entry.count};
  entry.pair = pair;
  entry.first = static_cast<uint32_t>(detours.size());
  ++pairsFound;
  const uint32_t endU = edges.First(u + 1u), endW = edges.First(w + 1u);
  for (uint32_t a = edges.First(u), b = edges.First(w); a < endU && b < endW;) {
    if (edges.To(a) != edges.To(b)) {
      edges.To(a) < edges.To(b) ? ++a : ++b;
      continue;
    }
    detours.push_back({edges.To(a), double{edges.StepLength(a)} + edges.StepLength(b)});
    ++a;
    ++b;
  }
  const auto between = detours.begin() + entry.first;
  std::stable_sort(between, detours.end(),
                   [](const Detour& x, const Detour& y) { return x.length < y.length; });
  entry.count = static_cast<uint32_t>(detours.end() - between);
  return {detours.data() + entry.first, entry.count};
}

bool LocalSearch::ReplaceNodes(std::vector<uint32_t>& walk) {
  for (size_t i = 0; i < walk.size(); ++i) position[walk[i]] = static_cast<uint32_t>(i);
  bool replaced = false;
  for (bool pass = true; pass;) {
    pass = false;
    for (size_t p = 1; p + 1 < walk.size(); ++p) {
      const uint32_t v = walk[p];
      // Of the detours before the way over v, the first off the walk is the shortest.
      const Detour* shortest = nullptr;
      double overV = kNone;
      for (const Detour& detour : DetoursBetween(walk[p - 1], walk[p + 1])) {
        if (detour.node == v) {
          overV = detour.length;
          break;
        }
        if (shortest == nullptr && position[detour.node] == kOffWalk) shortest = &detour;
      }
      if (shortest == nullptr || !(shortest->length < overV)) continue;
      const uint32_t x = shortest->node;
      position[v] = kOffWalk;
      position[x] = static_cast<uint32_t>(p);
      walk[p] = x;
      pass = replaced = true;
    }
  }
  for (const uint32_t node : walk) position[node] = kOffWalk;
  return replaced;
}

// Each search ends at its own fixed point, and only a swap can open a new shortcut.
bool LocalSearch::Improve(std::vector<uint32_t>& walk, bool shortcut, bool replaceNodes) {
  bool improved = false;
  for (;;) {
    const bool cut = shortcut && Shortcut(walk);
    const bool swapped = replaceNodes && ReplaceNodes(walk);
    improved = improved || cut || swapped;
    if (!(swapped && shortcut)) return improved;
  }
}

}  // namespace antpath
