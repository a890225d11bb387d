#pragma once

namespace antpath {

/// When a grown box keeps two nodes from being joined.
enum class Visibility {
  /// The pair's bounding rectangle reaches into the box's open interior (a pair on one vertical
  /// or horizontal line: its segment runs across the box); a corner on another box's top edge
  /// is no node when it is an upper corner. The system's own rule.
  kRectangle,
  /// The open segment between the two passes through the box's open interior; touching a corner
  /// or running along an edge does not block. A corner is a node unless it lies in another
  /// box's open interior. See search/exact_visibility.h.
  kExact,
};

/// Which of the pairs that see each other by the rule the graph joins.
enum class GraphEdges {
  kAll,  ///< every such pair: the system's graph
  /// Under kExact only: the pairs that can lie on a shortest walk, those whose line is tangent
  /// at both corners to the grown boxes they lie on (search/tangents.h), and every pair of the
  /// start or the goal. Its shortest start-goal walk is as long as the whole graph's. Under
  /// kRectangle a shortest walk can turn at a corner whose box lies on the outer side of the
  /// turn, where a bounding rectangle blocked the straight way: no such reduction is exact there.
  kTangent,
};

}  // namespace antpath
