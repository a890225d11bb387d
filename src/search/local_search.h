#pragma once

#include <cstdint>
#include <vector>

class tYard;

namespace antpath {

// Local searches on a walk over the graph: node indices, start first, goal last, each node at
// most once. They read only the walk, the graph's edges (yard.neighbours) and their lengths
// (yard.distance), and leave a walk of the same kind between the same two nodes.

/// The walk's length as an ant measures it: the float sum of its edges, first edge first.
float WalkLength(const tYard& yard, const std::vector<uint16_t>& walk);

/// Replaces the walk by the shortest one over its own nodes in walk order, skipping nodes
/// along graph edges; true when that is shorter.
bool ShortcutWalk(const tYard& yard, std::vector<uint16_t>& walk);

/// Swaps an inner node for the neighbour of both its predecessor and its successor, not on the
/// walk, that makes the shortest two-edge detour between them when that is shorter; pass after
/// pass until no swap shortens the walk. True when one did.
bool ReplaceNodes(const tYard& yard, std::vector<uint16_t>& walk);

/// The searches asked for, one after the other until neither shortens the walk; true when one
/// did.
bool ImproveWalk(const tYard& yard, std::vector<uint16_t>& walk, bool shortcut, bool replaceNodes);

}  // namespace antpath
