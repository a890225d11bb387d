#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "search/edge_list.h"

namespace antpath {

/// The walk's length as an ant measures it: the float sum of its edges, first edge first.
float WalkLength(const EdgeList& edges, const std::vector<uint32_t>& walk);

/// Local searches on a walk over the graph: node indices, start first, goal last, each node at
/// most once. They read only the walk, the graph's edges and their lengths, and leave a walk of
/// the same kind between the same two nodes. Refers to the edges; keeps scratch space and the
/// detours it has looked up between calls.
class LocalSearch {
 public:
  LocalSearch(const EdgeList& edges, uint32_t nodeCount);

  /// Replaces the walk by the shortest one over its own nodes in walk order, skipping nodes
  /// along graph edges; true when that is shorter.
  bool Shortcut(std::vector<uint32_t>& walk);
  /// Swaps an inner node for the neighbour of both its predecessor and its successor, not on
  /// the walk, that makes the shortest two-edge detour between them when that is shorter; pass
  /// after pass until no swap shortens the walk. True when one did.
  bool ReplaceNodes(std::vector<uint32_t>& walk);
  /// The searches asked for, one after the other until neither shortens the walk; true when one
  /// did.
  bool Improve(std::vector<uint32_t>& walk, bool shortcut, bool replaceNodes);

 private:
  /// A node joined to two others, and the length of the way over it from one to the other.
  struct Detour {
    uint32_t node;
    double length;
  };
  /// The detours between a pair of nodes found so far: `count` of the pool from `first`.
  struct Found {
    uint32_t pair = kNoPair;  ///< u x 65536 + w, or kNoPair for a free place
    uint32_t first = 0, count = 0;
  };
  static constexpr uint32_t kNoPair = 0xFFFFFFFF;

  /// Every node joined to both u and w, the shortest way first (the lower index first of equal
  /// ones); found once per pair, as the graph does not change. Valid until the next call.
  std::span<const Detour> DetoursBetween(uint32_t u, uint32_t w);
  /// The place of `pair` in `found`, or the free place where it belongs.
  size_t PlaceOf(uint32_t pair) const;
  void GrowFound();

  const EdgeList& edges;
  std::vector<uint32_t> position;  ///< by node: its place on the walk, or kOffWalk
  std::vector<double> reach;
  std::vector<size_t> before;
  std::vector<uint32_t> ahead;  ///< Shortcut's edges from a place to places after it
  std::vector<uint32_t> shorter;
  /// Open addressing with linear probing, a power of two of places, at most half of them taken.
  std::vector<Found> found;
  size_t pairsFound = 0;
  std::vector<Detour> detours;  ///< of every pair found, pair after pair
};

}  // namespace antpath
