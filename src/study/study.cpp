#include "study/study.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "files/model_store.h"
#include "platform/app_error.h"
#include "platform/file_io.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "platform/stop_signals.h"
#include "search/shortest_path.h"
#include "study/csv_output.h"
#include "study/failure.h"
#include "study/free_ends.h"
#include "study/pheromone_map.h"
#include "study/plot.h"
#include "study/progress.h"
#include "study/refuse.h"
#include "study/run_animation.h"
#include "study/search_setup.h"
#include "study/statistics.h"
#include "study/study_report.h"
#include "study/study_run.h"
#include "study/watched_run.h"
#include "study/worker_pool.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

void CheckModelFile(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error)) Refuse("Soubor modelu neexistuje: " + file.string());
  if (!fs::is_regular_file(file, error)) Refuse("Soubor modelu není soubor: " + file.string());
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0)
    Refuse("Soubor modelu nelze číst: " + file.string() + " (" +
           std::generic_category().message(errno) + ")");
  close(descriptor);
  const uintmax_t size = fs::file_size(file, error);
  if (!error && size > kModelFileLimit)
    Refuse("Soubor modelu je větší než 16 MiB (" + std::to_string(size) +
           " bajtů), model s 255 překážkami má kolem 15 KiB: " + file.string());
}

void CheckOutFolder(const StudyOptions& options) {
  std::error_code error;
  if (options.out && fs::exists(*options.out, error) && !fs::is_directory(*options.out, error))
    Refuse("Volba --out musí být složka: " + options.out->string());
}

fs::path RecordsFolder(const StudyOptions& options) {
  return options.out.value_or(ProgramFolder()) / "Reseni";
}

/// A model file from which not one value could be read loads as the model of defaults, as the
/// window would load it; a study on it is most likely a mistake.
void WarnOfDefaultModel(const StudyOptions& options, bool modelHasValues,
                        const StudyConsole& console) {
  if (!modelHasValues)
    console.err(
        "Varování: ze souboru modelu nelze přečíst žádnou hodnotu, běhy použijí výchozí "
        "model: " +
        options.modelFile.string() + "\n");
}

/// The search panel's inputs of every strategy, each passed by the Start action's checks; none
/// when a check has refused them and its boxes have said why.
std::optional<std::vector<SearchInputs>> CheckedInputs(const StudyOptions& options,
                                                       const tYard& model) {
  std::vector<SearchInputs> inputs;
  for (const std::string& strategy : options.strategies) {
    inputs.push_back(InputsFor(options, strategy));
    const Validation validation = ValidSearchInputs(model, inputs.back());
    if (validation) continue;
    // The number of ants, alpha, beta, evaporation and robot size are refused without a box.
    if (validation.RefusedSilently())
      Refuse(
          "Zadání odmítnuto: počet agentů musí být nenulový, alfa, beta, koeficient "
          "odpařování a velikost robota větší než 0");
    return std::nullopt;
  }
  return inputs;
}

/// The folders a study made, removed again when it is refused after all.
class MadeFolders {
 public:
  MadeFolders() = default;
  MadeFolders(const MadeFolders&) = delete;
  MadeFolders& operator=(const MadeFolders&) = delete;
  ~MadeFolders() {
    std::error_code ignored;
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) fs::remove(*folder, ignored);
  }

  /// Makes `folder` and every missing folder above it.
  void Make(const fs::path& folder) {
    std::error_code error;
    for (fs::path above = folder; !above.empty() && !fs::exists(above, error);
         above = above.parent_path()) {
      made.insert(made.begin(), above);
      if (above == above.parent_path()) break;
    }
    fs::create_directories(folder, error);
    if (error)
      Refuse("Složku volby --out nelze vytvořit: " + folder.string() + " (" + error.message() +
             ")");
  }
  /// The study starts: what was made stays.
  void Keep() { made.clear(); }

 private:
  std::vector<fs::path> made;  ///< the outermost first
};

/// Makes --out the program folder, made first when missing, and takes the outputs.
void TakeOutputs(const StudyOptions& options, StudyOutputs& outputs) {
  MadeFolders made;
  if (options.out) made.Make(*options.out);
  outputs.Take();
  if (options.out) SetProgramFolder(*options.out);
  made.Keep();
}

