#include <QDate>
#include <cassert>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "files/jpeg.h"
#include "files/number_text.h"
#include "platform/clock.h"
#include "platform/cp1250.h"
#include "platform/file_io.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "render/canvas.h"
#include "search/antarium.h"

// The record of a run in the folder Reseni: the snapshot <stamp>.jpg, the report <stamp>.txt and
// one line of res.txt. Runs of several threads may finish at once; they share res.txt and must
// never share a snapshot or report name.

namespace {

namespace fs = std::filesystem;

constexpr const char* kSummaryHeader = "Delka_cesty Pocet_kroku Cykly Cas";

/// Serialises the choice of a free record name with the creation of the files that claim it,
/// and the creation of res.txt with its header.
std::mutex recordCreation;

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

/// The stamp, or else the first of stamp_2, stamp_3, ... that names neither snapshot nor report,
/// so that a run never replaces an earlier run's record.
std::string FreeRecordName(const fs::path& folder, const std::string& stamp) {
  std::string name = stamp;
  for (int suffix = 2; PathExists(folder / (name + ".jpg")) || PathExists(folder / (name + ".txt"));
       ++suffix)
    name = stamp + "_" + std::to_string(suffix);
  return name;
}

/// Creates res.txt with its header line, or makes sure that an existing one opens for appending.
void OpenSummary(const fs::path& summary) {
  if (PathExists(summary)) {
    AppendFileBytes(summary, "");
    return;
  }
  Lines header;
  header.Add(kSummaryHeader);
  WriteFileBytes(summary, header.Cp1250());
}

std::string Whole(int64_t value) {
  return std::to_string(value);
}

/// Node coordinates truncated toward zero.
std::string Truncated(float coordinate) {
  return Whole(static_cast<int64_t>(coordinate));
}

std::string Setting(float value) {
  return FormatGrouped(value, 4, 3);
}

int64_t Steps(const tAntarium& colony) {
  return static_cast<int64_t>(colony.bestPath.size()) - 1;
}

uint32_t TimeMs(const tAntarium& colony) {
  return ElapsedMs(colony.startTimeMs, colony.endTimeMs);
}

void AddModel(const tAntarium& colony, const std::string& stamp, Lines& lines) {
  const tYard& yard = *colony.yard;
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
  lines.Add("Vrcholy celkem: " + Whole(yard.nodeCount));
  lines.Add("Prekazky: " + Whole(yard.blockCount));
  lines.Add("Start: ");
  lines.Add("X: " + Truncated(start.x));
  lines.Add("Y: " + Truncated(start.y));
  lines.Add("Cil: ");
  lines.Add("X: " + Truncated(goal.x));
  lines.Add("Y: " + Truncated(goal.y));
  lines.Add("");
  lines.Add("");
}

void AddSettings(const tAntarium& colony, Lines& lines) {
  lines.Add("Pocet mravencu " + Whole(colony.antCount));
  lines.Add("Algoritmus " + Whole(colony.strategy));
  lines.Add("Koeficient odparovani feromonu: " + Setting(colony.evaporation));
  lines.Add("Alpha: " + Setting(colony.alpha));
  lines.Add("Beta: " + Setting(colony.beta));
  lines.Add("");
  lines.Add("");
  lines.Add("Podminky ukonceni hledani: ");
  if (colony.useMaxCycles == 1) lines.Add("Cykly: " + Whole(colony.maxCycles));
  if (colony.useMaxGoalHits == 1) lines.Add("Pocet dosazeni cile: " + Whole(colony.maxGoalHits));
  if (colony.useTimeLimit == 1) lines.Add("Casovy limit: " + Whole(colony.timeLimitMs) + "[ms]");
  lines.Add("");
  lines.Add("");
  lines.Add("Reseni: ");
}

void AddResult(const tAntarium& colony, Lines& lines) {
  const std::string time = "Cas: " + Whole(TimeMs(colony)) + " [ms]";
  const std::string cycles = "Probehlo: " + Whole(colony.cycle) + " cyklu";
  if (colony.found != 1) {
    lines.Add(" Cesta nebyla nalezena: ");
    lines.Add(cycles);
    lines.Add(time);
    return;
  }
  lines.Add("");
  lines.Add(" Cesta nalezena: ");
  lines.Add(time);
  lines.Add(cycles);
  lines.Add("Nejkratsi: " + Setting(colony.bestLength));
  lines.Add("Pocet kroku: " + Whole(Steps(colony)));
  lines.Add("");
  lines.Add("Cesta: ");
  for (std::size_t i = 0; i < colony.bestPath.size(); ++i) {
    const tNode& node = *colony.bestPath[i];
    lines.Add(Whole(static_cast<int64_t>(i)) + ": Souradnice:  [" + FormatGrouped(node.x, 2, 3) +
              ";" + FormatGrouped(node.y, 2, 3) + "], vrchol c.: " + Whole(node.index));
  }
}

std::string ReportText(const tAntarium& colony, const std::string& stamp) {
  Lines lines;
  AddModel(colony, stamp, lines);
  AddSettings(colony, lines);
  AddResult(colony, lines);
  return lines.Cp1250();
}

std::string SummaryLine(const tAntarium& colony) {
  Lines line;
  if (colony.found == 1)
    line.Add(Setting(colony.bestLength) + " " + Whole(Steps(colony)) + " " + Whole(colony.cycle) +
             " " + Whole(TimeMs(colony)));
  else
    line.Add("N");
  return line.Cp1250();
}

}  // namespace

void tAntarium::WriteReport() {
  assert(yard != nullptr && image != nullptr);
  const std::string stamp = RunStamp(MillisecondOfDay());
  const fs::path folder = ProgramFolder() / "Reseni";
  std::error_code ignored;  // a missing folder shows as the failure to save the snapshot
  fs::create_directory(folder, ignored);
  const std::string snapshot = EncodeJpeg(image->Picture());
  const fs::path summary = folder / "res.txt";

  std::string name;
  {
    const std::lock_guard<std::mutex> lock(recordCreation);
    name = FreeRecordName(folder, stamp);
    WriteFileBytes(folder / (name + ".jpg"), snapshot);
    OpenSummary(summary);
  }
  WriteFileBytes(folder / (name + ".txt"), ReportText(*this, stamp));
  AppendFileBytes(summary, SummaryLine(*this));
}
