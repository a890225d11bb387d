#pragma once

#include <cstddef>

namespace antpath {

/// The largest side of a grid map, in cells, of every map format read: 4096 x 4096 cells take
/// 16 MiB while they become boxes.
constexpr int kMaxMapSide = 4096;
/// The longest map or scenario file read: a full 4096 x 4096 map with CR LF line ends fits.
constexpr size_t kMapFileLimit = 32 << 20;

}  // namespace antpath

namespace antpath {

/// The longest scenario file read: the largest of the benchmarks take well under 1 MiB.
constexpr size_t kScenarioFileLimit = 4 << 20;
/// The longest scene file read: the scene of any map of at most kMaxMapSide a side fits, also
/// that of a checkerboard (8 388 608 boxes of lines up to 25 bytes, 210 MB).
constexpr size_t kSceneFileLimit = size_t{256} << 20;

}  // namespace antpath
