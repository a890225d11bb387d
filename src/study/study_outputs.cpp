#include "study/study_outputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/file_io.h"
#include "study/csv_output.h"
#include "study/plot.h"
#include "study/refuse.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// An output option and the file it names.
struct Output {
  const char* option;
  fs::path file;
};

fs::path Resolved(const fs::path& path) {
  std::error_code ignored;
  const fs::path resolved = fs::weakly_canonical(path, ignored);
  return resolved.empty() ? path : resolved;
}

/// The same file by its resolved path or, where both exist, by device and inode (hard links).
bool SameFile(const fs::path& a, const fs::path& b) {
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
  if (fs::is_directory(output.file, error))
    Refuse("Výstup volby " + option + " je složka: " + output.file.string());
  const fs::path folder = output.file.parent_path();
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
  if (options.pheromoneMap) outputs.push_back({"--pheromone-map", *options.pheromoneMap});
  if (options.animation) outputs.push_back({"--animation", *options.animation});
  return outputs;
}

/// Refuses the output when no file can be created where it would stand.
PartFile OpenPart(const Output& output, const std::string& header) {
  try {
    PartFile part(output.file);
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
    TemporaryFile(folder.empty() ? fs::path(".") : folder, "", output.file);
  } catch (const AppError& error) {
    Refuse("Výstup volby " + std::string(output.option) + " nelze zapsat: " + error.what());
  }
}

}  // namespace

StudyOutputs::StudyOutputs(const StudyOptions& options, const fs::path& records) {
  const std::vector<Output> outputs = OutputsOf(options);
  for (const Output& output : outputs) CheckPlace(output);
  CheckApart(outputs, options.modelFile, records);
  try {
    const bool colonies = !options.colonies.empty();
    if (options.csv) csv.emplace(OpenPart({"--csv", *options.csv}, ResultsHeader(colonies)));
    if (options.trace) trace.emplace(OpenPart({"--trace", *options.trace}, TraceHeader(colonies)));
    if (options.plot) CheckPicture({"--plot", *options.plot});
    if (options.pheromoneMap) CheckPicture({"--pheromone-map", *options.pheromoneMap});
    if (options.animation) CheckPicture({"--animation", *options.animation});
    plot = options.plot;
    map = options.pheromoneMap;
    animation = options.animation;
  } catch (const AppError&) {
    Discard();
    throw;
  }
}

void StudyOutputs::RunFinished(size_t index, const std::vector<RunResult>& results,
                               std::optional<double> optimum, const StudySettings& settings) {
  const std::lock_guard<std::mutex> lock(rows);
  finished.resize(results.size());
  finished[index] = true;
  for (; nextRow < finished.size() && finished[nextRow]; ++nextRow) {
    const RunResult& result = results[nextRow];
    if (csv) csv->Append(ResultsRow(result, optimum, settings.Fields(result.colony)));
    if (trace) trace->Append(TraceRows(result));
  }
}

void StudyOutputs::Complete(const std::function<QImage()>& drawPlot,
                            const std::function<QImage()>& drawMap,
                            const std::function<std::string()>& encodeAnimation) {
  if (csv) csv->Complete();
  if (trace) trace->Complete();
  if (plot) SavePlot(drawPlot(), *plot);
  if (map) SavePlot(drawMap(), *map);
  if (animation) ReplaceFileAtomically(*animation, encodeAnimation());
}

void StudyOutputs::Discard() {
  if (csv) csv->Discard();
  if (trace) trace->Discard();
}

}  // namespace antpath
