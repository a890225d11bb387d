#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "search/cell_boxes.h"

namespace antpath {

/// A grid map of the Moving AI benchmarks (.map): the lines `type octile`, `height H`,
/// `width W` (these two in either order), `map`, then H rows of W characters, row 0 at the top.
/// `.`, `G` and `S` (swamp) are free; `@`, `O`, `T` and `W` (water, which a ground robot does not
/// cross) are blocked. LF or CR LF line ends; empty lines after the rows are ignored. Refused
/// with an AppError naming the file, the line and, for a wrong character, the column: any other
/// header, a side that is no whole number from 1 to kMaxMapSide, a row of the wrong length or
/// with another character, too few or too many rows, a file over kMapFileLimit bytes.
CellGrid ReadMovingAiMap(const std::filesystem::path& file);

/// The same reading of a map file's text; `file` names it in the messages.
CellGrid MovingAiMapOf(std::string_view text, const std::string& file);

}  // namespace antpath