/// Every thread of a study fills a heap of its own: the graph's sweeps with their lists, each
/// worker's first run with its copy of the nodes, its colony's arrays and its picture. Grown by
/// what each allocation needs, a thread's heap would change the process's memory map once per
/// page, and every change waits for every other thread's page faults and makes them wait: the
/// threads would work one after another. Grown 16 MiB at a time, untouched pages costing
/// nothing, they work together.
void GrowHeapsInLargeSteps() {
  mallopt(M_TOP_PAD, 16 << 20);
}

/// The runs of a study: of every colony (the system's own one without colonies) and strategy.
size_t RunCount(const StudyOptions& options, size_t strategyCount) {
  return std::max<size_t>(options.colonies.size(), 1) * strategyCount * options.runs;
}

/// The runs in the order of the output: colony by colony, in each strategy by strategy, run 1
/// first. Without colonies the system's own colony walks them; a run of the first colony and
/// strategy keeps its pheromone when a map of it is asked for. Each worker keeps its buffers
/// from run to run.
class Study {
 public:
  /// What the runs keep: the trace of each, the pheromone of the first colony and strategy's.
  struct Keeping {
    bool traces, firstPheromone;
  };

  Study(const StudyOptions& options, const PreparedStudy& prepared, size_t strategyCount,
        Keeping keeping)
      : options(options), prepared(prepared), strategyCount(strategyCount), keeping(keeping) {}

  size_t RunCount() const { return antpath::RunCount(options, strategyCount); }

  /// Every run, or, when the follower cancels the study, those finished until then.
  StudyRuns Run(const std::function<void(size_t index, StudyRuns& runs)>& finished,
                const std::function<void(size_t finished, double elapsedSeconds)>& progress,
                const std::atomic<bool>* cancel = nullptr) {
    StudyRuns runs{std::vector<RunResult>(RunCount()), std::vector<bool>(RunCount())};
    std::vector<RunBuffers> buffers(WorkerThreads(RunCount(), options.jobs));
    const auto started = std::chrono::steady_clock::now();
    const auto task = [&](size_t index, size_t worker) {
      if (cancel != nullptr && cancel->load()) throw RunCancelled();
      if (index == 0) prepared.DrawBackdrop();
      const size_t group = index / options.runs;
      RunPlan plan = PlanOf(index);
      plan.cancel = cancel;
      RunResult result = prepared.Run(group % strategyCount, plan, buffers[worker]);
      const std::lock_guard<std::mutex> lock(finishing);
      runs.results[index] = std::move(result);
      runs.finished[index] = true;
      finished(index, runs);
    };
    const auto done = [&](size_t count) {
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
      progress(count, elapsed.count());
    };
    // Freed by each worker as it leaves, beside the others' last runs, rather than one after
    // another here: every worker's copy of the nodes and its picture.
    const auto leave = [&buffers](size_t worker) { buffers[worker] = {}; };
    try {
      RunOnWorkers(RunCount(), options.jobs, task, done, leave);
    } catch (const RunCancelled&) {
    }
    return runs;
  }

 private:
  RunPlan PlanOf(size_t index) const {
    const size_t group = index / options.runs;
    RunPlan plan;
    plan.run = static_cast<uint32_t>(index % options.runs + 1);
    if (options.seed) plan.seed = *options.seed + plan.run - 1;
    if (!options.colonies.empty()) plan.colony = &options.colonies[group / strategyCount];
    plan.keepTrace = keeping.traces;
    plan.keepPheromone = keeping.firstPheromone && group == 0;
    return plan;
  }

  const StudyOptions& options;
  const PreparedStudy& prepared;
  size_t strategyCount;
  Keeping keeping;
  std::mutex finishing;  ///< one finished run at a time
};

/// The runs of the first colony and strategy: the leading runs of the colony and strategy of the
/// first, all of them in a whole study and those that finished in a cancelled one.
std::span<const RunResult> FirstGroup(const std::vector<RunResult>& results) {
  size_t end = 1;
  while (end < results.size() && results[end].colony == results.front().colony &&
         results[end].strategy == results.front().strategy)
    ++end;
  return std::span<const RunResult>(results).first(end);
}

