#pragma once

#include <cstdint>
#include <vector>

#include "search/box_cells.h"
#include "search/exact_visibility.h"
#include "search/visibility.h"

namespace antpath {

/// Whether a grown box keeps two nodes from being joined by the rule, exactly as the full
/// build decides it: `lo` is the node of the lower number, from which the exact rule reads the
/// segment. Under kRectangle a slanted pair is kept apart by a box whose open interior meets its
/// open bounding rectangle, a pair on one vertical line by a box strictly across the line that
/// lies within the pair's heights (a horizontal pair likewise); nodes at one point are always
/// joined.
bool Blocks(Visibility rule, const Box& box, Point lo, Point hi);

/// The id of a box filed in `cells` that keeps the nodes from being joined, kNone when none
/// does; `boxes` holds the grown boxes by id.
uint32_t Blocker(Visibility rule, BoxCells& cells, const std::vector<Box>& boxes, Point lo,
                 Point hi);

}  // namespace antpath
