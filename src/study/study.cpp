#include "study/study.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "files/any_scene.h"
#include "files/model_store.h"
#include "platform/app_error.h"
#include "platform/file_io.h"
#include "platform/locale.h"
#include "platform/output_lock.h"
#include "platform/program_folder.h"
#include "platform/stop_signals.h"
#include "search/antarium.h"
#include "search/shortest_path.h"
#include "study/outputs/csv_output.h"
#include "study/outputs/free_ends.h"
#include "study/outputs/study_report.h"
#include "study/outputs/trace_store.h"
#include "study/pictures/pheromone_map.h"
#include "study/pictures/plot.h"
#include "study/pictures/run_animation.h"
#include "study/run/change_check.h"
#include "study/run/failure.h"
#include "study/run/recorded_run.h"
#include "study/run/records_space.h"
#include "study/run/refuse.h"
#include "study/run/search_setup.h"
#include "study/run/study_run.h"
#include "study/run/watched_run.h"
#include "study/run/worker_pool.h"
#include "study/statistics/change_table.h"
#include "study/statistics/statistics.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

void CheckModelFile(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error)) Refuse("Soubor modelu neexistuje: " + file.string());
  if (!fs::is_regular_file(file, error)) Refuse("Soubor modelu není soubor: " + file.string());
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) FailOnFile("Soubor modelu nelze číst", file, errno);
  close(descriptor);
  const uintmax_t size = fs::file_size(file, error);
  // Maps and scene files have limits of their own, which their readers hold.
  if (!error && size > kModelFileLimit && IsModelFile(file))
    Refuse("Soubor modelu je větší než 16 MiB (" + std::to_string(size) +
           " bajtů), model s 255 překážkami má kolem 15 KiB: " + file.string());
}

void CheckOutFolder(const StudyOptions& options) {
  std::error_code error;
  if (options.out && fs::exists(*options.out, error) && !fs::is_directory(*options.out, error))
    Refuse("Volba --out musí být složka: " + options.out->string());
}

/// None when the runs record nothing.
std::optional<fs::path> RecordsFolder(const StudyOptions& options) {
  if (!options.records) return std::nullopt;
  return options.out.value_or(ProgramFolder()) / "Reseni";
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

/// Refuses a change of the schedule that cannot be made on the study's scene.
void CheckScheduleOnModel(const StudyOptions& options, const tYard& model,
                          const SearchInputs& inputs) {
  const tAntarium colony = ColonyFor(model, inputs, options.visibility);
  std::vector<ColonyVariant> variants;
  for (const StudyColony& studied : options.colonies) variants.push_back(studied.variant);
  CheckSchedule(model, colony.startX, colony.startY, colony.goalX, colony.goalY, options.changes,
                variants, options.changesFile.value_or("").string());
}

/// The folders this study made itself, removed again while empty when it is refused after all.
/// A folder that another study made at the same moment is not this study's to remove, nor is one
/// that another study holds (FolderHold).
class MadeFolders {
 public:
  MadeFolders() = default;
  MadeFolders(const MadeFolders&) = delete;
  MadeFolders& operator=(const MadeFolders&) = delete;
  ~MadeFolders() {
    hold.reset();
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) RemoveUnheldFolder(*folder);
  }

  /// Makes `folder` and every missing folder above it, and holds `folder`, unless a file stands
  /// in its place, which the study's first record names. Another study refused at the same
  /// moment may remove the empty folders it made before this one holds them: then the missing
  /// folders are made again.
  void Make(const fs::path& folder) {
    constexpr int kAttempts = 8;
    std::error_code error;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      if (MakeMissing(folder, error)) {
        if (!fs::is_directory(folder, error) && !error) return;
        hold = FolderHold::Take(folder);
        if (hold) return;
        error = std::make_error_code(std::errc::no_such_file_or_directory);
      }
      if (error != std::errc::no_such_file_or_directory) break;
    }
    Refuse("Složku volby --out nelze vytvořit: " + folder.string() + " (" + error.message() + ")");
  }
  /// The study starts: what was made stays, held by the study while it runs.
  std::optional<FolderHold> Keep() {
    made.clear();
    return std::move(hold);
  }

 private:
  /// Makes the missing folders from the outermost in; false with `error` at the first that
  /// cannot be made.
  bool MakeMissing(const fs::path& folder, std::error_code& error) {
    std::vector<fs::path> missing;
    for (fs::path above = folder; !above.empty() && !fs::exists(above, error);
         above = above.parent_path()) {
      missing.push_back(above);
      if (above == above.parent_path()) break;
    }
    for (auto next = missing.rbegin(); next != missing.rend(); ++next) {
      if (fs::create_directory(*next, error)) made.push_back(*next);
      if (error) return false;
    }
    return true;
  }

  std::vector<fs::path> made;  ///< the outermost first
  std::optional<FolderHold> hold;
};