const StudyColony* FirstColony(const StudyOptions& options) {
  return options.colonies.empty() ? nullptr : &options.colonies.front();
}

/// The map of the first colony's median run of the first strategy over the study's graph, from
/// the pheromone the run kept or, where it kept none, the run made again from its seed.
QImage MapOfMedianRun(const StudyOptions& options, const PreparedStudy& prepared,
                      const std::vector<RunResult>& results) {
  const RunResult& median = MedianRun(FirstGroup(results));
  const std::vector<uint16_t> optimum = ShortestStartGoalPath(prepared.Graph());
  const std::string& separator = UserLocale().decimalSeparator;
  if (!median.pheromone.empty())
    return PheromoneMap({prepared.Graph(), median.pheromone, median.bestWalk, optimum}, separator);
  assert(median.seed);
  WatchedRun again(prepared, 0, FirstColony(options), *median.seed);
  while (again.Step()) {
  }
  return PheromoneMap({prepared.Graph(), again.Pheromone(), again.BestWalk(), optimum}, separator);
}

/// The animation of the first colony's median run of the first strategy, made again from its
/// seed.
std::string AnimationOfMedianRun(const StudyOptions& options, const PreparedStudy& prepared,
                                 const std::vector<RunResult>& results) {
  const RunResult& median = MedianRun(FirstGroup(results));
  WatchedRun run(prepared, 0, FirstColony(options), *median.seed);
  return RunAnimation(run, options.animationEvery, UserLocale().decimalSeparator);
}

/// The CSV and the trace complete, the plot, the map and the animation written.
void CompleteOutputs(const StudyOptions& options, const PreparedStudy& prepared,
                     StudyOutputs& outputs, const std::vector<RunResult>& results,
                     std::optional<double> optimum) {
  const std::string& separator = UserLocale().decimalSeparator;
  outputs.Complete([&] { return ConvergencePlot(MedianCurves(results), optimum, separator); },
                   [&] { return MapOfMedianRun(options, prepared, results); },
                   [&] { return AnimationOfMedianRun(options, prepared, results); });
}

void WriteOutputs(const StudyOptions& options, const PreparedStudy& prepared, StudyOutputs& outputs,
                  const std::vector<RunResult>& results, std::optional<double> optimum,
                  const StudySettings& settings, const StudyConsole& console) {
  CompleteOutputs(options, prepared, outputs, results, optimum);
  if (!options.csv) console.out(ResultsCsv(results, optimum, settings));
  const std::string& separator = UserLocale().decimalSeparator;
  (options.csv ? console.out
               : console.err)(StudyReport(results, options.colonies, optimum, separator));
}

/// Where the rows of a study that ended early are.
std::string KeptRows(const StudyOutputs& outputs) {
  std::string lines;
  for (const fs::path& part : outputs.PartFiles())
    lines += "Řádky hotových běhů zůstaly v souboru " + part.string() + ".\n";
  return lines;
}

/// A thread of its own for the backdrop where the workers leave a core free.
BackdropDrawing BackdropDrawingFor(const StudyOptions& options, size_t strategyCount) {
  return WorkerThreads(RunCount(options, strategyCount), options.jobs) <
                 std::thread::hardware_concurrency()
             ? BackdropDrawing::kAside
             : BackdropDrawing::kOnRequest;
}

}  // namespace

std::optional<CheckedStudy> CheckStudy(const StudyOptions& options) {
  CheckModelFile(options.modelFile);
  CheckOutFolder(options);
  auto outputs = std::make_unique<StudyOutputs>(options, RecordsFolder(options));
  try {
    const IniFile modelText = IniFile::Load(options.modelFile, kModelFileLimit);
    std::unique_ptr<tYard> model = ModelOf(modelText);
    std::optional<std::vector<SearchInputs>> inputs = CheckedInputs(options, *model);
    if (!inputs) {
      outputs->Discard();
      return std::nullopt;
    }
    if (options.visibility == Visibility::kExact)
      RefuseEndsInsideGrownObstacles(*model, inputs->front());
    TakeOutputs(options, *outputs);
    return CheckedStudy{std::move(model), HasModelValues(modelText), std::move(*inputs),
                        std::move(outputs)};
  } catch (const AppError&) {
    outputs->Discard();
    throw;
  }
}

