#include "search/edge_list.h"

#include <algorithm>
#include <cassert>

#include "search/yard.h"

namespace antpath {

EdgeList::EdgeList(const tYard& yard) {
  first.reserve(yard.nodeCount + 1u);
  for (uint16_t i = 0; i < yard.nodeCount; ++i) {
    first.push_back(to.size());
    for (const uint16_t j : yard.neighbours[i]) {
      to.push_back(j);
      length.push_back(yard.distance[i][j]);
    }
  }
  first.push_back(to.size());
}

size_t EdgeList::Find(uint16_t a, uint16_t b) const {
  const auto row = to.begin() + static_cast<std::ptrdiff_t>(first[a]);
  const auto end = to.begin() + static_cast<std::ptrdiff_t>(first[a + 1u]);
  const auto found = std::lower_bound(row, end, b);
  assert(found != end && *found == b);
  return static_cast<size_t>(found - to.begin());
}

}  // namespace antpath
