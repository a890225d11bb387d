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

PheromoneTrails::PheromoneTrails(tYard& yard, const ColonyVariant& variant, uint8_t strategy)
    : yard(yard),
      variant(variant),
      strategy(strategy),
      reference(static_cast<float>(1.5 * StraightLine(yard))) {
  assert(strategy >= 1 && strategy <= 5);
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

template <class Change>
void PheromoneTrails::ForEachValue(Change change) {
  for (uint16_t i = 0; i < yard.nodeCount; ++i) {
    std::vector<float>& row = yard.pheromone[i];
    for (const uint16_t j : yard.neighbours[i]) row[j] = change(row[j]);
  }
}

void PheromoneTrails::Evaporate() {
  const float rho = variant.persistence;
  ForEachValue([rho](float tau) { return std::max(tau * rho, kSmallestValue); });
}

void PheromoneTrails::Lay(const std::vector<uint16_t>& walk, float length) {
  if (walk.size() < 4) return;
  const float amount = Amount(length);
  for (size_t i = 1; i < walk.size(); ++i) {
    const uint16_t a = walk[i], b = walk[i - 1];
    if (yard.pheromone[a][b] > 0) yard.pheromone[a][b] += amount;
    if (yard.pheromone[b][a] > 0) yard.pheromone[b][a] += amount;
  }
}

void PheromoneTrails::FitBounds(float length) {
  tauMax = Amount(length) / (1 - variant.persistence);
  tauMin = variant.minRatio * tauMax;
}

void PheromoneTrails::Bound(std::optional<float> bestLength) {
  if (!variant.maxMinBounds) return;
  if (bestLength) FitBounds(*bestLength);
  const float low = tauMin, high = tauMax;
  ForEachValue([low, high](float tau) { return std::clamp(tau, low, high); });
}

void PheromoneTrails::Restart() {
  const float value = variant.maxMinBounds ? tauMax : 1;
  ForEachValue([value](float) { return value; });
}

}  // namespace antpath
