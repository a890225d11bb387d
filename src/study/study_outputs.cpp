/*
 * Checks where a study's outputs would go, writes the CSV and trace rows while runs finish, and
 * saves the pictures at the end. The constructor looks at the paths of all outputs before it
 * creates the first file, then opens the part files and tries the picture folders. RunFinished
 * takes results in any order and holds each back until the earlier runs are in. Complete ends a
 * study that ran through; Discard drops the part files, which the constructor also needs when it
 * refuses halfway.
 */
#include "study/study_outputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/file_io.h"
#include "platform/text.h"
#include "study/csv_output.h"
#include "study/plot.h"
#include "study/refuse.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// An output option and the file it names.
struct Output {
  // Points to a string literal, so copies of an Output may keep it.
  const char* option;
  fs::path file;
};

// Resolves links and dots even when the last parts of the path do not exist yet. On an error
// weakly_canonical gives an empty path, and the path is then compared as it was given.
fs::path Resolved(const fs::path& path) {
  std::error_code ignored;
  const fs::path resolved = fs::weakly_canonical(path, ignored);
  return resolved.empty() ? path : resolved;
}

/// The same file by its resolved path or, where both exist, by device and inode (hard links).
bool SameFile(const fs::path& a, const fs::path& b) {
  // Catches two spellings of a file that does not exist yet, for which stat below fails.
  if (Resolved(a) == Resolved(b)) return true;
  struct stat first {
  }, second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool Inside(const fs::path& file, const fs::path& folder) {
  const fs::path within = Resolved(file).parent_path();
  const fs::path outer = Resolved(folder);
  return std::mismatch(outer.begin(), outer.end(), within.begin(), within.end()).first ==
         outer.end();
}

void CheckPlace(const Output& output) {
  const std::string option = output.option;
  if (output.file.empty()) Refuse("Výstup volby " + option + " nemá jméno souboru");
  std::error_code error;
  // The overloads with an error code answer false instead of throwing, so a folder that cannot be
  // examined is refused below with the option's name.
  if (fs::is_directory(output.file, error))
    Refuse("Výstup volby " + option + " je složka: " + output.file.string());
  const fs::path folder = output.file.parent_path();
  // A bare name such as a.csv has an empty parent, meaning the current folder, and needs no check.
  if (!folder.empty() && !fs::is_directory(folder, error))
    Refuse("Složka výstupu volby " + option + " neexistuje: " + folder.string());
}

/// An output must destroy neither the model, nor the records, nor another output.
void CheckApart(const std::vector<Output>& outputs, const fs::path& model,
                const fs::path& records) {
  for (size_t i = 0; i < outputs.size(); ++i) {
    const Output& output = outputs[i];
    const std::string option = output.option;
    if (SameFile(output.file, model))
      Refuse("Výstup volby " + option + " je soubor modelu: " + output.file.string());
    if (Inside(output.file, records))
      Refuse("Výstup volby " + option + " leží ve složce záznamů běhů " + records.string() + ": " +
             output.file.string());
    // Compares each pair once. Two maps can meet here as well, when their strategies differ only
    // in what TrimBlanksAndControls removes.
    for (size_t j = 0; j < i; ++j)
      if (SameFile(output.file, outputs[j].file))
        Refuse("Volby " + std::string(outputs[j].option) + " a " + option +
               " míří na týž soubor: " + output.file.string());
  }
}

std::vector<Output> OutputsOf(const StudyOptions& options) {
  std::vector<Output> outputs;
  if (options.csv) outputs.push_back({"--csv", *options.csv});
  if (options.trace) outputs.push_back({"--trace", *options.trace});
  if (options.plot) outputs.push_back({"--plot", *options.plot});
  for (const fs::path& map : MapFiles(options)) outputs.push_back({"--pheromone-map", map});
  if (options.animation) outputs.push_back({"--animation", *options.animation});
  return outputs;
}

/// Refuses the output when no file can be created where it would stand.
PartFile OpenPart(const Output& output, const std::string& header) {
  try {
    PartFile part(output.file);
    // The header is written at once, so that a place that takes no data shows up before the first
    // run.
    part.Append(header);
    return part;
  } catch (const AppError& error) {
    Refuse("Výstup volby " + std::string(output.option) + " nelze zapsat: " + error.what());
  }
}

/// Refuses a picture whose folder takes no file.
void CheckPicture(const Output& output) {
  try {
    const fs::path folder = output.file.parent_path();
    // The object lives for this statement only; creating it is the whole test.
    TemporaryFile(folder.empty() ? fs::path(".") : folder, "", output.file);
  } catch (const AppError& error) {
    Refuse("Výstup volby " + std::string(output.option) + " nelze zapsat: " + error.what());
  }
}

/// The store of the plot's traces, in the plot's folder; refuses the plot when it cannot be made.
std::unique_ptr<TraceStore> TracesBeside(const Output& output) {
  try {
    return std::make_unique<TraceStore>(output.file.parent_path());
  } catch (const AppError& error) {
    Refuse("Výstup volby " + std::string(output.option) + " nelze zapsat: " + error.what());
  }
}

}  // namespace

