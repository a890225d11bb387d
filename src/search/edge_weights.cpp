/*
 * Keeps one row of cached weights per node, emptied when alpha changes and refilled with blank
 * entries when Row finds its size differs from the node's degree.
 */
#include "search/edge_weights.h"

#include "search/yard.h"

namespace antpath {

EdgeWeights::EdgeWeights(const tYard* yard) : yard(yard), rows(yard->nodeCount) {}

void EdgeWeights::UseAlpha(float newAlpha) {
  if (newAlpha == alpha) return;
  alpha = newAlpha;
  for (auto& row : rows) row.clear();
}

CachedWeight* EdgeWeights::Row(uint16_t node) {
  std::vector<CachedWeight>& row = rows[node];
  const size_t degree = yard->neighbours[node].size();
  if (row.size() != degree) row.assign(degree, {});
  return row.data();
}

}  // namespace antpath
