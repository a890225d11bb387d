#include "files/run_report.h"

#include <QDate>
#include <QImage>
#include <cassert>
#include <filesystem>
#include <string>
#include <system_error>

#include "files/jpeg.h"
#include "platform/app_error.h"
#include "platform/clock.h"
#include "platform/cp1250.h"
#include "platform/file_io.h"
#include "platform/locale.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"
#include "search/colony.h"
#include "search/yard.h"

// Runs of several threads may finish at once; they share res.txt and must never share a snapshot
// or report name.

namespace antpath {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSummaryHeader = "Delka_cesty Pocet_kroku Cykly Cas";

/// Text lines in UTF-8, each ending in CR LF as in every file of ours.
class Lines {
 public:
  void Add(const std::string& line) {
    text += line;
    text += "\r\n";
  }
  std::string Cp1250() const { return Utf8ToCp1250(text); }

 private:
  std::string text;
};

/// Hour, minute and second of the day without leading zeros, for example 9-5-7.
std::string RunStamp(uint32_t millisecondOfDay) {
  const uint32_t second = millisecondOfDay / 1000;
  return std::to_string(second / 3600) + "-" + std::to_string(second / 60 % 60) + "-" +
         std::to_string(second % 60);
}

void RemoveName(const fs::path& name) {
  std::error_code ignored;
  fs::remove(name, ignored);
}

/// Gives the snapshot and the report their record name: the stamp, or else the first of stamp_2,
/// stamp_3, ... that names neither a snapshot nor a report, so that a run never replaces an
/// earlier run's record. Each name is claimed with the whole file, atomically also against other
/// processes, so two runs never share a record and no record file is ever seen half written; a
/// process killed between the two claims leaves a whole snapshot without its report.
void ClaimRecordName(const fs::path& folder, const std::string& stamp,
                     const TemporaryFile& snapshot, const TemporaryFile& report) {
  std::string name = stamp;
  for (int suffix = 2;; name = stamp + "_" + std::to_string(suffix++)) {
    const fs::path snapshotName = folder / (name + ".jpg"), reportName = folder / (name + ".txt");
    if (PathExists(snapshotName) || PathExists(reportName)) continue;
    if (!snapshot.LinkAs(snapshotName)) continue;
    bool claimed = false;
    try {
      claimed = report.LinkAs(reportName);
    } catch (const AppError&) {
      RemoveName(snapshotName);
      throw;
    }
    if (claimed) return;
    RemoveName(snapshotName);  // another run took the report's name meanwhile: move on together
  }
}

/// Creates res.txt with its header line when it is missing; it appears with its header or not at
/// all, also when other processes record at the same moment.
void CreateSummary(const fs::path& summary) {
  if (PathExists(summary)) return;
  Lines header;
  header.Add(kSummaryHeader);
  TemporaryFile(summary.parent_path(), header.Cp1250(), summary).LinkAs(summary);
}

/// Node coordinates truncated toward zero.
std::string Truncated(float coordinate) {
  return FormatWhole(static_cast<int64_t>(coordinate));
}

std::string Setting(float value) {
  return FormatGrouped(value, 4, 3);
}

void AddModel(const tYard& yard, const std::string& stamp, Lines& lines) {
  assert(yard.nodes.size() >= 2);
  const tNode& start = *yard.nodes[yard.nodes.size() - 2];
  const tNode& goal = *yard.nodes.back();
  lines.Add("Ulozeno: " + ShortDateText(Today()) + " ,cas: " + " " + stamp);
  lines.Add("");
  lines.Add("Nastaveni ");
  lines.Add("Model prostredi ");
  lines.Add("Rozmer x: " + FormatGeneral(yard.sizeX));
  lines.Add("Rozmer y: " + FormatGeneral(yard.sizeY));
  lines.Add("Model prostredi ");
  lines.Add("Vrcholy celkem: " + FormatWhole(yard.nodeCount));
  lines.Add("Prekazky: " + FormatWhole(yard.blockCount));
  lines.Add("Start: ");
  lines.Add("X: " + Truncated(start.x));
  lines.Add("Y: " + Truncated(start.y));
  lines.Add("Cil: ");
  lines.Add("X: " + Truncated(goal.x));
  lines.Add("Y: " + Truncated(goal.y));
  lines.Add("");
  lines.Add("");
}

void AddSettings(const ColonySettings& settings, float evaporation, Lines& lines) {
  lines.Add("Pocet mravencu " + FormatWhole(settings.antCount));
  lines.Add("Algoritmus " + FormatWhole(settings.strategy));
  lines.Add("Koeficient odparovani feromonu: " + Setting(evaporation));
  lines.Add("Alpha: " + Setting(settings.alpha));
  lines.Add("Beta: " + Setting(settings.beta));
  lines.Add("");
  lines.Add("");
  lines.Add("Podminky ukonceni hledani: ");
  if (settings.useMaxCycles) lines.Add("Cykly: " + FormatWhole(settings.maxCycles));
  if (settings.useMaxGoalHits)
    lines.Add("Pocet dosazeni cile: " + FormatWhole(settings.maxGoalHits));
  if (settings.useTimeLimit)
    lines.Add("Casovy limit: " + FormatWhole(settings.timeLimitMs) + "[ms]");
  lines.Add("");
  lines.Add("");
  lines.Add("Reseni: ");
}

void AddResult(const ColonyOutcome& outcome, Lines& lines) {
  const std::string time = "Cas: " + FormatWhole(outcome.TimeMs()) + " [ms]";
  const std::string cycles = "Probehlo: " + FormatWhole(outcome.cycle) + " cyklu";
  if (!outcome.found) {
    lines.Add(" Cesta nebyla nalezena: ");
    lines.Add(cycles);
    lines.Add(time);
    return;
  }
  lines.Add("");
  lines.Add(" Cesta nalezena: ");
  lines.Add(time);
  lines.Add(cycles);
  lines.Add("Nejkratsi: " + Setting(outcome.bestLength));
  lines.Add("Pocet kroku: " + FormatWhole(outcome.Steps()));
  lines.Add("");
  lines.Add("Cesta: ");
  for (std::size_t i = 0; i < outcome.bestPath.size(); ++i) {
    const tNode& node = *outcome.bestPath[i];
    lines.Add(FormatWhole(static_cast<int64_t>(i)) + ": Souradnice:  [" +
              FormatGrouped(node.x, 2, 3) + ";" + FormatGrouped(node.y, 2, 3) +
              "], vrchol c.: " + FormatWhole(node.index));
  }
}

std::string ReportText(const RunRecord& record, const std::string& stamp) {
  Lines lines;
  AddModel(record.yard, stamp, lines);
  AddSettings(record.settings, record.evaporation, lines);
  AddResult(record.outcome, lines);
  return lines.Cp1250();
}

std::string SummaryLine(const ColonyOutcome& outcome) {
  Lines line;
  if (outcome.found)
    line.Add(Setting(outcome.bestLength) + " " + FormatWhole(outcome.Steps()) + " " +
             FormatWhole(outcome.cycle) + " " + FormatWhole(outcome.TimeMs()));
  else
    line.Add("N");
  return line.Cp1250();
}

}  // namespace

void WriteRunRecord(const RunRecord& record) {
  const std::string stamp = RunStamp(MillisecondOfDay());
  const fs::path folder = ProgramFolder() / "Reseni";
  std::error_code ignored;  // a missing folder shows as the failure to save the snapshot
  fs::create_directory(folder, ignored);
  // Both files are complete before either takes its record name, and the summary line follows
  // only a complete record; a failure before leaves no part of the record behind.
  const TemporaryFile snapshot(folder, EncodeJpeg(record.snapshot), folder / (stamp + ".jpg"));
  const TemporaryFile report(folder, ReportText(record, stamp), folder / (stamp + ".txt"));
  ClaimRecordName(folder, stamp, snapshot, report);
  const fs::path summary = folder / "res.txt";
  CreateSummary(summary);
  AppendWhole(summary, SummaryLine(record.outcome));
}

}  // namespace antpath
