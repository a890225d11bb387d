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

void UseOutFolder(const StudyOptions& options) {
  if (!options.out) return;
  std::error_code error;
  fs::create_directories(*options.out, error);
  if (error)
    Refuse("Složku volby --out nelze vytvořit: " + options.out->string() + " (" + error.message() +
           ")");
  SetProgramFolder(*options.out);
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

/// A seed for a run of a clock-seeded study that may have to be walked again: 64 bits from the
/// clock-seeded source.
uint64_t SeedFromClock() {
  constexpr uint32_t kHalves = 1u << 16;
  uint64_t seed = 0;
  for (int quarter = 0; quarter < 4; ++quarter) seed = seed << 16 | RandomBelow(kHalves);
  return seed;
}

/// The runs in the order of the output: colony by colony, in each strategy by strategy, run 1
/// first; a group of runs is one colony's runs of one strategy. Without colonies the system's own
/// colony walks them. Each worker keeps its buffers from run to run; the study keeps of every run
/// only its figures, and its seed where a map may walk it again and the clock chose it.
class Study {
 public:
  Study(const StudyOptions& options, const PreparedStudy& prepared, size_t strategyCount)
      : options(options), prepared(prepared), strategyCount(strategyCount) {}

  size_t RunCount() const { return antpath::RunCount(options, strategyCount); }

  std::vector<RunFigures> Run(const StudyConsole& console, StudyOutputs& outputs,
                              std::optional<double> optimum, const StudySettings& settings) {
    std::vector<RunFigures> figures(RunCount());
    if (SeedsFromClock()) clockSeeds.resize(RunCount());
    std::vector<RunBuffers> buffers(WorkerThreads(RunCount(), options.jobs));
    const auto started = std::chrono::steady_clock::now();
    const auto task = [&](size_t index, size_t worker) {
      if (index == 0) prepared.DrawBackdrop();
      RunPlan plan = PlanOf(index);
      if (SeedsFromClock()) plan.seed = clockSeeds[index] = SeedFromClock();
      RunResult result = prepared.Run(StrategyOf(index), plan, buffers[worker]);
      figures[index] = FiguresOf(result);
      outputs.RunFinished(index, std::move(result), optimum, settings);
    };
    const auto done = [&](size_t finished) {
      if (!console.errIsTerminal) return;
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
      console.err("\r" + ProgressLine(finished, RunCount(), elapsed.count()) + "\x1b[K");
    };
    // Freed by each worker as it leaves, beside the others' last runs, rather than one after
    // another here: every worker's copy of the nodes and its picture.
    const auto leave = [&buffers](size_t worker) { buffers[worker] = {}; };
    RunOnWorkers(RunCount(), options.jobs, task, done, leave);
    if (console.errIsTerminal) console.err("\r\x1b[K");
    return figures;
  }

  /// The seed of run `place` of group `group`; the study has a seed or a map.
  uint64_t SeedOf(size_t group, size_t place) const {
    const size_t index = group * options.runs + place;
    return SeedsFromClock() ? clockSeeds[index] : *PlanOf(index).seed;
  }

  /// What run `place` of group `group` left on the graph, walked again from its seed.
  RunTrails Replay(size_t group, size_t place) const {
    const size_t index = group * options.runs + place;
    RunPlan plan = PlanOf(index);
    plan.seed = SeedOf(group, place);
    return prepared.Replay(StrategyOf(index), plan);
  }

 private:
  /// A study without --seed draws each run's seed from the clock when a map may walk it again.
  bool SeedsFromClock() const { return options.pheromoneMap && !options.seed; }

  size_t StrategyOf(size_t index) const { return index / options.runs % strategyCount; }

  RunPlan PlanOf(size_t index) const {
    const size_t group = index / options.runs;
    RunPlan plan;
    plan.run = static_cast<uint32_t>(index % options.runs + 1);
    if (options.seed) plan.seed = *options.seed + plan.run - 1;
    if (!options.colonies.empty()) plan.colony = &options.colonies[group / strategyCount];
    plan.keepTrace = options.trace || options.plot;
    return plan;
  }

  const StudyOptions& options;
  const PreparedStudy& prepared;
  size_t strategyCount;
  std::vector<uint64_t> clockSeeds;  ///< by run index, when SeedsFromClock
};

/// The runs of one colony and strategy: group g of the study's order.
std::span<const RunFigures> Group(const std::vector<RunFigures>& figures, uint32_t runs, size_t g) {
  return std::span<const RunFigures>(figures).subspan(g * runs, runs);
}

/// The figures of every colony and strategy, named.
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

/// The map of the median run of group g over the study's graph, the run walked again.
QImage MapOfMedianRun(const StudyOptions& options, const PreparedStudy& prepared,
                      const Study& study, const RunGroup& group, size_t g) {
  const size_t place = MedianRunPlace(group.runs);
  const RunTrails median = study.Replay(g, place);
  const MapCaption caption{
      .colony = group.colony,
      .strategy = group.strategy,
      .run = static_cast<uint32_t>(place + 1),
      .runs = options.runs,
      .seed = study.SeedOf(g, place),
      .cycles = median.cycles,
      .bestLength = median.found ? std::optional<float>(median.bestLength) : std::nullopt,
      .optimum = prepared.Optimum(),
      .beforeRestartCycle = median.beforeRestartCycle,
  };
  return PheromoneMap({.graph = prepared.Graph(),
                       .pheromone = median.pheromone,
                       .bestWalk = median.bestWalk,
                       .optimum = ShortestStartGoalPath(prepared.Graph()),
                       .caption = caption},
                      UserLocale().decimalSeparator);
}

/// The animation of the first colony's median run of the first strategy, made again from its
/// seed.
std::string AnimationOfMedianRun(const StudyOptions& options, const PreparedStudy& prepared,
                                 const Study& study, const RunGroup& first) {
  const size_t place = MedianRunPlace(first.runs);
  WatchedRun run(prepared, 0, options.colonies.empty() ? nullptr : &options.colonies.front(),
                 study.SeedOf(0, place));
  return RunAnimation(run, options.animationEvery, UserLocale().decimalSeparator);
}

void WriteOutputs(const StudyOptions& options, const PreparedStudy& prepared, const Study& study,
                  StudyOutputs& outputs, const std::vector<RunFigures>& figures,
                  const std::vector<uint8_t>& strategies, std::optional<double> optimum,
                  const StudyConsole& console) {
  const std::string& separator = UserLocale().decimalSeparator;
  const std::vector<RunGroup> groups = GroupsOf(options, strategies, figures);
  outputs.Complete(
      [&] { return ConvergencePlot(MedianCurves(groups, *outputs.Traces()), optimum, separator); },
      [&](size_t g) { return MapOfMedianRun(options, prepared, study, groups[g], g); },
      [&] { return AnimationOfMedianRun(options, prepared, study, groups.front()); });
  (options.csv ? console.out
               : console.err)(StudyReport(groups, options.colonies, optimum, separator));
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
    UseOutFolder(options);
    return CheckedStudy{std::move(model), HasModelValues(modelText), std::move(*inputs),
                        std::move(outputs)};
  } catch (const AppError&) {
    outputs->Discard();
    throw;
  }
}

