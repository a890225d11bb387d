#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "files/map_scene.h"

namespace antpath {

/// The scene file: ASCII text, one statement a line, fields between spaces or tabs, numbers with
/// a decimal point in any notation of ParseFloat. The first line is `antpath-scene 1`, the
/// second `area W H`; then, each at most once, `robot R`, `start X Y`, `goal X Y`,
/// `world M X Y` (a scene unit is M metres, the lower-left corner lies at (X, Y) metres), and
/// any number of `box X1 Y1 X2 Y2` lines, in any order. Empty lines and lines that start
/// with # are ignored. W, H, X and Y of start and goal are whole numbers, sizes from 1 to 65535,
/// points within the area; R is a real number of at least 0, M above 0; a box's corners are
/// finite and its first corner lies neither right of nor above its second.

/// The text of the scene file of a scene, with CR LF line ends; every float reads back equal.
std::string SceneFileText(const MapScene& scene);

/// Writes the scene file under a temporary name beside `file` and renames it onto `file`.
void WriteSceneFile(const std::filesystem::path& file, const MapScene& scene);

/// The scene of a scene file; refused with an AppError naming the file, the line and what is
/// wrong. A file over kSceneFileLimit bytes is refused unread.
MapScene ReadSceneFile(const std::filesystem::path& file);

/// The same reading of a scene file's text; `file` names it in the messages.
MapScene SceneOf(std::string_view text, const std::string& file);

/// The first line of every scene file, by which it is told from other formats.
constexpr std::string_view kSceneFileMark = "antpath-scene 1";

}  // namespace antpath
