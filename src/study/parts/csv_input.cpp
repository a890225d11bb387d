/*
 * Reads the results and trace CSVs of a study back and checks them against the format the study
 * writes. Headers are compared with those built by the writing functions, and fields that follow
 * from others are worked out again and compared as text. ReadResultsCsv takes each row through
 * ResultOf, ChangesOf, CheckSettings and PartOf, in that order, while ReadTraceCsv joins
 * successive rows into one trace per run. Both begin with Lines, which refuses a text that is
 * empty or ends in an unfinished line.
 */
#include "study/parts/csv_input.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/app_error.h"
#include "study/outputs/csv_output.h"
#include "study/outputs/csv_row.h"
#include "study/run/colony_option.h"
#include "study/run/figures.h"
#include "study/run/study_options.h"
#include "study/run/study_settings.h"
#include "study/statistics/statistics.h"

namespace antpath {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Stands in the seed column instead of a number; Seed returns no value for it.
constexpr std::string_view kClockSeeded = "hodiny";
constexpr uint8_t kFirstStrategy = 1, kLastStrategy = 5;

// Every comma separates, as there is no quoting: "a,,b" gives "a", "" and "b", and an empty line
// gives one empty field.
std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> fields;
  for (size_t from = 0;;) {
    const size_t comma = line.find(',', from);
    fields.emplace_back(line.substr(from, comma - from));
    if (comma == std::string_view::npos) return fields;
    from = comma + 1;
  }
}

/// The lines of the text without their CR LF; a last line without one is refused.
std::vector<std::string_view> Lines(std::string_view text, const std::string& file) {
  std::vector<std::string_view> lines;
  // The views point into the caller's text, which must outlive them. An empty line in the middle
  // is kept as an empty view, so the index of a line plus 1 is its number in the file.
  while (!text.empty()) {
    const size_t end = text.find(kLineEnd);
    if (end == std::string_view::npos)
      throw AppError("Soubor " + file + " končí neúplným řádkem " +
                     std::to_string(lines.size() + 1));
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + kLineEnd.size());
  }
  if (lines.empty()) throw AppError("Soubor " + file + " je prázdný");
  return lines;
}

/// The number of changes whose columns (ChangeColumns) end `header` after one of `headers`, the
/// header without them; none when it is no such header.
std::optional<size_t> ChangeCount(std::string_view header,
                                  const std::vector<std::string>& headers) {
  for (const std::string& base : headers) {
    const std::string_view start = std::string_view(base).substr(0, base.size() - kLineEnd.size());
    // One header may be the beginning of another, so a match here is not enough; if the rest is
    // not made of change columns, the next header is tried.
    if (header.substr(0, start.size()) != start) continue;
    const std::string_view rest = header.substr(start.size());
    size_t changes = 0;
    for (size_t at = rest.find("_cyklus"); at != std::string_view::npos;
         at = rest.find("_cyklus", at + 1))
      ++changes;
    // The count of "_cyklus" is only a guess at the number of changes. It holds when the columns
    // written for that many changes equal the rest exactly, which also checks their names and
    // order.
    if (rest == ChangeColumns(changes)) return changes;
  }
  return std::nullopt;
}

/// The column names of a header that is one of `headers`; refuses any other.
std::vector<std::string> Columns(std::string_view header, const std::vector<std::string>& headers,
                                 const std::string& file, const char* what,
                                 bool withChanges = false) {
  // The known headers end with CR LF, which Lines has cut off, so it is put back for the
  // comparison.
  const std::string line = std::string(header) + std::string(kLineEnd);
  const bool known = withChanges ? ChangeCount(header, headers).has_value()
                                 : std::find(headers.begin(), headers.end(), line) != headers.end();
  if (!known)
    throw AppError("Soubor " + file + " nemá záhlaví " + what +
                   ", jaké píše tato verze antpath-batch: " + std::string(header));
  return Split(header);
}

std::optional<uint64_t> Seed(const CsvRow& row) {
  if (row.Text("seminko") == kClockSeeded) return std::nullopt;
  return row.WholeIn<uint64_t>("seminko");
}

bool Found(const CsvRow& row) {
  const std::string& text = row.Text("nalezeno");
  if (text != "0" && text != "1") row.Fail("nalezeno", "0 ani 1");
  return text == "1";
}

uint8_t Strategy(const CsvRow& row) {
  return row.WholeIn<uint8_t>("strategie", kFirstStrategy, kLastStrategy);
}