bool RunStudy(const StudyOptions& options, CheckedStudy prepared, const StudyConsole& console) {
  const auto fail = [&console](const std::string& message) {
    console.err(message + ".\n");
    return false;
  };
  try {
    WarnOfDefaultModel(options, prepared.modelHasValues, console);
    GrowHeapsInLargeSteps();
    const PreparedStudy shared(*prepared.model, prepared.inputs, options.visibility,
                               BackdropDrawingFor(options, prepared.inputs.size()));
    const std::optional<double> optimum = shared.Optimum();
    if (!optimum)
      console.err(
          "Cíl není ze startu po grafu dosažitelný: mravenci ho nenajdou a sloupec "
          "optimum zůstane prázdný.\n");
    const StudySettings settings(*prepared.model, prepared.inputs.front(), options.visibility,
                                 options.colonies);
    Study study(options, shared, prepared.inputs.size());
    prepared.outputs->SendCsvTo(console.out);
    const std::vector<RunFigures> figures =
        study.Run(console, *prepared.outputs, optimum, settings);
    WriteOutputs(options, shared, study, *prepared.outputs, figures, shared.StrategyNumbers(),
                 optimum, console);
  } catch (...) {
    return fail(FailureMessage(std::current_exception()));
  }
  return true;
}

}  // namespace antpath
