#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/run/run_result.h"
#include "study/run/study_settings.h"

namespace antpath {

/// The CSV texts of a study: ASCII, fields separated by commas, numbers with a decimal point,
/// lines ending in CR LF. An empty field is a value that does not exist.

/// A header and one line per run, in the order of `results`: run, seed ("hodiny" for the clock-
/// seeded source), strategy, alpha, beta, ants, found (1 or 0), best length, steps, cycles, time
/// in ms, the optimum, the gap to it in percent, the cycle of the first arrival, the cycle of
/// the best walk. Best length, steps and gap are empty for a run that found nothing, optimum and
/// gap for an unreachable goal. Results of colonies add the column kolonie after the seed. Then
/// the settings of the study (StudySettings): otisk_modelu, start_x, start_y, cil_x, cil_y,
/// robot, viditelnost, odparovani, limit_cyklu, limit_dosazeni, limit_ms (a limit empty when
/// its criterion is off), for colonies klice_kolonie, and for a part of a split study (its
/// settings' PartOfStudy) cast, casti, seminko_studie, behu_studie. A study with a change schedule
/// ends every line with the columns of each change k = 1, 2, ... (ChangeColumns): zmenaK_cyklus,
/// zmenaK_pred, zmenaK_po, zmenaK_optimum, zmenaK_zotaveni (ChangeResult: its cycle, the best
/// before and after it, the changed scene's optimum, the recovery); all but the cycle empty for a
/// change the run did not reach, the recovery empty when not recovered.
std::string ResultsCsv(const std::vector<RunResult>& results, std::optional<double> optimum,
                       const StudySettings& settings);
/// The header line of ResultsCsv, with kolonie for a study of colonies and the part's columns for
/// a part of a split study, and the line of one run ending in `settings`, the fields of
/// StudySettings for its colony.
std::string ResultsHeader(bool colonies, bool part = false, size_t changes = 0);
/// The columns of `changes` changes, each with the comma before it.
std::string ChangeColumns(size_t changes);
std::string ResultsRow(const RunResult& result, std::optional<double> optimum,
                       std::string_view settings);

/// A header and one line per cycle of every run: run, seed, strategy, cycle, the best length
/// after that cycle (empty before the first arrival); kolonie after the seed for colonies.
std::string TraceCsv(const std::vector<RunResult>& results);
/// The header line of TraceCsv, with kolonie for a study of colonies, and the lines of one run.
std::string TraceHeader(bool colonies);
std::string TraceRows(const RunResult& result);

}  // namespace antpath
