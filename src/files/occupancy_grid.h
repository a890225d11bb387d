#pragma once

#include <filesystem>

#include "search/cell_boxes.h"

namespace antpath {

/// An occupancy grid in the format of the map server: a YAML file with `image` (a PGM, PNG or
/// any picture Qt reads, relative to the YAML file's folder), `resolution` (metres a cell),
/// `origin` ([x, y, yaw]: metres of the lower-left pixel's corner; yaw must be 0), `negate`
/// (0 or 1), `occupied_thresh`, `free_thresh` (0 to 1, free below occupied) and optionally
/// `mode` (trinary, scale or raw; trinary by default). A pixel's value v is the mean of its
/// colour channels (alpha is ignored); its occupancy is (255 - v) / 255, v / 255 when negate
/// is 1, and v / 100 in raw mode (above 100 unknown). A cell is free only when its occupancy is
/// below free_thresh: occupied and unknown cells are both obstacles.
struct OccupancyGrid {
  CellGrid cells;  ///< row 0 is the picture's top row
  double metresPerCell = 1;
  double originX = 0, originY = 0;  ///< metres of the lower-left corner of the picture
};

/// The YAML file is read up to kOccupancyYamlLimit bytes, the picture up to kMapFileLimit
/// bytes and kMaxMapSide pixels a side. Refused with an AppError naming the file, and for
/// YAML the line and column: a file that is no YAML mapping, a key missing or of a wrong
/// value, a picture that cannot be read.
OccupancyGrid ReadOccupancyGrid(const std::filesystem::path& yamlFile);

constexpr size_t kOccupancyYamlLimit = 1 << 20;

}  // namespace antpath
