#include "study/outputs/csv_output.h"

#include <vector>

#include "platform/number_text.h"
#include "study/run/figures.h"
#include "study/statistics/statistics.h"

namespace antpath {

namespace {

constexpr const char* kResultsHeader =
    "beh,seminko,strategie,alfa,beta,mravenci,nalezeno,delka,kroky,cykly,cas_ms,optimum,"
    "odchylka_pct,prvni_dosazeni,cyklus_nejlepsi,otisk_modelu,start_x,start_y,cil_x,cil_y,robot,"
    "viditelnost,odparovani,limit_cyklu,limit_dosazeni,limit_ms";
/// The last column of a study of colonies, after the settings every study has.
constexpr const char* kColonyKeysColumn = ",klice_kolonie";
/// The columns of a part of a split study (PartOfStudy), after all the others.
constexpr const char* kPartColumns = ",cast,casti,seminko_studie,behu_studie";
constexpr const char* kTraceHeader = "beh,seminko,strategie,cyklus,delka";
constexpr const char* kClockSeeded = "hodiny";
constexpr const char* kColonyColumn = "kolonie";
/// The colony's column follows the run and the seed.
constexpr size_t kColonyPlace = 2;

/// One line of fields; the colony's name, when there is one, stands in the colony's column, and
/// `tail`, fields joined by commas, ends the line when given.
void AddLine(std::string& text, std::vector<std::string> fields, const std::string& colony = "",
             std::string_view tail = {}) {
  if (!colony.empty()) fields.insert(fields.begin() + kColonyPlace, colony);
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) text += ',';
    text += field;
    first = false;
  }
  if (!tail.empty()) (text += ',') += tail;
  text += "\r\n";
}

/// The header, with the colony's column where the lines have it.
std::string Header(std::string line, bool colonies) {
  size_t place = 0;
  for (size_t column = 0; colonies && column < kColonyPlace; ++column)
    place = line.find(',', place) + 1;
  if (colonies) line.insert(place, std::string(kColonyColumn) + ",");
  std::string text;
  AddLine(text, {line});
  return text;
}

/// Whether the results come from a study of colonies, whose lines carry the colony's name.
bool OfColonies(const std::vector<RunResult>& results) {
  return !results.empty() && !results.front().colony.empty();
}

template <typename Value, typename Format>
std::string OrEmpty(const std::optional<Value>& value, Format format) {
  return value ? format(*value) : std::string();
}

std::string SeedText(const RunResult& result) {
  return result.seed ? std::to_string(*result.seed) : kClockSeeded;
}

std::string Cycle(uint16_t cycle) {
  return FormatWhole(cycle);
}

std::string LengthText(float length) {
  return ShortestText(length);
}

/// The fields of the run's changes, each with the comma before it.
std::string ChangeFields(const std::vector<ChangeResult>& changes) {
  std::string fields;
  for (const ChangeResult& c : changes) {
    fields += "," + Cycle(c.cycle);
    for (const std::string& field :
         {OrEmpty(c.before, LengthText), OrEmpty(c.after, LengthText),
          OrEmpty(c.optimum, [](double o) { return ShortestText(o); }), OrEmpty(c.recovery, Cycle)})
      fields += "," + field;
  }
  return fields;
}

}  // namespace

std::string ResultsHeader(bool colonies, bool part, size_t changes) {
  return Header(std::string(kResultsHeader) + (colonies ? kColonyKeysColumn : "") +
                    (part ? kPartColumns : "") + ChangeColumns(changes),
                colonies);
}

std::string ChangeColumns(size_t changes) {
  std::string columns;
  for (size_t k = 1; k <= changes; ++k) {
    const std::string change = ",zmena" + FormatWhole(static_cast<int64_t>(k)) + "_";
    for (const char* column : {"cyklus", "pred", "po", "optimum", "zotaveni"})
      columns += change + column;
  }
  return columns;
}

std::string ResultsRow(const RunResult& r, std::optional<double> optimum,
                       std::string_view settings) {
  const auto gapOf = [&optimum](float length) {
    return FixedText(GapPercent(length, *optimum), 3);
  };
  const std::string foundOnly = r.found ? ShortestText(r.bestLength) : "";
  std::string text;
  AddLine(text,
          {FormatWhole(r.run), SeedText(r), FormatWhole(r.strategy), ShortestText(r.alpha),
           ShortestText(r.beta), FormatWhole(r.ants), r.found ? "1" : "0", foundOnly,
           r.found ? FormatWhole(r.steps) : "", FormatWhole(r.cycles), FormatWhole(r.timeMs),
           OrEmpty(optimum, [](double o) { return ShortestText(o); }),
           r.found && optimum ? gapOf(r.bestLength) : "", OrEmpty(r.firstArrivalCycle, Cycle),
           OrEmpty(r.bestCycle, Cycle)},
          r.colony, settings);
  if (!r.changes.empty()) text.insert(text.size() - 2, ChangeFields(r.changes));
  return text;
}

std::string ResultsCsv(const std::vector<RunResult>& results, std::optional<double> optimum,
                       const StudySettings& settings) {
  std::string text = ResultsHeader(OfColonies(results), settings.Part().has_value());
  for (const RunResult& r : results) text += ResultsRow(r, optimum, settings.Fields(r.colony));
  return text;
}

std::string TraceHeader(bool colonies) {
  return Header(kTraceHeader, colonies);
}

std::string TraceRows(const RunResult& r) {
  std::string text;
  for (size_t i = 0; i < r.bestAfterCycle.size(); ++i)
    AddLine(text,
            {FormatWhole(r.run), SeedText(r), FormatWhole(r.strategy), FormatWhole(int64_t(i + 1)),
             OrEmpty(r.bestAfterCycle[i], [](float b) { return ShortestText(b); })},
            r.colony);
  return text;
}

std::string TraceCsv(const std::vector<RunResult>& results) {
  std::string text = TraceHeader(OfColonies(results));
  for (const RunResult& r : results) text += TraceRows(r);
  return text;
}

}  // namespace antpath
