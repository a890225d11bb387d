#include "search/pheromone_trails.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "search/yard.h"

namespace antpath {

namespace {

// The smallest normal float: evaporation stops here, so a value reaches neither zero nor the
// subnormal range.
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
                                 const std::vector<float>& pheromone,
                                 const TransitionWeights& weightsOf, const ColonyVariant& variant,
                                 uint8_t strategy)
    : edges(edges),
      weightsOf(weightsOf),
      variant(variant),
      strategy(strategy),
      reference(static_cast<float>(1.5 * StraightLine(yard))) {
  assert(strategy >= 1 && strategy <= 5);
  assert(pheromone.size() == edges.SlotCount());
  values.resize(edges.SlotCount());
  weights.resize(edges.SlotCount());
  nodeStamp.resize(edges.NodeCount(), 0);
  SetEach(pheromone);
  if (!variant.maxMinBounds) return;
  assert(variant.persistence < 1);
  FitBounds(static_cast<float>(StraightLine(yard)));
  Restart();
}

// With a straight line of 100 the reference is 150: a walk of 120 gets 1.25 under strategy 3 and
// 2.5 under strategy 5. Strategies 1, 2 and 4 ignore the length.
float PheromoneTrails::Amount(float walkLength) const {
  const float q = strategy == 2 || strategy == 3 ? 1 : 2;
  const float f = strategy == 3 || strategy == 5 ? reference / walkLength : 1;
  return q * f;
}

// Branch-free over plain arrays, so that the loop runs over several edges at once. A value
// stopped at the floor takes the floor's weight.
void PheromoneTrails::Evaporate() {
  const float rho = variant.persistence;
  // As a weight holds the value to the power alpha, it shrinks by rho to the power alpha: one
  // power serves all edges. With rho 0.5 and alpha 2, weights fall to a quarter.
  const float scale = std::pow(rho, weightsOf.Alpha());
  const float floorPower = std::pow(kSmallestValue, weightsOf.Alpha());
  float* value = values.data();
  float* weight = weights.data();
  const float* eta = weightsOf.Desirabilities();
  for (size_t e = 0, n = values.size(); e < n; ++e) {
    value[e] = std::max(value[e] * rho, kSmallestValue);
    weight[e] = std::max(weight[e] * scale, floorPower * eta[e]);
  }
  allStamp = ++lastStamp;
}

void PheromoneTrails::Lay(const std::vector<uint32_t>& walk, float length) {
  if (walk.size() < 4) return;
  const float amount = Amount(length);
  for (size_t i = 1; i < walk.size(); ++i) {
    for (const uint32_t e : {edges.Find(walk[i], walk[i - 1]), edges.Find(walk[i - 1], walk[i])})
      Set(e, values[e] + amount);
  }
  const uint32_t stamp = ++lastStamp;
  for (const uint32_t node : walk) nodeStamp[node] = stamp;
}

void PheromoneTrails::FitBounds(float length) {
  // The level at which evaporation and one deposit per round balance: an amount of 2 with
  // persistence 0.75 gives 8, as 8 x 0.75 + 2 = 8.
  tauMax = Amount(length) / (1 - variant.persistence);
  tauMin = variant.minRatio * tauMax;
  tauMinPower = std::pow(tauMin, weightsOf.Alpha());
}

void PheromoneTrails::Bound(std::optional<float> bestLength) {
  if (!variant.maxMinBounds) return;
  // Without a length the bounds fitted last are applied again.
  if (bestLength) FitBounds(*bestLength);
  // A bound's power once; as a weight grows with its value, the weights are bounded alike.
  const float low = tauMinPower, high = std::pow(tauMax, weightsOf.Alpha());
  const float lowest = tauMin, highest = tauMax;
  float* value = values.data();
  float* weight = weights.data();
  const float* eta = weightsOf.Desirabilities();
  for (size_t e = 0, n = values.size(); e < n; ++e) {
    value[e] = std::min(std::max(value[e], lowest), highest);
    weight[e] = std::min(std::max(weight[e], low * eta[e]), high * eta[e]);
  }
  allStamp = ++lastStamp;
}

void PheromoneTrails::SetAll(float value) {
  const float power = std::pow(value, weightsOf.Alpha());
  std::fill(values.begin(), values.end(), value);
  for (uint32_t e = 0; e < weights.size(); ++e) weights[e] = power * weightsOf.Desirability(e);
  allStamp = ++lastStamp;
}

void PheromoneTrails::Restart() {
  SetAll(StartValue());
}

void PheromoneTrails::Resume(const std::vector<float>& pheromone, float max, float min) {
  assert(pheromone.size() == values.size());
  tauMax = max;
  tauMin = min;
  tauMinPower = std::pow(tauMin, weightsOf.Alpha());
  SetEach(pheromone);
  allStamp = ++lastStamp;
}

// Most edges hold one of a few values: a value's power is taken once for a run of edges that
// hold the same one.
void PheromoneTrails::SetEach(const std::vector<float>& pheromone) {
  float last = std::numeric_limits<float>::quiet_NaN(), lastPower = 0;
  for (uint32_t e = 0; e < values.size(); ++e) {
    const float value = pheromone[e];
    if (!(value == last)) {
      last = value;
      lastPower = std::pow(value, weightsOf.Alpha());
    }
    values[e] = value;
    weights[e] = lastPower * weightsOf.Desirability(e);
  }
}

// Most edges hold one of a few values, τmin the most often: a value's power is taken once for a
// run of edges that come to the same value.
void PheromoneTrails::MoveBack(float share) {
  const float start = StartValue();
  float last = std::numeric_limits<float>::quiet_NaN(), lastPower = 0;
  for (uint32_t e = 0; e < values.size(); ++e) {
    const float value = values[e] + share * (start - values[e]);
    if (!(value == last)) {
      last = value;
      lastPower = std::pow(value, weightsOf.Alpha());
    }
    values[e] = value;
    weights[e] = lastPower * weightsOf.Desirability(e);
  }
  allStamp = ++lastStamp;
}

// Many ants step back over the same edges: an edge already at the floor is left as it is.
void PheromoneTrails::Forget(uint32_t a, uint32_t b) {
  const uint32_t ab = edges.Find(a, b), ba = edges.Find(b, a);
  if (values[ab] == tauMin && values[ba] == tauMin) return;
  for (const uint32_t e : {ab, ba}) {
    values[e] = tauMin;
    weights[e] = tauMinPower * weightsOf.Desirability(e);
  }
  nodeStamp[a] = nodeStamp[b] = ++lastStamp;
}

void PheromoneTrails::CopyInto(tYard& yard) const {
  for (uint32_t i = 0; i < yard.nodeCount; ++i)
    for (uint32_t e = edges.First(i); e < edges.First(i + 1u); ++e)
      yard.pheromone[i][edges.To(e)] = values[e];
}

}  // namespace antpath