std::unique_ptr<PreparedStudy> PrepareStudy(const StudyOptions& options,
                                            const CheckedStudy& checked) {
  GrowHeapsInLargeSteps();
  return std::make_unique<PreparedStudy>(*checked.model, checked.inputs, options.visibility,
                                         BackdropDrawingFor(options, checked.inputs.size()));
}

StudyRuns RunFollowedStudy(const StudyOptions& options, const PreparedStudy& prepared,
                           const StudyFollower& follower) {
  const size_t strategyCount = prepared.StrategyCount();
  Study study(options, prepared, strategyCount, {.traces = true, .firstPheromone = !options.seed});
  const auto started = std::chrono::steady_clock::now();
  size_t done = 0;
  const auto finished = [&](size_t index, const StudyRuns& runs) {
    ++done;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    const size_t total = study.RunCount();
    const double left =
        elapsed.count() / static_cast<double>(done) * static_cast<double>(total - done);
    if (follower.runFinished) follower.runFinished(index, runs.results[index], {done, total, left});
  };
  return study.Run(
      finished, [](size_t, double) {}, follower.cancel);
}

void ExportStudy(const StudyOptions& options, const tYard& model,
                 const std::vector<SearchInputs>& inputs, const PreparedStudy& prepared,
                 const StudyRuns& runs) {
  std::vector<RunResult> finished;
  for (size_t i = 0; i < runs.results.size(); ++i)
    if (runs.finished[i]) finished.push_back(runs.results[i]);
  if (finished.empty()) Refuse("Studie nemá žádný dokončený běh");
  StudyOutputs outputs(options, RecordsFolder(options));
  outputs.Take();
  try {
    const StudySettings settings(model, inputs.front(), options.visibility, options.colonies);
    for (size_t i = 0; i < finished.size(); ++i)
      outputs.RunFinished(i, finished, prepared.Optimum(), settings);
    CompleteOutputs(options, prepared, outputs, finished, prepared.Optimum());
  } catch (...) {
    outputs.Discard();
    throw;
  }
}

bool RunStudy(const StudyOptions& options, CheckedStudy prepared, const StudyConsole& console) {
  const auto fail = [&](const std::string& message) {
    console.err(message + ".\n" + KeptRows(*prepared.outputs));
    return false;
  };
  try {
    WarnOfDefaultModel(options, prepared.modelHasValues, console);
    const std::unique_ptr<PreparedStudy> preparedStudy = PrepareStudy(options, prepared);
    const PreparedStudy& shared = *preparedStudy;
    const std::optional<double> optimum = shared.Optimum();
    if (!optimum)
      console.err(
          "Cíl není ze startu po grafu dosažitelný: mravenci ho nenajdou a sloupec "
          "optimum zůstane prázdný.\n");
    const StudySettings settings(*prepared.model, prepared.inputs.front(), options.visibility,
                                 options.colonies);
    Study study(
        options, shared, prepared.inputs.size(),
        {.traces = options.trace || options.plot, .firstPheromone = bool(options.pheromoneMap)});
    StudyOutputs& outputs = *prepared.outputs;
    const auto finished = [&](size_t index, const StudyRuns& runs) {
      outputs.RunFinished(index, runs.results, optimum, settings);
    };
    const auto progress = [&](size_t count, double elapsedSeconds) {
      if (console.errIsTerminal)
        console.err("\r" + ProgressLine(count, study.RunCount(), elapsedSeconds) + "\x1b[K");
    };
    const StudyRuns runs = study.Run(finished, progress, &StopRequested());
    if (console.errIsTerminal) console.err("\r\x1b[K");
    if (StopSignal() != 0) {
      outputs.WriteWaitingRows(runs.results, optimum, settings);
      return fail("Studie přerušena signálem " + StopSignalName(StopSignal()) +
                  ": dokončené běhy jsou zaznamenány, rozpracované zahozeny");
    }
    const std::vector<RunResult>& results = runs.results;
    WriteOutputs(options, shared, outputs, results, optimum, settings, console);
  } catch (...) {
    return fail(FailureMessage(std::current_exception()));
  }
  return true;
}

}  // namespace antpath