/// Makes --out the program folder, made first when missing, and takes the outputs.
void TakeOutputs(const StudyOptions& options, StudyOutputs& outputs) {
  if (!options.out) {
    outputs.Take(!options.colonies.empty(), options.changes.size());
    return;
  }
  MadeFolders made;
  // The records folder too, or --out itself without records: while this study holds it, no
  // study refused beside this one removes --out.
  made.Make(RecordsFolder(options).value_or(*options.out));
  outputs.Take(!options.colonies.empty(), options.changes.size());
  SetProgramFolder(*options.out);
  outputs.HoldRecordsFolder(made.Keep());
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

/// A seed for a run of a study without --seed that may have to be made again: 64 bits from the
/// clock-seeded source.
uint64_t SeedFromClock() {
  constexpr uint32_t kQuarter = 1u << 16;
  uint64_t seed = 0;
  for (int quarter = 0; quarter < 4; ++quarter) seed = seed << 16 | RandomBelow(kQuarter);
  return seed;
}

/// The runs in the order of the output: colony by colony, in each strategy by strategy, run 1
/// first; a group of runs is one colony's runs of one strategy. Without colonies the system's own
/// colony walks them. Each worker keeps its buffers from run to run; each finished run is handed
/// on and not kept.
class Study {
 public:
  /// What the runs keep: the trace of each; and whether a run of a study without --seed takes
  /// its seed from the clock, so that it can be made again.
  struct Keeping {
    bool traces, seeds;
  };

  Study(const StudyOptions& options, const PreparedStudy& prepared, size_t strategyCount,
        Keeping keeping)
      : options(options), prepared(prepared), strategyCount(strategyCount), keeping(keeping) {}

  size_t RunCount() const { return antpath::RunCount(options, strategyCount); }

  /// Makes every run, or, when `cancel` is set, those that finish until then, and hands each
  /// finished run to `finished` with its place in the study's order, one call at a time.
  void Run(const std::function<void(size_t index, RunResult result)>& finished,
           const std::function<void(size_t finished, double elapsedSeconds)>& progress,
           const std::atomic<bool>* cancel = nullptr) {
    std::vector<RunBuffers> buffers(WorkerThreads(RunCount(), options.jobs));
    const auto started = std::chrono::steady_clock::now();
    const auto task = [&](size_t index, size_t worker) {
      if (cancel != nullptr && cancel->load()) throw RunCancelled();
      if (index == 0) prepared.DrawBackdrop();
      RunPlan plan = PlanOf(index);
      if (keeping.seeds && !options.seed) plan.seed = SeedFromClock();
      plan.cancel = cancel;
      RunResult result = prepared.Run(index / options.runs % strategyCount, plan, buffers[worker]);
      const std::lock_guard<std::mutex> lock(finishing);
      finished(index, std::move(result));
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
  }

  /// The seed run `index` takes from the study's --seed.
  std::optional<uint64_t> SeedOf(size_t index) const { return PlanOf(index).seed; }

 private:
  RunPlan PlanOf(size_t index) const {
    const size_t group = index / options.runs;
    RunPlan plan;
    plan.run = static_cast<uint32_t>(index % options.runs + 1);
    if (options.seed) plan.seed = *options.seed + plan.run - 1;
    if (!options.colonies.empty()) plan.colony = &options.colonies[group / strategyCount];
    plan.keepTrace = keeping.traces;
    plan.record = options.records;
    plan.changes = &options.changes;
    return plan;
  }

  const StudyOptions& options;
  const PreparedStudy& prepared;
  size_t strategyCount;
  Keeping keeping;
  std::mutex finishing;  ///< one finished run at a time
};

/// The runs of one colony and strategy: group g of the study's order.
std::span<const RunFigures> Group(const std::vector<RunFigures>& figures, uint32_t runs, size_t g) {
  return std::span<const RunFigures>(figures).subspan(g * runs, runs);
}

/// The figures of every colony and strategy of a whole study, named.
std::vector<RunGroup> GroupsOf(const StudyOptions& options, const std::vector<uint8_t>& strategies,
                               const std::vector<RunFigures>& figures) {
  std::vector<RunGroup> groups;
  for (size_t g = 0; g * options.runs < figures.size(); ++g)
    groups.push_back({options.colonies.empty() ? "" : options.colonies[g / strategies.size()].name,
                      strategies[g % strategies.size()], Group(figures, options.runs, g)});
  return groups;
}

std::vector<PlotSeries> MedianCurves(const std::vector<RunGroup>& groups,
                                     const TraceStore& traces) {
  std::vector<PlotSeries> series;
  for (size_t g = 0; g < traces.Groups(); ++g)
    series.push_back({GroupLabel(groups[g].colony, groups[g].strategy), traces.MedianPerCycle(g)});
  return series;
}

const StudyColony* ColonyNamed(const StudyOptions& options, const std::string& name) {
  for (const StudyColony& colony : options.colonies)
    if (colony.name == name) return &colony;
  return nullptr;
}

/// A run of the study to make again: its seed and what the study recorded of it.
struct RunToReplay {
  uint64_t seed;
  RecordedRun recorded;
};

/// The map of the median run of `group`, at `place` among its runs, over the study's graph, the
/// run made again from its seed up to where it ended; only its record when the replay did not
/// find what the run found.
QImage MapOfMedianRun(const StudyOptions& options, const PreparedStudy& prepared,
                      const RunGroup& group, size_t place, const RunToReplay& median) {
  const std::vector<uint8_t> strategies = prepared.StrategyNumbers();
  const size_t strategy = static_cast<size_t>(
      std::find(strategies.begin(), strategies.end(), group.strategy) - strategies.begin());
  RunPlan plan;
  plan.run = static_cast<uint32_t>(place + 1);
  plan.seed = median.seed;
  plan.colony = ColonyNamed(options, group.colony);
  const RecordedRun& recorded = median.recorded;
  const RunTrails trails = prepared.Replay(strategy, plan, recorded);
  const MapCaption caption{
      .colony = group.colony,
      .strategy = group.strategy,
      .run = plan.run,
      .runs = static_cast<uint32_t>(group.runs.size()),
      .seed = median.seed,
      .cycles = recorded.cycles,
      .bestLength = recorded.found ? std::optional<float>(recorded.bestLength) : std::nullopt,
      .optimum = prepared.Optimum(),
      .beforeRestartCycle = trails.beforeRestartCycle,
      .reproduced = trails.reproduced,
  };
  const std::vector<uint32_t> noWalk;
  return PheromoneMap(
      {.graph = prepared.Graph(),
       .pheromone = trails.reproduced ? trails.pheromone : prepared.Prepared().Pheromone(),
       .bestWalk = trails.reproduced ? trails.bestWalk : noWalk,
       .optimum = ShortestStartGoalPath(prepared.Graph()),
       .caption = caption},
      UserLocale().decimalSeparator);
}

/// The animation of the first colony's median run of the first strategy, made again from its
/// seed up to where it ended, its GIF's bytes handed to `sink` frame by frame.
void AnimationOfMedianRun(const StudyOptions& options, const PreparedStudy& prepared,
                          const RunToReplay& median, const ByteSink& sink) {
  WatchedRun run(prepared, 0, options.colonies.empty() ? nullptr : &options.colonies.front(),
                 median.seed, median.recorded);
  RunAnimation(run, options.animationEvery, UserLocale().decimalSeparator, sink);
}

std::vector<uint16_t> ChangeCycles(const ChangeSchedule& schedule) {
  std::vector<uint16_t> cycles;
  for (const SceneChange& change : schedule) cycles.push_back(change.cycle);
  return cycles;
}

/// The run at `place` of group g, to be made again.
using ReplayOfRun = std::function<RunToReplay(size_t g, size_t place)>;

/// The CSV and the trace complete, the plot, the maps and the animation written: the map of each
/// group and the animation of the first from their median runs, made again from their seeds.
void CompleteOutputs(const StudyOptions& options, const PreparedStudy& prepared,
                     StudyOutputs& outputs, const std::vector<RunGroup>& groups,
                     const ReplayOfRun& replayOf, std::optional<double> optimum) {
  const std::string& separator = UserLocale().decimalSeparator;
  const auto medianOf = [&groups](size_t g) { return MedianRunPlace(groups[g].runs); };
  outputs.Complete(
      [&] {
        return ConvergencePlot(MedianCurves(groups, *outputs.Traces()), optimum, separator,
                               ChangeMarks(ChangeCycles(options.changes)));
      },
      [&](size_t g) {
        return MapOfMedianRun(options, prepared, groups[g], medianOf(g), replayOf(g, medianOf(g)));
      },
      [&](const ByteSink& sink) {
        AnimationOfMedianRun(options, prepared, replayOf(0, medianOf(0)), sink);
      });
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

size_t RunCount(const StudyOptions& options, size_t strategyCount) {
  return std::max<size_t>(options.colonies.size(), 1) * strategyCount * options.runs;
}

std::optional<CheckedStudy> CheckStudy(const StudyOptions& options) {
  CheckModelFile(options.modelFile);
  std::unique_ptr<tYard> model = ReadAnyModel(options.modelFile);
  CheckOutFolder(options);
  auto outputs = std::make_unique<StudyOutputs>(options, RecordsFolder(options));
  try {
    std::optional<std::vector<SearchInputs>> inputs = CheckedInputs(options, *model);
    if (!inputs) {
      outputs->Discard();
      return std::nullopt;
    }
    if (options.visibility == Visibility::kExact)
      RefuseEndsInsideGrownObstacles(*model, inputs->front());
    if (!options.changes.empty()) CheckScheduleOnModel(options, *model, inputs->front());
    if (options.records)
      RefuseRecordsBeyondFreeSpace(*model, inputs->front(), options.visibility,
                                   RunCount(options, inputs->size()), *RecordsFolder(options));
    TakeOutputs(options, *outputs);
    return CheckedStudy{std::move(model), std::move(*inputs), std::move(outputs)};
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
  Study study(options, prepared, prepared.StrategyCount(), {.traces = true, .seeds = true});
  StudyRuns runs{std::vector<RunResult>(study.RunCount()), std::vector<bool>(study.RunCount())};
  const auto started = std::chrono::steady_clock::now();
  size_t done = 0;
  const auto finished = [&](size_t index, RunResult result) {
    runs.results[index] = std::move(result);
    runs.finished[index] = true;
    ++done;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    const size_t total = study.RunCount();
    const double left =
        elapsed.count() / static_cast<double>(done) * static_cast<double>(total - done);
    if (follower.runFinished) follower.runFinished(index, runs.results[index], {done, total, left});
  };
  study.Run(
      finished, [](size_t, double) {}, follower.cancel);
  return runs;
}

void ExportStudy(const StudyOptions& options, const tYard& model,
                 const std::vector<SearchInputs>& inputs, const PreparedStudy& prepared,
                 const StudyRuns& runs) {
  std::vector<RunResult> finished;
  for (size_t i = 0; i < runs.results.size(); ++i)
    if (runs.finished[i]) finished.push_back(runs.results[i]);
  if (finished.empty()) Refuse("Studie nemá žádný dokončený běh");
  std::vector<RunFigures> figures;
  const std::vector<RunGroup> groups = GroupsOf(finished, figures);
  if (groups.size() < MapFiles(options).size())
    Refuse("Mapa feromonu potřebuje dokončený běh každé kolonie a strategie");
  StudyOutputs outputs(options, RecordsFolder(options));
  outputs.Take(!options.colonies.empty(), options.changes.size());
  try {
    const StudySettings settings(model, inputs.front(), options.visibility, options.colonies);
    for (size_t i = 0; i < finished.size(); ++i)
      outputs.RunFinished(i, finished[i], prepared.Optimum(), settings);
    const auto replayOf = [&](size_t g, size_t place) {
      const RunResult& run =
          finished[static_cast<size_t>(groups[g].runs.data() - figures.data()) + place];
      return RunToReplay{*run.seed, RecordOf(run)};
    };
    CompleteOutputs(options, prepared, outputs, groups, replayOf, prepared.Optimum());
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
    const std::unique_ptr<PreparedStudy> preparedStudy = PrepareStudy(options, prepared);
    const PreparedStudy& shared = *preparedStudy;
    const std::optional<double> optimum = shared.Optimum();
    if (!optimum)
      console.err(
          "Cíl není ze startu po grafu dosažitelný: mravenci ho nenajdou a sloupec "
          "optimum zůstane prázdný.\n");
    const StudySettings settings(*prepared.model, prepared.inputs.front(), options.visibility,
                                 options.colonies, options.part);
    // A map walks its median runs again: without --seed, the clock gives every run its seed.
    const bool seedsFromClock = options.pheromoneMap && !options.seed;
    Study study(options, shared, prepared.inputs.size(),
                {.traces = options.trace || options.plot, .seeds = seedsFromClock});
    StudyOutputs& outputs = *prepared.outputs;
    outputs.SendCsvTo(console.out);
    // All the study keeps of its runs: their figures, the seeds the clock chose and, for the
    // pictures that replay them, their ant steps.
    const bool replays = options.pheromoneMap || options.animation;
    std::vector<RunFigures> figures(study.RunCount());
    std::vector<uint64_t> clockSeeds(seedsFromClock ? study.RunCount() : 0);
    std::vector<uint64_t> antSteps(replays ? study.RunCount() : 0);
    std::vector<std::vector<ChangeResult>> changes(options.changes.empty() ? 0 : study.RunCount());
    const auto finished = [&](size_t index, RunResult result) {
      figures[index] = FiguresOf(result);
      if (!changes.empty()) changes[index] = result.changes;
      if (seedsFromClock) clockSeeds[index] = *result.seed;
      if (replays) antSteps[index] = result.antSteps;
      outputs.RunFinished(index, std::move(result), optimum, settings);
    };
    ProgressReport report(console.progress, study.RunCount(), console.err);
    const auto progress = [&report](size_t count, double elapsedSeconds) {
      report.RunsFinished(count, elapsedSeconds);
    };
    study.Run(finished, progress, &StopRequested());
    report.End();
    if (StopSignal() != 0) {
      outputs.WriteWaitingRows(optimum, settings);
      return fail("Studie přerušena signálem " + StopSignalName(StopSignal()) +
                  ": dokončené běhy jsou zaznamenány, rozpracované zahozeny");
    }
    const std::vector<RunGroup> groups = GroupsOf(options, shared.StrategyNumbers(), figures);
    const auto replayOf = [&](size_t g, size_t place) {
      const size_t index = g * options.runs + place;
      const RunFigures& run = figures[index];
      return RunToReplay{seedsFromClock ? clockSeeds[index] : *study.SeedOf(index),
                         {run.cycles, antSteps[index], run.found, run.bestLength}};
    };
    CompleteOutputs(options, shared, outputs, groups, replayOf, optimum);
    (options.csv ? console.out : console.err)(
        StudyReport(groups, options.colonies, optimum, UserLocale().decimalSeparator) +
        ChangeReport(ChangeGroupsOf(groups, changes), UserLocale().decimalSeparator));
  } catch (...) {
    return fail(FailureMessage(std::current_exception()));
  }
  return true;
}

}  // namespace antpath
