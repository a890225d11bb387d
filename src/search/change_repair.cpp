#include "search/change_repair.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "search/yard.h"

namespace antpath {

namespace {

/// By node: 1 at a touched node, falling along the straight line to 0 at the radius. A node as
/// far as the radius along either axis gets no share: the straight line is never shorter.
std::vector<float> EtaShares(const tYard& graph, const std::vector<bool>& touched) {
  const float radius = kEtaRadiusShare * std::hypot(graph.sizeX, graph.sizeY);
  std::vector<float> shares(graph.nodeCount, 0);
  for (uint32_t c = 0; c < graph.nodeCount; ++c) {
    if (!touched[c]) continue;
    const tNode& centre = *graph.nodes[c];
    for (uint32_t i = 0; i < graph.nodeCount; ++i) {
      const tNode& node = *graph.nodes[i];
      const float dx = node.x - centre.x, dy = node.y - centre.y;
      if (std::abs(dx) >= radius || std::abs(dy) >= radius) continue;
      shares[i] = std::max(shares[i], 1 - std::hypot(dx, dy) / radius);
    }
  }
  return shares;
}

/// By edge: -log of its value / the largest value. Most edges hold one of a few values: the
/// logarithm is taken once for a run of edges that hold the same one.
std::vector<double> FactorCosts(const std::vector<float>& pheromone) {
  const float largest = *std::max_element(pheromone.begin(), pheromone.end());
  std::vector<double> costs(pheromone.size());
  float last = std::numeric_limits<float>::quiet_NaN();
  double lastCost = 0;
  for (size_t slot = 0; slot < pheromone.size(); ++slot) {
    if (!(pheromone[slot] == last)) {
      last = pheromone[slot];
      lastCost = -std::log(static_cast<double>(last) / largest);
    }
    costs[slot] = lastCost;
  }
  return costs;
}

/// By node: the largest product of value / the largest value along a way from a touched node,
/// found as the shortest way under -log of each factor, which is never below 0.
std::vector<float> TauShares(const EdgeList& edges, const std::vector<bool>& touched,
                             const std::vector<float>& pheromone) {
  const std::vector<double> factorCost = FactorCosts(pheromone);
  std::vector<double> cost(edges.NodeCount(), std::numeric_limits<double>::infinity());
  using Entry = std::pair<double, uint32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  for (uint32_t i = 0; i < edges.NodeCount(); ++i)
    if (touched[i]) open.emplace(cost[i] = 0, i);
  while (!open.empty()) {
    const auto [reached, node] = open.top();
    open.pop();
    if (reached > cost[node]) continue;
    for (uint32_t slot = edges.First(node); slot < edges.First(node + 1); ++slot) {
      const double through = reached + factorCost[slot];
      if (through < cost[edges.To(slot)])
        open.emplace(cost[edges.To(slot)] = through, edges.To(slot));
    }
  }
  std::vector<float> shares(edges.NodeCount());
  for (uint32_t i = 0; i < edges.NodeCount(); ++i)
    shares[i] = static_cast<float>(std::exp(-cost[i]));
  return shares;
}

}  // namespace

void RepairAfterChange(ChangeReaction reaction, const tYard& graph, const EdgeList& edges,
                       const std::vector<bool>& touched, float start,
                       std::vector<float>& pheromone) {
  if (reaction == ChangeReaction::kKeep || pheromone.empty()) return;
  if (reaction == ChangeReaction::kRestart) {
    std::fill(pheromone.begin(), pheromone.end(), start);
    return;
  }
  const std::vector<float> shares = reaction == ChangeReaction::kEta
                                        ? EtaShares(graph, touched)
                                        : TauShares(edges, touched, pheromone);
  for (uint32_t node = 0; node < edges.NodeCount(); ++node)
    for (uint32_t slot = edges.First(node); slot < edges.First(node + 1); ++slot) {
      const float share = std::max(shares[node], shares[edges.To(slot)]);
      if (share > 0) pheromone[slot] += share * (start - pheromone[slot]);
    }
}

}  // namespace antpath
