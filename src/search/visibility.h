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

}  // namespace antpath
