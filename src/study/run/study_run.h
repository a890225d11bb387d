#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "inputs/search_inputs.h"
#include "platform/clock.h"
#include "render/canvas.h"
#include "render/scene_backdrop.h"
#include "search/colony.h"
#include "search/scene_change.h"
#include "search/variant_colony.h"
#include "search/visibility.h"
#include "search/yard.h"
#include "study/run/colony_option.h"
#include "study/run/recorded_run.h"
#include "study/run/run_result.h"

class tAntarium;

namespace antpath {

/// An antarium holding a copy of the model and the inputs transferred as by the Start action,
/// ready to run; its graph will follow the `visibility` rule. Under the exact rule a model of
/// more obstacles than a model file holds (kModelMaxBlocks) gets the graph of tangent edges
/// (GraphEdges::kTangent), as short a shortest walk with about half the edges.
tAntarium ColonyFor(const tYard& model, const SearchInputs& inputs,
                    Visibility visibility = Visibility::kRectangle);

/// Notes the settings and the outcome of a finished run in its result: the columns of its row.
void NoteRun(const ColonySettings& settings, const ColonyOutcome& outcome, RunResult& result);

/// What a worker of a study reuses from run to run, so that a run allocates no matrix and no
/// picture: the yard the run walks and the canvas of its snapshot.
struct RunBuffers {
  tYard yard{0, 0};
  std::optional<Canvas> image;  ///< a copy of the study's backdrop from the first run on
};

/// Which run of a study to make and what to keep of it.
struct RunPlan {
  uint32_t run = 1;                     ///< 1 ... runs
  std::optional<uint64_t> seed;         ///< none: the calling thread's source
  const StudyColony* colony = nullptr;  ///< none: the system's own colony loop
  bool keepTrace = false;               ///< the best length after every cycle
  bool record = true;                   ///< the run records itself (WriteRunRecord)
  /// When set (from any thread), the run stops before its next ant step by raising RunCancelled.
  const std::atomic<bool>* cancel = nullptr;
  /// The changes of the run's world (RunWithChanges); none or none in it: the world stays. A run
  /// with changes records nothing.
  const ChangeSchedule* changes = nullptr;
};

/// A run stopped by its plan's cancel before it finished; it has written nothing.
class RunCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "run cancelled"; }
};

/// What a run leaves on its graph, for a map of it.
struct RunTrails {
  /// The replay found what the run recorded; otherwise it is no picture of the run.
  bool reproduced = false;
  bool found = false;
  float bestLength = 0;  ///< model units; meaningful when found
  uint16_t cycles = 0;
  /// The pheromone on every edge, row by row in the order of the graph's neighbour lists: as the
  /// run left it, or just before the colony's last restart when the run ended fewer cycles after
  /// it than the colony waits before a restart, too few for the trails to form again.
  std::vector<float> pheromone;
  std::optional<uint16_t> beforeRestartCycle;  ///< the restart's cycle, when before it
  std::vector<uint32_t> bestWalk;  ///< node indices, start first; empty when it found none
};

/// Where the backdrop most runs of a study need is drawn: on a thread of its own beside the first
/// runs, or by PreparedStudy::DrawBackdrop where the runs take every core, so that no thread
/// takes turns with a worker for one.
enum class BackdropDrawing { kAside, kOnRequest };

/// What every run of a study shares, made once: each strategy's colony settings as the Start
/// action transfers them, the graph built once, and the backdrops of the runs' pictures. A run
/// gives what the system's own Run gives for the same inputs and draws, record included.
class PreparedStudy {
 public:
  /// `model` as loaded; `inputs` of every strategy, checked, which differ in the strategy only.
  PreparedStudy(const tYard& model, const std::vector<SearchInputs>& inputs,
                Visibility visibility = Visibility::kRectangle,
                BackdropDrawing drawing = BackdropDrawing::kAside);

  /// Draws the backdrop most runs will need, on the calling thread, when it is drawn on request
  /// and not drawn yet; otherwise returns at once. A run draws what it needs and is not drawn.
  void DrawBackdrop() const;

  /// The shortest start-goal distance on the graph of every run (Dijkstra); none when the
  /// graph does not reach the goal.
  std::optional<double> Optimum() const { return optimum; }
  /// The number of each strategy, in the order of the inputs.
  std::vector<uint8_t> StrategyNumbers() const;
  /// The graph of every run, as prepared.
  const tYard& Graph() const { return graph.Yard(); }
  const PreparedGraph& Prepared() const { return graph; }
  size_t StrategyCount() const { return strategies.size(); }
  /// The colony settings of the strategy at position `strategy` of the inputs.
  const ColonySettings& Settings(size_t strategy) const { return strategies[strategy].settings; }

  /// The plan's run of the strategy at position `strategy` of the inputs, walked by the plan's
  /// colony, on the calling thread, with its record under ProgramFolder()/Reseni when the plan
  /// asks for one. With a seed the run draws from the seeded source, otherwise from the calling
  /// thread's source, the clock-seeded one on a worker. Runs on several threads at once need
  /// buffers of their own.
  /// A record that cannot be written raises AppError.
  RunResult Run(size_t strategy, const RunPlan& plan, RunBuffers& buffers) const;
  /// The plan's run walked again, seeded, on the calling thread, for what it leaves on the
  /// graph: it walks as Run walked it, ends where `recorded` says the run ended, whatever the
  /// clock (ReplaySettings), says whether it found what the run found, and records nothing.
  RunTrails Replay(size_t strategy, const RunPlan& plan, const RecordedRun& recorded) const;

 private:
  struct Strategy {
    ColonySettings settings;
    float evaporation;  ///< reported, not applied
  };

  /// The plan's walk; the results of its changes in `changes`, when it has any.
  ColonyRun Walk(const ColonySettings& settings, const RunPlan& plan, const Clock& clock,
                 tYard& yard, const CycleObserver& onCycle, BeforeRestart* beforeRestart = nullptr,
                 std::vector<ChangeResult>* changes = nullptr) const;

  PreparedStudy(tAntarium first, const tYard& model, const std::vector<SearchInputs>& inputs,
                Visibility visibility, BackdropDrawing drawing);

  std::vector<Strategy> strategies;
  std::shared_future<Canvas> labelled;  ///< the labels of every node, for the backdrops
  PreparedGraph graph;
  std::optional<double> optimum;
  BackdropDrawing drawing;
  /// The backdrops of the runs that found nothing and of those that found a path. The one most
  /// runs will need is drawn as `drawing` says, aside while the first runs walk, since no run
  /// needs one before its walking is over; the other by the first run that needs it.
  std::array<std::shared_future<std::unique_ptr<const SceneBackdrop>>, 2> backdrops;
};

}  // namespace antpath