// One map per colony and strategy, the strategies varying fastest. For map.png, colonies A and B
// and strategies 1 and 2 the names are map-A-1.png, map-A-2.png, map-B-1.png and map-B-2.png; a
// single pair keeps map.png.
std::vector<fs::path> MapFiles(const StudyOptions& options) {
  if (!options.pheromoneMap) return {};
  // No colonies count as one, so the loop below still runs and yields map-1.png and map-2.png.
  const size_t colonies = std::max<size_t>(options.colonies.size(), 1);
  if (colonies * options.strategies.size() == 1) return {*options.pheromoneMap};
  const fs::path& file = *options.pheromoneMap;
  std::vector<fs::path> files;
  for (size_t c = 0; c < colonies; ++c)
    for (const std::string& strategy : options.strategies) {
      const std::string colony = options.colonies.empty() ? "" : "-" + options.colonies[c].name;
      fs::path named = file;
      named.replace_filename(file.stem().string() + colony + "-" +
                             std::string(TrimBlanksAndControls(strategy)) +
                             file.extension().string());
      files.push_back(std::move(named));
    }
  return files;
}

StudyOutputs::StudyOutputs(const StudyOptions& options, const fs::path& records)
    : colonies(!options.colonies.empty()) {
  const std::vector<Output> outputs = OutputsOf(options);
  // These checks create nothing, so they must all pass before OpenPart makes the first file.
  for (const Output& output : outputs) CheckPlace(output);
  CheckApart(outputs, options.modelFile, records);
  try {
    if (options.csv) csv.emplace(OpenPart({"--csv", *options.csv}, ResultsHeader(colonies)));
    if (options.trace) trace.emplace(OpenPart({"--trace", *options.trace}, TraceHeader(colonies)));
    if (options.plot) CheckPicture({"--plot", *options.plot});
    for (const fs::path& file : MapFiles(options)) CheckPicture({"--pheromone-map", file});
    if (options.animation) CheckPicture({"--animation", *options.animation});
    plot = options.plot;
    maps = MapFiles(options);
    animation = options.animation;
    if (plot) traces = TracesBeside({"--plot", *plot});
  } catch (const AppError&) {
    // A part file may already be open when a later output is refused.
    Discard();
    throw;
  }
}

// The lock covers the writing too, so rows of different workers cannot interleave. If runs finish
// as 2, 0, 1, then run 2 waits, run 0 is written at once, and the arrival of run 1 writes both 1
// and 2.
void StudyOutputs::RunFinished(size_t index, RunResult result, std::optional<double> optimum,
                               const StudySettings& settings) {
  const std::lock_guard<std::mutex> lock(rows);
  finished.emplace(index, std::move(result));
  for (; !finished.empty() && finished.begin()->first == nextRow; ++nextRow) {
    const RunResult& next = finished.begin()->second;
    const std::string row = ResultsRow(next, optimum, settings.Fields(next.colony));
    // Without a CSV the rows go to out, and the header precedes the first of them.
    if (nextRow == 0 && !csv && out) out(ResultsHeader(colonies));
    if (csv) csv->Append(row);
    if (!csv && out) out(row);
    if (trace) trace->Append(TraceRows(next));
    const bool newGroup =
        nextRow == 0 || next.colony != lastColony || next.strategy != lastStrategy;
    // Counts changes of colony or strategy: rows A1, A1, A2, B1 get groups 0, 0, 1, 2. This holds
    // only because rows are handled in run order.
    groupOfRow += newGroup && nextRow > 0 ? 1 : 0;
    lastColony = next.colony;
    lastStrategy = next.strategy;
    if (traces) traces->Add(groupOfRow, next.bestAfterCycle);
    // Must come last, as next refers to the erased element.
    finished.erase(finished.begin());
  }
}

// Calls a drawing function only for an output that was asked for. The number given to drawMap is
// the place in MapFiles, so the caller must count groups in that same order.
void StudyOutputs::Complete(const std::function<QImage()>& drawPlot,
                            const std::function<QImage(size_t)>& drawMap,
                            const std::function<std::string()>& encodeAnimation) {
  if (csv) csv->Complete();
  if (trace) trace->Complete();
  if (plot) SavePlot(drawPlot(), *plot);
  for (size_t group = 0; group < maps.size(); ++group) SavePlot(drawMap(group), maps[group]);
  if (animation) ReplaceFileAtomically(*animation, encodeAnimation());
}

void StudyOutputs::Discard() {
  if (csv) csv->Discard();
  if (trace) trace->Discard();
}

}  // namespace antpath
