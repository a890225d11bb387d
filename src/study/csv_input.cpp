/*
 * Reads a study's results and its trace back from their CSV texts and refuses what is incomplete
 * or irregular. Both readers cut the text with Lines, check the header with Columns and wrap each
 * further line in a Row, which looks fields up by column name and reports faults with file and
 * line. ReadTraceCsv then gathers consecutive rows into runs. WholeLines drops an unfinished last
 * line, which Lines would refuse.
 */
#include "study/csv_input.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/app_error.h"
#include "study/csv_output.h"

namespace antpath {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The same word that the CSV writer puts in place of a missing seed; the two must change together.
constexpr std::string_view kClockSeeded = "hodiny";

// Knows no quoting: every comma parts two fields, so "1,,2" gives three, the middle one empty, and
// an empty line gives one empty field.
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
  while (!text.empty()) {
    const size_t end = text.find(kLineEnd);
    if (end == std::string_view::npos)
      throw AppError("Soubor " + file + " končí neúplným řádkem " +
                     std::to_string(lines.size() + 1));
    // The views point into the caller's text, which must outlive them.
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + kLineEnd.size());
  }
  if (lines.empty()) throw AppError("Soubor " + file + " je prázdný");
  return lines;
}

/// Reads the fields of one line by the names of its columns.
class Row {
 public:
  // Keeps references to columns and file, so both must outlive the row.
  Row(const std::vector<std::string>& columns, std::vector<std::string> fields,
      const std::string& file, size_t line)
      : columns(columns), fields(std::move(fields)), file(file), line(line) {
    // The parameter fields has been moved from by now, hence this->. The equal sizes checked here
    // are what lets Text use a column's position as an index into the fields.
    if (this->fields.size() != columns.size())
      Fail("počet polí je " + std::to_string(this->fields.size()) + ", záhlaví jich má " +
           std::to_string(columns.size()));
  }

  // A column the header lacks reads as empty, which is how kolonie yields an empty colony name in
  // a study without colonies.
  const std::string& Text(std::string_view column) const {
    const auto at = std::find(columns.begin(), columns.end(), column);
    return at == columns.end() ? kNone : fields[static_cast<size_t>(at - columns.begin())];
  }

  // The whole field must be a number that fits the type: "256" is refused for a uint8_t, not
  // wrapped to 0.
  template <typename Number>
  Number Value(std::string_view column) const {
    const std::string& text = Text(column);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
      Fail("sloupec " + std::string(column) + " nemá číslo, ale '" + text + "'");
    return value;
  }

  template <typename Number>
  std::optional<Number> Optional(std::string_view column) const {
    if (Text(column).empty()) return std::nullopt;
    return Value<Number>(column);
  }

  std::optional<uint64_t> Seed() const {
    if (Text("seminko") == kClockSeeded) return std::nullopt;
    return Value<uint64_t>("seminko");
  }

  bool Found() const {
    const std::string& text = Text("nalezeno");
    if (text != "0" && text != "1") Fail("sloupec nalezeno nemá 0 ani 1, ale '" + text + "'");
    return text == "1";
  }

  // Leaves the row without fields, so every other value must be read before it.
  std::vector<std::string> TakeFields() { return std::move(fields); }

  [[noreturn]] void Fail(const std::string& what) const {
    throw AppError("Soubor " + file + ", řádek " + std::to_string(line) + ": " + what);
  }

 private:
  static inline const std::string kNone;
  const std::vector<std::string>& columns;
  std::vector<std::string> fields;
  const std::string& file;
  size_t line;
};

/// The column names of a header that is one of the two given; refuses any other.
std::vector<std::string> Columns(std::string_view header, const std::string& plain,
                                 const std::string& colonies, const std::string& file,
                                 const char* what) {
  // Lines took the CR LF off, while the expected headers end with it. Comparing whole lines also
  // fixes the order of the columns.
  const std::string line = std::string(header) + std::string(kLineEnd);
  if (line != plain && line != colonies)
    throw AppError("Soubor " + file + " nemá záhlaví " + what +
                   ", jaké píše tato verze antpath-batch: " + std::string(header));
  return Split(header);
}

RunResult ResultOf(const Row& row) {
  RunResult r;
  r.run = row.Value<uint32_t>("beh");
  r.colony = row.Text("kolonie");
  r.seed = row.Seed();
  r.strategy = row.Value<uint8_t>("strategie");
  r.alpha = row.Value<float>("alfa");
  r.beta = row.Value<float>("beta");
  r.ants = row.Value<uint16_t>("mravenci");
  r.found = row.Found();
  r.bestLength = row.Optional<float>("delka").value_or(0);
  r.steps = row.Optional<int64_t>("kroky").value_or(-1);
  r.cycles = row.Value<uint16_t>("cykly");
  r.timeMs = row.Value<uint32_t>("cas_ms");
  r.firstArrivalCycle = row.Optional<uint16_t>("prvni_dosazeni");
  r.bestCycle = row.Optional<uint16_t>("cyklus_nejlepsi");
  // Without this check the value_or(0) above would pass a missing length off as a found path of
  // length 0.
  if (r.found && row.Text("delka").empty()) row.Fail("nalezená cesta nemá délku");
  return r;
}

}  // namespace

ReadResults ReadResultsCsv(std::string_view text, const std::string& file) {
  const std::vector<std::string_view> lines = Lines(text, file);
  ReadResults read;
  read.columns = Columns(lines.front(), ResultsHeader(false), ResultsHeader(true), file,
                         "CSV studie s jejím nastavením");
  for (size_t i = 1; i < lines.size(); ++i) {
    Row row(read.columns, Split(lines[i]), file, i + 1);
    RunResult result = ResultOf(row);
    const std::optional<double> optimum = row.Optional<double>("optimum");
    read.runs.push_back({std::move(result), optimum, row.TakeFields(), i + 1});
  }
  return read;
}

std::vector<ReadTrace> ReadTraceCsv(std::string_view text, const std::string& file) {
  const std::vector<std::string_view> lines = Lines(text, file);
  const std::vector<std::string> columns =
      Columns(lines.front(), TraceHeader(false), TraceHeader(true), file, "stopy studie");
  std::vector<ReadTrace> traces;
  for (size_t i = 1; i < lines.size(); ++i) {
    const Row row(columns, Split(lines[i]), file, i + 1);
    const auto cycle = row.Value<uint32_t>("cyklus");
    // Cycle 1 opens a new run, even with the same colony, strategy and seed as the one before. Any
    // other row must continue the last run: with two cycles stored only cycle 3 fits. The test for
    // empty traces comes first because back() needs an element.
    if (cycle == 1)
      traces.push_back(
          {row.Text("kolonie"), row.Value<uint8_t>("strategie"), row.Seed(), {}, i + 1});
    else if (traces.empty() || cycle != traces.back().bestAfterCycle.size() + 1 ||
             row.Seed() != traces.back().seed ||
             row.Value<uint8_t>("strategie") != traces.back().strategy ||
             row.Text("kolonie") != traces.back().colony)
      row.Fail("cyklus " + std::to_string(cycle) + " nenavazuje na předchozí řádek");
    // An empty length is stored as none, not skipped, so that element i stays the value of cycle i
    // + 1.
    traces.back().bestAfterCycle.push_back(row.Optional<float>("delka"));
  }
  return traces;
}

std::string_view WholeLines(std::string_view text) {
  const size_t end = text.rfind(kLineEnd);
  // The 2 is the length of CR LF, which stays in the result: "a", CR LF, "b" gives "a" with its CR
  // LF. A text cut between CR and LF loses that line too.
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 2);
}

}  // namespace antpath
