#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "search/scene_change.h"

namespace antpath {

/// The change schedule file: ASCII text, one statement a line, fields between spaces or tabs,
/// reals with a decimal point in any notation of ParseFloat. The first line is
/// `antpath-changes 1`; every other line is one change, its cycle first:
///   C add X1 Y1 X2 Y2       a new box after the others
///   C move I X1 Y1 X2 Y2    box I (1 the first) gets these corners
///   C remove I              box I goes, the boxes after it move one place forward
///   C start X Y / C goal X Y
///   C alpha V / beta V / rho V / ants N / q0 V
/// C is a whole number from 1 to 65535, not below the cycle of the line before: the change is
/// made once C cycles are over. X and Y are whole numbers 0 to 65535; a box's corners are finite
/// and its first corner lies neither right of nor above its second; alpha and beta are at least
/// 0, rho is above 0 and at most 1, q0 from 0 to 1, N from 1 to 65535. Empty lines and lines
/// that start with # are ignored. Whether a box exists and where the start and the goal may go
/// depends on the scene, which the file does not know.

/// The most bytes a change schedule file may have.
constexpr size_t kChangeFileLimit = size_t{16} << 20;

/// The first line of every change schedule file.
constexpr std::string_view kChangeFileMark = "antpath-changes 1";

/// The text of the file of a schedule, with CR LF line ends; every float reads back equal.
std::string ChangeScheduleText(const ChangeSchedule& schedule);

/// Writes the file under a temporary name beside `file` and renames it onto `file`.
void WriteChangeSchedule(const std::filesystem::path& file, const ChangeSchedule& schedule);

/// The schedule of a file; refused with an AppError naming the file, the line and its text.
ChangeSchedule ReadChangeSchedule(const std::filesystem::path& file);

/// The same reading of a file's text; `file` names it in the messages.
ChangeSchedule ChangeScheduleOf(std::string_view text, const std::string& file);

}  // namespace antpath
