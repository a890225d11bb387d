#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "search/colony_variant.h"

class tYard;

namespace antpath {

/// The pheromone of a variant colony between its cycles: the values live in yard.pheromone,
/// where a value above 0 marks an edge, and change only through these operations. Refers to
/// the yard, whose graph must be prepared.
class PheromoneTrails {
 public:
  /// Under max-min bounds every edge starts at the tauMax of a walk as long as the straight
  /// line from the start to the goal; otherwise the values stay as the graph was built (1).
  PheromoneTrails(tYard& yard, const ColonyVariant& variant, uint8_t strategy);

  /// What a walk of this length lays on each of its edges by the deposit strategy 1..5: q x f
  /// with q = 1 for strategies 2 and 3, else 2, and f = R / length for strategies 3 and 5,
  /// else 1, R being 1.5 times the straight line from the start to the goal.
  float Amount(float walkLength) const;
  /// Multiplies every value by the persistence. No value falls below the smallest normal float,
  /// so an edge stays an edge however long it evaporates.
  void Evaporate();
  /// Lays Amount(length) on both directions of every edge of a walk of four or more nodes.
  void Lay(const std::vector<uint16_t>& walk, float length);
  /// Under max-min bounds, every value brought within [tauMin, tauMax]; with the length of the
  /// run's best walk the bounds are first set from it: tauMax = Amount(bestLength) /
  /// (1 - persistence), tauMin = minRatio x tauMax. Nothing without bounds.
  void Bound(std::optional<float> bestLength);
  /// Every value back to where it started: tauMax under bounds, else 1.
  void Restart();

  float TauMax() const { return tauMax; }
  float TauMin() const { return tauMin; }

 private:
  template <class Change>
  void ForEachValue(Change change);
  void FitBounds(float length);

  tYard& yard;
  const ColonyVariant& variant;
  uint8_t strategy;
  float reference;  ///< R, model units
  float tauMax = 1, tauMin = 0;
};

}  // namespace antpath
