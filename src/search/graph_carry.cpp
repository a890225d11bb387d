#include "search/graph_carry.h"

#include <bit>
#include <optional>
#include <unordered_map>

#include "search/yard.h"

namespace antpath {

namespace {

uint64_t Place(const tNode& node) {
  return uint64_t{std::bit_cast<uint32_t>(node.x)} << 32 | std::bit_cast<uint32_t>(node.y);
}

/// By node of `after`: the node of `before` at the same place, if any; the first of several.
std::vector<std::optional<uint32_t>> MatchNodes(const tYard& before, const tYard& after) {
  std::unordered_map<uint64_t, uint32_t> byPlace;
  for (uint32_t i = 0; i < before.nodeCount; ++i) byPlace.emplace(Place(*before.nodes[i]), i);
  std::vector<std::optional<uint32_t>> match(after.nodeCount);
  for (uint32_t j = 0; j < after.nodeCount; ++j)
    if (const auto found = byPlace.find(Place(*after.nodes[j])); found != byPlace.end())
      match[j] = found->second;
  return match;
}

std::vector<uint32_t> CarriedWalk(const std::vector<uint32_t>& walk, const tYard& after,
                                  const EdgeList& afterEdges,
                                  const std::vector<std::optional<uint32_t>>& match) {
  if (walk.empty()) return {};
  std::unordered_map<uint32_t, uint32_t> beforeToAfter;
  for (uint32_t j = 0; j < match.size(); ++j)
    if (match[j]) beforeToAfter.emplace(*match[j], j);
  std::vector<uint32_t> carried;
  for (const uint32_t node : walk) {
    const auto found = beforeToAfter.find(node);
    if (found == beforeToAfter.end()) return {};
    if (!carried.empty() && afterEdges.SlotOf(carried.back(), found->second) == EdgeList::kNoSlot)
      return {};
    carried.push_back(found->second);
  }
  if (carried.front() != after.nodeCount - 2 || carried.back() != after.nodeCount - 1) return {};
  return carried;
}

}  // namespace

CarriedGraph CarryOnto(const tYard& before, const EdgeList& beforeEdges,
                       const std::vector<float>& pheromone, const std::vector<uint32_t>& bestWalk,
                       const tYard& after, const EdgeList& afterEdges, float fresh) {
  const std::vector<std::optional<uint32_t>> match = MatchNodes(before, after);
  CarriedGraph carried{std::vector<float>(afterEdges.SlotCount(), fresh),
                       std::vector<bool>(after.nodeCount, false),
                       CarriedWalk(bestWalk, after, afterEdges, match)};
  for (uint32_t j = 0; j < after.nodeCount; ++j) {
    if (!match[j]) {
      carried.touched[j] = true;
      continue;
    }
    const uint32_t i = *match[j];
    uint32_t kept = 0;
    for (uint32_t slot = afterEdges.First(j); slot < afterEdges.First(j + 1); ++slot) {
      const std::optional<uint32_t> to = match[afterEdges.To(slot)];
      const uint32_t old = to ? beforeEdges.SlotOf(i, *to) : EdgeList::kNoSlot;
      if (old == EdgeList::kNoSlot) continue;
      carried.pheromone[slot] = pheromone[old];
      ++kept;
    }
    const uint32_t degreeBefore = beforeEdges.First(i + 1) - beforeEdges.First(i);
    const uint32_t degreeAfter = afterEdges.First(j + 1) - afterEdges.First(j);
    carried.touched[j] = kept < degreeBefore || kept < degreeAfter;
  }
  return carried;
}

}  // namespace antpath
