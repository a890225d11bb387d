#include "search/pheromone_trails.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "search/yard.h"

namespace antpath {

namespace {

constexpr float kSmallestValue = std::numeric_limits<float>::min();

double StraightLine(const tYard& yard) {
  const tNode& start = *yard.nodes[yard.nodeCount - 2];
  const tNode& goal = *yard.nodes[yard.nodeCount - 1];
  const double dx = static_cast<double>(goal.x) - start.x;
  const double dy = static_cast<double>(goal.y) - start.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

PheromoneTrails::PheromoneTrails(const tYard& yard, const EdgeList& edges,
                                 const ColonyVariant& variant, uint8_t strategy)
    : edges(edges),
      variant(variant),
      strategy(strategy),
      reference(static_cast<float>(1.5 * StraightLine(yard))) {
  assert(strategy >= 1 && strategy <= 5);
  values.reserve(edges.SlotCount());
  for (uint16_t i = 0; i < yard.nodeCount; ++i)
    for (uint32_t e = edges.First(i); e < edges.First(i + 1u); ++e)
      values.push_back(yard.pheromone[i][edges.To(e)]);
  if (!variant.maxMinBounds) return;
  assert(variant.persistence < 1);
  FitBounds(static_cast<float>(StraightLine(yard)));
  Restart();
}

float PheromoneTrails::Amount(float walkLength) const {
  const float q = strategy == 2 || strategy == 3 ? 1 : 2;
  const float f = strategy == 3 || strategy == 5 ? reference / walkLength : 1;
  return q * f;
}

void PheromoneTrails::Evaporate() {
  const float rho = variant.persistence;
  for (float& tau : values) tau = std::max(tau * rho, kSmallestValue);
}

void PheromoneTrails::Lay(const std::vector<uint16_t>& walk, float length) {
  if (walk.size() < 4) return;
  const float amount = Amount(length);
  for (size_t i = 1; i < walk.size(); ++i) {
    values[edges.Find(walk[i], walk[i - 1])] += amount;
    values[edges.Find(walk[i - 1], walk[i])] += amount;
  }
}

void PheromoneTrails::FitBounds(float length) {
  tauMax = Amount(length) / (1 - variant.persistence);
  tauMin = variant.minRatio * tauMax;
}

void PheromoneTrails::Bound(std::optional<float> bestLength) {
  if (!variant.maxMinBounds) return;
  if (bestLength) FitBounds(*bestLength);
  for (float& tau : values) tau = std::clamp(tau, tauMin, tauMax);
}

void PheromoneTrails::Restart() {
  std::fill(values.begin(), values.end(), variant.maxMinBounds ? tauMax : 1);
}

void PheromoneTrails::CopyInto(tYard& yard) const {
  for (uint16_t i = 0; i < yard.nodeCount; ++i)
    for (uint32_t e = edges.First(i); e < edges.First(i + 1u); ++e)
      yard.pheromone[i][edges.To(e)] = values[e];
}

}  // namespace antpath
