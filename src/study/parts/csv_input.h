#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/run/part_of_study.h"
#include "study/run/run_result.h"

namespace antpath {

/// A study's CSV and trace read back, as ResultsCsv and TraceCsv write them: lines ending in
/// CR LF, the header first, every field in the one text a study writes for its value (CsvRow).
/// Every fault raises AppError naming `file` and, for a row, its line (the header is line 1)
/// and for a field its column and text.

/// One row of a study's CSV read back.
struct ReadRun {
  RunResult result;  ///< every column of the run; no trace
  std::optional<double> optimum;
  std::optional<PartOfStudy> part;  ///< of a split study, from the part's columns
  std::vector<std::string> fields;  ///< every field as written, in the header's order
  size_t line = 0;
};

/// A study's CSV read back: its header's column names and its rows.
struct ReadResults {
  std::vector<std::string> columns;
  std::vector<ReadRun> runs;
};

/// Refuses a header other than ResultsHeader's (with or without colonies and a part's columns),
/// a row of another number of fields, and a field that a study does not write so: a length that
/// is not finite or below 0, a field of a found path in a run that found none, a gap that does
/// not follow from the length and the optimum, a setting or a colony's keys in another text
/// than a study's, and a seed outside the part of the study its row names. The columns of a
/// study's changes (ChangeColumns) may end the header; their fields go to RunResult::changes.
ReadResults ReadResultsCsv(std::string_view text, const std::string& file);

/// One run's lines of a trace read back.
struct ReadTrace {
  std::string colony;  ///< empty in a study without colonies
  uint8_t strategy = 0;
  std::optional<uint64_t> seed;  ///< none: the clock-seeded source
  std::vector<std::optional<float>> bestAfterCycle;
  size_t line = 0;  ///< of the run's first cycle
};

/// The runs of a trace in its order. Refuses a header other than TraceHeader's, a row that does
/// not read (a length as in ReadResultsCsv), and cycles of a run that do not count 1, 2, 3, ...
std::vector<ReadTrace> ReadTraceCsv(std::string_view text, const std::string& file);

/// The lines of `text` up to the last CR LF: what a study that was killed has written whole.
std::string_view WholeLines(std::string_view text);

}  // namespace antpath
