#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class tYard;

namespace antpath {

/// The graph's edges in one array, row by row: the edges from node i are First(i) ... End(i) - 1,
/// to the nodes of yard.neighbours[i] in that order, with their lengths from yard.distance.
/// Both directions of an edge are listed.
class EdgeList {
 public:
  explicit EdgeList(const tYard& yard);

  size_t First(uint16_t node) const { return first[node]; }
  size_t End(uint16_t node) const { return first[node + 1u]; }
  size_t Count() const { return to.size(); }
  uint16_t To(size_t edge) const { return to[edge]; }
  float Length(size_t edge) const { return length[edge]; }
  /// The edge from a to b, which must be joined.
  size_t Find(uint16_t a, uint16_t b) const;

 private:
  std::vector<size_t> first;  ///< by node, and the edge count at the end
  std::vector<uint16_t> to;
  std::vector<float> length;
};

}  // namespace antpath
