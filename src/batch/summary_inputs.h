#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "study/parts/study_parts.h"

namespace antpath {

/// What `antpath-batch summary` reads and how complete it is.

/// The CSVs or traces of a study's parts, each read whole. Raises AppError for a file that does
/// not exist, is no regular file or cannot be read (with the system's reason, e.g. no
/// permission), and, unless `allowRunning`, for the part file of a study that is still writing
/// it: the lock of its output is held (OutputLockHeld).
std::vector<PartText> ReadPartFiles(const std::vector<std::filesystem::path>& files,
                                    bool allowRunning);

/// Raises AppError naming what is missing of a study split by --part when parts or runs of it
/// are; with `allowMissing` adds a warning naming them to the study's warnings instead.
void CheckComplete(JoinedStudy& study, bool allowMissing);

/// The line under the table of a split study of which runs are missing: how many of how many
/// runs it holds. Empty for a complete study.
std::string CoverageLine(const JoinedStudy& study);

}  // namespace antpath
