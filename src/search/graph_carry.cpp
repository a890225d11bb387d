/*
 * Moves pheromone and a best walk from one graph to another by pairing nodes with equal
 * coordinates. CarryOnto builds the pairing once, from new node to old, and both the walk and the
 * edge values are translated through it. Pheromone is indexed by edge slot, so the input follows
 * the layout of beforeEdges and the result that of afterEdges.
 */
#include "search/graph_carry.h"

#include <bit>
#include <optional>
#include <unordered_map>

#include "search/yard.h"

namespace antpath {

namespace {

// Packs the bits of x and y into one key, x in the high half: (1, 2) gives 0x3F80000040000000.
// Places match only bit for bit, without tolerance, so 0 and -0 differ.
uint64_t Place(const tNode& node) {
  return uint64_t{std::bit_cast<uint32_t>(node.x)} << 32 | std::bit_cast<uint32_t>(node.y);
}

/// By node of `after`: the node of `before` at the same place, if any; the first of several.
std::vector<std::optional<uint32_t>> MatchNodes(const tYard& before, const tYard& after) {
  std::unordered_map<uint64_t, uint32_t> byPlace;
  byPlace.reserve(before.nodeCount);
  for (uint32_t i = 0; i < before.nodeCount; ++i) byPlace.emplace(Place(*before.nodes[i]), i);
  std::vector<std::optional<uint32_t>> match(after.nodeCount);
  for (uint32_t j = 0; j < after.nodeCount; ++j)
    if (const auto found = byPlace.find(Place(*after.nodes[j])); found != byPlace.end())
      match[j] = found->second;
  return match;
}

std::vector<uint32_t> CarriedWalk(const std::vector<uint32_t>& walk, uint32_t beforeCount,
                                  const tYard& after, const EdgeList& afterEdges,
                                  const std::vector<std::optional<uint32_t>>& match) {
  if (walk.empty()) return {};
  constexpr uint32_t kNone = UINT32_MAX;
  std::vector<uint32_t> beforeToAfter(beforeCount, kNone);
  // Turns the pairing round, old node to new; where several new nodes share an old one, the lowest
  // new index wins.
  for (uint32_t j = 0; j < match.size(); ++j)
    if (match[j] && beforeToAfter[*match[j]] == kNone) beforeToAfter[*match[j]] = j;
  std::vector<uint32_t> carried;
  for (const uint32_t node : walk) {
    const uint32_t found = beforeToAfter[node];
    if (found == kNone) return {};
    if (!carried.empty() && afterEdges.SlotOf(carried.back(), found) == EdgeList::kNoSlot)
      return {};
    carried.push_back(found);
  }
  // With 10 nodes the walk must run from 8 to 9. An empty walk has returned above, so front and
  // back exist.
  if (carried.front() != after.nodeCount - 2 || carried.back() != after.nodeCount - 1) return {};
  return carried;
}

// The edges of a node that stays mostly lead to the same neighbours in the same order: each is
// looked for first in the slot after the last one found, and searched for only when not there.
uint32_t CarriedEdges(const EdgeList& beforeEdges, uint32_t i, const EdgeList& afterEdges,
                      uint32_t j, const std::vector<std::optional<uint32_t>>& match,
                      const std::vector<float>& pheromone, std::vector<float>& carried) {
  uint32_t kept = 0;
  uint32_t next = beforeEdges.First(i);
  const uint32_t end = beforeEdges.First(i + 1);
  for (uint32_t slot = afterEdges.First(j); slot < afterEdges.First(j + 1); ++slot) {
    const std::optional<uint32_t> to = match[afterEdges.To(slot)];
    if (!to) continue;
    // The bound matters: slot `end` is already past node i's edges. With old neighbours 3, 5, 8
    // and new ones matching 3, 8, the guess for 8 finds 5 and the search takes over.
    const uint32_t old =
        next < end && beforeEdges.To(next) == *to ? next : beforeEdges.SlotOf(i, *to);
    if (old == EdgeList::kNoSlot) continue;
    carried[slot] = pheromone[old];
    next = old + 1;
    ++kept;
  }
  return kept;
}

}  // namespace

CarriedGraph CarryOnto(const tYard& before, const EdgeList& beforeEdges,
                       const std::vector<float>& pheromone, const std::vector<uint32_t>& bestWalk,
                       const tYard& after, const EdgeList& afterEdges, float fresh) {
  const std::vector<std::optional<uint32_t>> match = MatchNodes(before, after);
  CarriedGraph carried{std::vector<float>(afterEdges.SlotCount(), fresh),
                       std::vector<bool>(after.nodeCount, false),
                       CarriedWalk(bestWalk, before.nodeCount, after, afterEdges, match)};
  for (uint32_t j = 0; j < after.nodeCount; ++j) {
    if (!match[j]) {
      carried.touched[j] = true;
      continue;
    }
    const uint32_t i = *match[j];
    const uint32_t kept =
        CarriedEdges(beforeEdges, i, afterEdges, j, match, pheromone, carried.pheromone);
    const uint32_t degreeBefore = beforeEdges.First(i + 1) - beforeEdges.First(i);
    const uint32_t degreeAfter = afterEdges.First(j + 1) - afterEdges.First(j);
    // Comparing degrees alone would miss a swap: 5 edges before, 5 after and 4 kept means one lost
    // and one gained.
    carried.touched[j] = kept < degreeBefore || kept < degreeAfter;
  }
  return carried;
}

}  // namespace antpath