/// The fields that exist only for a run that found a path, and the gap, which follows from the
/// length and the optimum.
void ReadFoundOnly(const CsvRow& row, RunResult& r, std::optional<double> optimum) {
  if (!r.found) {
    // A value in one of these columns would contradict the field that says no path was found.
    for (const char* column : {"delka", "kroky", "odchylka_pct"})
      row.RequireEmpty(column, "u běhu, který cestu nenašel,");
    return;
  }
  if (row.Text("delka").empty()) row.FailLine("nalezená cesta nemá délku");
  r.bestLength = row.Length("delka");
  r.steps = row.WholeIn<int64_t>("kroky", 0);
  if (!optimum) {
    row.RequireEmpty("odchylka_pct", "bez optima");
    return;
  }
  // The gap is not stored but computed again to three decimals, so a row whose length, optimum and
  // gap disagree is refused.
  const std::string gap = FixedText(GapPercent(r.bestLength, *optimum), 3);
  row.RequireText("odchylka_pct", gap, "odchylku délky od optima " + gap);
}

/// The results of the row's `count` changes.
std::vector<ChangeResult> ChangesOf(const CsvRow& row, size_t count) {
  std::vector<ChangeResult> changes(count);
  for (size_t k = 0; k < count; ++k) {
    // Columns count from 1: k = 0 reads "zmena1_cyklus", "zmena1_pred" and so on.
    const std::string change = "zmena" + std::to_string(k + 1) + "_";
    ChangeResult& c = changes[k];
    c.cycle = row.WholeIn<uint16_t>(change + "cyklus", 1);
    c.before = row.OptionalLength(change + "pred");
    c.after = row.OptionalLength(change + "po");
    c.optimum = row.OptionalDoubleLength(change + "optimum");
    c.recovery = row.OptionalWhole<uint16_t>(change + "zotaveni");
    // A change counts as made once any of its results is filled in. The cycle says nothing about
    // that, as it is required in each row.
    c.made = c.before || c.after || c.optimum || c.recovery;
  }
  return changes;
}

RunResult ResultOf(const CsvRow& row, std::optional<double> optimum) {
  RunResult r;
  r.run = row.WholeIn<uint32_t>("beh", 1);
  r.colony = row.Text("kolonie");
  r.seed = Seed(row);
  r.strategy = Strategy(row);
  r.alpha = row.Positive("alfa");
  r.beta = row.Positive("beta");
  r.ants = row.WholeIn<uint16_t>("mravenci", 1);
  r.found = Found(row);
  r.cycles = row.WholeIn<uint16_t>("cykly");
  r.timeMs = row.WholeIn<uint32_t>("cas_ms");
  r.firstArrivalCycle = row.OptionalWhole<uint16_t>("prvni_dosazeni");
  r.bestCycle = row.OptionalWhole<uint16_t>("cyklus_nejlepsi");
  // Marks a run without a path. It is set before ReadFoundOnly, which replaces it for a run that
  // found one.
  r.steps = -1;
  ReadFoundOnly(row, r, optimum);
  return r;
}

bool IsFingerprint(const std::string& text) {
  return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

/// A colony's name and keys as ParseColony reads them back and ColonyKeysField writes them.
void CheckColony(const CsvRow& row) {
  std::string keys = row.Text("klice_kolonie");
  // The field separates keys with spaces, since a comma would end the CSV field; ParseColony gets
  // them with commas.
  std::replace(keys.begin(), keys.end(), ' ', ',');
  StudyColony colony;
  try {
    colony = ParseColony(row.Text("kolonie") + ":" + keys);
  } catch (const AppError& error) {
    row.FailLine("kolonie '" + row.Text("kolonie") + "' s klíči '" + row.Text("klice_kolonie") +
                 "' není kolonie, jakou píše studie: " + error.what());
  }
  // Name and keys went to ParseColony as one string, so the name it returns is compared with the
  // field, in case the string was divided elsewhere.
  if (colony.name != row.Text("kolonie")) row.Fail("kolonie", "jméno kolonie");
  // Parsed keys are written out again and must give the same text, so keys that can be parsed but
  // are spelled differently from the study's own are refused.
  row.RequireText("klice_kolonie", ColonyKeysField(colony.variant),
                  "klíče kolonie, jak je píše studie");
}

/// The settings' fields as StudySettings writes them.
void CheckSettings(const CsvRow& row, bool colonies) {
  if (!IsFingerprint(row.Text("otisk_modelu")))
    row.Fail("otisk_modelu", "otisk modelu (16 šestnáctkových číslic)");
  // The values are dropped: these reads serve only as checks, like the others in this function.
  for (const char* column : {"start_x", "start_y", "cil_x", "cil_y"}) row.WholeIn<uint16_t>(column);
  row.Positive("robot");
  if (row.Text("viditelnost") != "rectangle" && row.Text("viditelnost") != "exact")
    row.Fail("viditelnost", "rectangle ani exact");
  row.Positive("odparovani", 1);
  row.OptionalWhole<uint16_t>("limit_cyklu");
  row.OptionalWhole<uint16_t>("limit_dosazeni");
  row.OptionalWhole<uint32_t>("limit_ms");
  if (colonies) CheckColony(row);
}

/// The part of a split study that the row names, none without the part's columns; a seed outside
/// the part is refused.
std::optional<PartOfStudy> PartOf(const CsvRow& row, std::optional<uint64_t> seed) {
  // Each bound below rests on a field read before it: there are no more parts than runs, and the
  // index stays under the number of parts.
  if (!row.Has("cast")) return std::nullopt;
  PartOfStudy part;
  part.runs = row.WholeIn<uint32_t>("behu_studie", 1, kMaxRuns);
  part.count = row.WholeIn<uint32_t>("casti", 1, part.runs);
  part.index = row.WholeIn<uint32_t>("cast", 0, part.count - 1);
  // The upper limit leaves room for the seeds of all runs: with 10 runs the first may be at most
  // the maximum less 9, so the last seed does not overflow.
  part.firstSeed = row.WholeIn<uint64_t>("seminko_studie", 0,
                                         std::numeric_limits<uint64_t>::max() - (part.runs - 1));
  const uint64_t first = part.FirstSeedOfPart(), last = first + part.Runs() - 1;
  // A run seeded from the clock has no number to compare, so it cannot belong to a part. With a
  // first seed of 105 and 5 runs in the part, 105 to 109 are accepted.
  if (!seed || *seed < first || *seed > last)
    row.Fail("seminko", "semínko části " + std::to_string(part.index) + " z " +
                            std::to_string(part.count) + " (" + std::to_string(first) + " až " +
                            std::to_string(last) + ")");
  return part;
}

}  // namespace

