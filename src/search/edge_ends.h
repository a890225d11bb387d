#pragma once

#include <cstdint>
#include <vector>

#include "search/exact_visibility.h"
#include "search/sign_pairs.h"

namespace antpath {

class BoxGrid;

/// What the ends of an edge of the exact rule allow, by the signs of the edge's direction
/// (SignPair). A point's end mask holds in bits 0 to 8 the sign pairs its edges' lines may run
/// on in beyond it (not into every cone of the boxes it lies on: such an edge lies on no
/// shortest walk), in bits 9 to 17 those they may leave it in (into no cone: such an edge enters
/// a box's open interior at once). A point on no box allows every direction either way.
constexpr uint32_t kAnyDirection = 0x1ff;
constexpr int kLeaving = 9;
constexpr uint32_t kFreeEnd = kAnyDirection | kAnyDirection << kLeaving;

/// The end mask of a point among the boxes, which grid files.
uint32_t EndMask(Point at, const std::vector<Box>& boxes, const BoxGrid& grid);

/// Whether an end of that mask lets an edge leave it in the directions of sign pair `leaving`,
/// its line running on beyond the end the other way.
inline bool EndLets(uint32_t mask, int leaving) {
  return ((mask >> (8 - leaving)) & (mask >> (kLeaving + leaving)) & 1u) != 0;
}

/// Whether the edge between a and b, of end masks aMask and bMask, is allowed at both ends.
inline bool EndsAllow(Point a, uint32_t aMask, Point b, uint32_t bMask) {
  const int towardsB = SignPair(b.x - a.x, b.y - a.y);
  // Both ends are tested, without a branch between them.
  return (static_cast<unsigned>(EndLets(aMask, towardsB)) &
          static_cast<unsigned>(EndLets(bMask, 8 - towardsB))) != 0;
}

}  // namespace antpath
