#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "search/colony_variant.h"
#include "search/edge_list.h"
#include "search/transition_weights.h"

class tYard;

namespace antpath {

/// The pheromone of a variant colony, one value per edge of the EdgeList, changed between
/// cycles by evaporation, the deposits, the bounds and restarts, and with every value the
/// edge's transition weight. A value is always above 0. A weight is computed afresh from every
/// value the operations set; evaporation multiplies it by rho^alpha instead, which agrees with
/// a fresh one within rounding.
class PheromoneTrails {
 public:
  /// Starts from `pheromone`, a value for every edge in edge order, or, under max-min bounds,
  /// at the tauMax of a walk as long as the straight line from the start to the goal of the
  /// yard's graph. Refers to the edges and the weights.
  PheromoneTrails(const tYard& yard, const EdgeList& edges, const std::vector<float>& pheromone,
                  const TransitionWeights& weightsOf, const ColonyVariant& variant,
                  uint8_t strategy);

  float Value(uint32_t edge) const { return values[edge]; }
  float Weight(uint32_t edge) const { return weights[edge]; }
  /// Every edge's weight, in edge order.
  const float* Weights() const { return weights.data(); }
  /// A number above 0 that changes whenever the value of an edge from the node does.
  uint32_t Stamp(uint32_t node) const { return std::max(allStamp, nodeStamp[node]); }

  /// What a walk of this length lays on each of its edges by the deposit strategy 1..5: q x f
  /// with q = 1 for strategies 2 and 3, else 2, and f = R / length for strategies 3 and 5,
  /// else 1, R being 1.5 times the straight line from the start to the goal.
  float Amount(float walkLength) const;
  /// Multiplies every value by the persistence. No value falls below the smallest normal float,
  /// so an edge keeps some pheromone however long it evaporates.
  void Evaporate();
  /// Lays Amount(length) on both directions of every edge of a walk of four or more nodes.
  void Lay(const std::vector<uint32_t>& walk, float length);
  /// Under max-min bounds, every value brought within [tauMin, tauMax]; with the length of the
  /// run's best walk the bounds are first set from it: tauMax = Amount(bestLength) /
  /// (1 - persistence), tauMin = minRatio x tauMax. Nothing without bounds.
  void Bound(std::optional<float> bestLength);
  /// Every value back to where it started: tauMax under bounds, else 1.
  void Restart();
  /// Every value set from `pheromone`, by edge, and the bounds to tauMax and tauMin: the state of
  /// a colony carried onto a changed graph.
  void Resume(const std::vector<float>& pheromone, float tauMax, float tauMin);
  /// Where a restart puts every value: tauMax under bounds, else 1.
  float StartValue() const { return variant.maxMinBounds ? tauMax : 1; }
  /// Every value the share (0, 1) of the way back to where it started.
  void MoveBack(float share);
  /// Both directions of the edge between a and b, which must be joined, down to tauMin.
  void Forget(uint32_t a, uint32_t b);
  /// The values into yard.pheromone, whose other entries stay as they are.
  void CopyInto(tYard& yard) const;
  /// Every value, in edge order.
  const std::vector<float>& Values() const { return values; }

  float TauMax() const { return tauMax; }
  float TauMin() const { return tauMin; }

 private:
  void FitBounds(float length);

  /// Sets the value and the weight that goes with it.
  void Set(uint32_t edge, float value) {
    values[edge] = value;
    weights[edge] = weightsOf.Of(edge, value);
  }
  /// Sets every value to `value`.
  void SetAll(float value);
  /// Sets every value from `pheromone`, by edge, as Set does.
  void SetEach(const std::vector<float>& pheromone);

  const EdgeList& edges;
  const TransitionWeights& weightsOf;
  const ColonyVariant& variant;
  uint8_t strategy;
  float reference;  ///< R, model units
  float tauMax = 1, tauMin = 0;
  float tauMinPower = 0;  ///< tauMin^alpha
  std::vector<float> values;
  std::vector<float> weights;
  // The stamp of the last change of every edge, and of the last change of each node's edges.
  uint32_t lastStamp = 1, allStamp = 1;
  std::vector<uint32_t> nodeStamp;
};

}  // namespace antpath