ReadResults ReadResultsCsv(std::string_view text, const std::string& file) {
  const std::vector<std::string_view> lines = Lines(text, file);
  ReadResults read;
  const std::vector<std::string> headers = {ResultsHeader(false, false), ResultsHeader(true, false),
                                            ResultsHeader(false, true), ResultsHeader(true, true)};
  read.columns = Columns(lines.front(), headers, file, "CSV studie s jejím nastavením", true);
  const bool colonies =
      std::find(read.columns.begin(), read.columns.end(), "kolonie") != read.columns.end();
  // There is a value here, because Columns has refused a header for which ChangeCount gives none.
  const size_t changes = *ChangeCount(lines.front(), headers);
  for (size_t i = 1; i < lines.size(); ++i) {
    CsvRow row(read.columns, Split(lines[i]), file, i + 1);
    // Read ahead of the result, whose gap is checked against it.
    const std::optional<double> optimum = row.OptionalDoubleLength("optimum");
    RunResult result = ResultOf(row, optimum);
    result.changes = ChangesOf(row, changes);
    CheckSettings(row, colonies);
    // Worked out while `result` still holds the seed; the next statement moves it away.
    const std::optional<PartOfStudy> part = PartOf(row, result.seed);
    read.runs.push_back({std::move(result), optimum, part, row.TakeFields(), i + 1});
  }
  return read;
}

std::vector<ReadTrace> ReadTraceCsv(std::string_view text, const std::string& file) {
  const std::vector<std::string_view> lines = Lines(text, file);
  const std::vector<std::string> columns =
      Columns(lines.front(), {TraceHeader(false), TraceHeader(true)}, file, "stopy studie");
  std::vector<ReadTrace> traces;
  for (size_t i = 1; i < lines.size(); ++i) {
    const CsvRow row(columns, Split(lines[i]), file, i + 1);
    // Checked but not compared between rows; a trace is held together by its cycle, seed, strategy
    // and colony.
    row.WholeIn<uint32_t>("beh", 1);
    const auto cycle = row.WholeIn<uint16_t>("cyklus", 1);
    const std::optional<uint64_t> seed = Seed(row);
    const uint8_t strategy = Strategy(row);
    // Cycle 1 always opens a new trace, even if seed, strategy and colony are those of the row
    // before. Any other row must continue the last one: after cycles 1 and 2 the trace holds 2
    // lengths, so only cycle 3 fits. A file that starts with another cycle is refused, as there is
    // no trace to continue.
    if (cycle == 1)
      traces.push_back({row.Text("kolonie"), strategy, seed, {}, i + 1});
    else if (traces.empty() || cycle != traces.back().bestAfterCycle.size() + 1 ||
             seed != traces.back().seed || strategy != traces.back().strategy ||
             row.Text("kolonie") != traces.back().colony)
      row.FailLine("cyklus " + std::to_string(cycle) + " nenavazuje na předchozí řádek");
    traces.back().bestAfterCycle.push_back(row.OptionalLength("delka"));
  }
  return traces;
}

std::string_view WholeLines(std::string_view text) {
  // Cuts behind the last CR LF, so "a\r\nb" keeps "a\r\n" and a text without a line end becomes
  // empty. What is left has no unfinished last line, which Lines would refuse.
  const size_t end = text.rfind(kLineEnd);
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 2);
}

}  // namespace antpath
