// antpath's exact optimum beside OMPL's sampling planners on the same scenes, in one run.
// Sections:
//   1. The scenes: docs/scenes/, the dense scene, random scenes of 20 to 255 boxes.
//   2. The optimum timed.
//   3. An OMPL problem of the scene: the area, the grown boxes, exact segment tests.
//   4. The budget ladder and the table.
//
// A planner's time on a scene is the smallest budget of the ladder (1 ms ... 5 s) at which the
// median length of its paths over the seeds, each path simplified after planning, is within 1 %
// of the optimum. Budgets and times are the thread's processor time. The budget bounds the
// planning alone: the set-up and the simplifying are not
// counted, in the planners' favour. The planners climb the ladder together, and a scene ends at
// the first budget at which one of them is within 1 %: the others are shown as not within 1 %
// at it (">").

#include <ompl/base/MotionValidator.h>
#include <ompl/base/ProblemDefinition.h>
#include <ompl/base/SpaceInformation.h>
#include <ompl/base/objectives/PathLengthOptimizationObjective.h>
#include <ompl/base/spaces/RealVectorStateSpace.h>
#include <ompl/geometric/PathGeometric.h>
#include <ompl/geometric/PathSimplifier.h>
#include <ompl/geometric/planners/informedtrees/BITstar.h>
#include <ompl/geometric/planners/prm/PRMstar.h>
#include <ompl/geometric/planners/rrt/InformedRRTstar.h>
#include <ompl/geometric/planners/rrt/RRTstar.h>
#include <ompl/util/Console.h>
#include <ompl/util/RandomNumbers.h>

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "files/model_store.h"
#include "scenes.h"
#include "search/box_grid.h"
#include "search/optimum.h"

namespace ob = ompl::base;
namespace og = ompl::geometric;

namespace antpath {
namespace {

// Both sides are timed by the processor time of the thread that plans, so that other load on
// the machine, the runs beside it too, moves neither.
clockid_t ThisThreadsClock() {
  clockid_t clock{};
  pthread_getcpuclockid(pthread_self(), &clock);
  return clock;
}

// A thread's processor time in milliseconds, readable from any thread: a planner may ask
// from a thread of its own.
double ThreadMilliseconds(clockid_t thread) {
  timespec now{};
  clock_gettime(thread, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// ---------------------------------------------------------------------------------------------
// 1. The scenes, each under the exact rule

struct NamedScene {
  std::string name;
  Scene scene;
};

constexpr float kRobot = 0.5f;
constexpr int kRandomScenes = 20;

// A model file of docs/scenes/, from the corner (0, 0) to the opposite one.
NamedScene SceneFile(const std::filesystem::path& file) {
  NamedScene named{file.stem().string(), {}};
  named.scene.yard = LoadModelFile(file);
  named.scene.yard->robotMargin = kRobot;
  named.scene.goalX = static_cast<uint16_t>(named.scene.yard->sizeX);
  named.scene.goalY = static_cast<uint16_t>(named.scene.yard->sizeY);
  return named;
}

std::vector<NamedScene> Scenes() {
  std::vector<NamedScene> scenes;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(ANTPATH_SCENES_DIR))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) scenes.push_back(SceneFile(file));
  scenes.push_back({"dense", DenseScene()});
  for (int i = 0; i < kRandomScenes; ++i) {
    const int boxes = 20 + (int{kModelMaxBlocks} - 20) * i / (kRandomScenes - 1);
    scenes.push_back(
        {"random" + std::to_string(boxes), RandomBoxScene(static_cast<uint32_t>(1000 + i), boxes)});
  }
  for (NamedScene& named : scenes) named.scene.yard->visibility = Visibility::kExact;
  return scenes;
}

// ---------------------------------------------------------------------------------------------
// 2. The optimum, timed as the median of repeated calls

struct TimedOptimum {
  std::optional<Optimum> optimum;
  double milliseconds;
};

TimedOptimum TimeOptimum(const Scene& scene) {
  const auto find = [&scene] {
    return OptimumWithoutGraph(*scene.yard, scene.startX, scene.startY, scene.goalX, scene.goalY);
  };
  TimedOptimum timed{find(), 0};
  std::vector<double> times;
  const clockid_t thread = ThisThreadsClock();
  const double begin = ThreadMilliseconds(thread);
  while (times.size() < 11 || ThreadMilliseconds(thread) - begin < 200) {
    const double start = ThreadMilliseconds(thread);
    const std::optional<Optimum> again = find();
    times.push_back(ThreadMilliseconds(thread) - start);
    if (!again || again->length != timed.optimum->length) std::abort();
  }
  timed.milliseconds = Median(times);
  return timed;
}

// ---------------------------------------------------------------------------------------------
// 3. The scene as an OMPL problem: a point robot in the area among the grown boxes, a state
//    valid outside their open interiors, a motion valid when its open segment crosses none of
//    them (the exact rule, tested through the same grid of boxes as the optimum's).

class Obstacles {
 public:
  explicit Obstacles(const tYard& yard) : boxes(GrownBoxes(yard)), grid(boxes) {}

  bool Free(Point p) const {
    for (const uint32_t b : grid.BoxesNear(p))
      if (StrictlyInside(p, boxes[b])) return false;
    return true;
  }
  bool Passes(Point a, Point b) const { return grid.Blocker(Segment(a, b)) == BoxGrid::kNone; }

 private:
  std::vector<Box> boxes;
  mutable BoxGrid grid;  // its stamps change as it walks
};

Point PointOf(const ob::State* state) {
  const auto* values = state->as<ob::RealVectorStateSpace::StateType>()->values;
  return {values[0], values[1]};
}

class SegmentValidator : public ob::MotionValidator {
 public:
  SegmentValidator(const ob::SpaceInformationPtr& space, const Obstacles& obstacles)
      : ob::MotionValidator(space), obstacles(obstacles) {}

  bool checkMotion(const ob::State* s1, const ob::State* s2) const override {
    if (!si_->isValid(s2) || !obstacles.Passes(PointOf(s1), PointOf(s2))) {
      ++invalid_;
      return false;
    }
    ++valid_;
    return true;
  }
  // Planners that ask where a blocked motion last was valid get its start.
  bool checkMotion(const ob::State* s1, const ob::State* s2,
                   std::pair<ob::State*, double>& lastValid) const override {
    if (checkMotion(s1, s2)) return true;
    if (lastValid.first != nullptr) si_->copyState(lastValid.first, s1);
    lastValid.second = 0;
    return false;
  }

 private:
  const Obstacles& obstacles;
};

enum class PlannerKind { kRrtStar, kInformedRrtStar, kPrmStar, kBitStar };
constexpr std::array<PlannerKind, 4> kPlanners = {PlannerKind::kRrtStar,
                                                  PlannerKind::kInformedRrtStar,
                                                  PlannerKind::kPrmStar, PlannerKind::kBitStar};
constexpr std::array<const char*, 4> kPlannerNames = {"RRT*", "Informed RRT*", "PRM*", "BIT*"};

ob::PlannerPtr MakePlanner(PlannerKind kind, const ob::SpaceInformationPtr& space) {
  switch (kind) {
    case PlannerKind::kRrtStar:
      return std::make_shared<og::RRTstar>(space);
    case PlannerKind::kInformedRrtStar:
      return std::make_shared<og::InformedRRTstar>(space);
    case PlannerKind::kPrmStar:
      return std::make_shared<og::PRMstar>(space);
    case PlannerKind::kBitStar:
      return std::make_shared<og::BITstar>(space);
  }
  return nullptr;
}

/// One planning problem: the scene's space, start, goal and obstacles; for one thread at a time.
class Problem {
 public:
  explicit Problem(const Scene& scene)
      : obstacles(*scene.yard),
        start{static_cast<double>(scene.startX), static_cast<double>(scene.startY)},
        goal{static_cast<double>(scene.goalX), static_cast<double>(scene.goalY)} {
    auto plane = std::make_shared<ob::RealVectorStateSpace>(2);
    ob::RealVectorBounds bounds(2);
    bounds.setLow(0, 0);
    bounds.setHigh(0, scene.yard->sizeX);
    bounds.setLow(1, 0);
    bounds.setHigh(1, scene.yard->sizeY);
    plane->setBounds(bounds);
    space = std::make_shared<ob::SpaceInformation>(plane);
    space->setStateValidityChecker(
        [this](const ob::State* state) { return obstacles.Free(PointOf(state)); });
    space->setMotionValidator(std::make_shared<SegmentValidator>(space, obstacles));
    space->setup();
  }

  /// The length of a path planned for `budget` milliseconds and simplified; none without one.
  std::optional<double> Plan(PlannerKind kind, double budget) const {
    auto definition = std::make_shared<ob::ProblemDefinition>(space);
    ob::ScopedState<> from(space->getStateSpace()), to(space->getStateSpace());
    from[0] = start.x;
    from[1] = start.y;
    to[0] = goal.x;
    to[1] = goal.y;
    definition->setStartAndGoalStates(from, to);
    auto objective = std::make_shared<ob::PathLengthOptimizationObjective>(space);
    objective->setCostThreshold(ob::Cost(0));  // plan for the whole budget
    definition->setOptimizationObjective(objective);
    const ob::PlannerPtr planner = MakePlanner(kind, space);
    planner->setProblemDefinition(definition);
    planner->setup();
    const clockid_t thread = ThisThreadsClock();
    const double end = ThreadMilliseconds(thread) + budget;
    planner->solve(ob::PlannerTerminationCondition(
        [thread, end] { return ThreadMilliseconds(thread) >= end; }));
    std::optional<double> length;
    if (definition->hasExactSolution()) {
      og::PathGeometric path = *definition->getSolutionPath()->as<og::PathGeometric>();
      og::PathSimplifier(space).simplifyMax(path);
      length = path.length();
    }
    return length;
  }

 private:
  Obstacles obstacles;
  ob::SpaceInformationPtr space;
  Point start, goal;
};

// ---------------------------------------------------------------------------------------------
// 4. The ladder and the table

constexpr double kWithin = 1.01;
constexpr std::array<double, 12> kLadder = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};

struct Settings {
  int seeds = 10;
  double maxBudget = 5000;  // milliseconds
  std::string only;         // scenes whose name holds this, all when empty
};

// Climbs the ladder with every planner until one is within 1 % of the optimum: by planner, the
// budget in milliseconds at which it is, 0 where it is not. The runs of a budget, every seed of
// every planner, plan side by side, each on a thread and a problem of its own.
std::array<double, 4> Ladder(const Scene& scene, double optimum, const Settings& settings,
                             double& lastBudget) {
  std::array<double, 4> reached{};
  const auto seeds = static_cast<size_t>(settings.seeds);
  for (const double budget : kLadder) {
    if (budget > settings.maxBudget) break;
    lastBudget = budget;
    std::vector<std::vector<double>> lengths(kPlanners.size(), std::vector<double>(seeds));
    {
      std::vector<std::jthread> runs;
      for (size_t p = 0; p < kPlanners.size(); ++p)
        for (size_t seed = 0; seed < seeds; ++seed)
          runs.emplace_back([&, p, seed] {
            lengths[p][seed] = Problem(scene)
                                   .Plan(kPlanners[p], budget)
                                   .value_or(std::numeric_limits<double>::infinity());
          });
    }
    bool any = false;
    for (size_t p = 0; p < kPlanners.size(); ++p) {
      if (Median(lengths[p]) <= kWithin * optimum) {
        reached[p] = budget;
        any = true;
      }
    }
    if (any) break;
  }
  return reached;
}

std::string Figure(double value, int decimals) {
  char text[32];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, end.ptr);
}

std::optional<Settings> SettingsOf(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i], value = argv[i + 1];
    int number = 0;
    const bool whole =
        std::from_chars(value.data(), value.data() + value.size(), number).ec == std::errc{};
    if (option == "--seeds" && whole && number > 0)
      settings.seeds = number;
    else if (option == "--max-ms" && whole && number > 0)
      settings.maxBudget = number;
    else if (option == "--scenes")
      settings.only = value;
    else
      return std::nullopt;
  }
  if (argc % 2 == 0) return std::nullopt;
  return settings;
}

int Run(const Settings& settings) {
  ompl::msg::setLogLevel(ompl::msg::LOG_NONE);
  ompl::RNG::setSeed(1);
  std::printf("| scene | boxes | optimum | antpath ms |");
  for (const char* name : kPlannerNames) std::printf(" %s ms |", name);
  std::printf(" fastest / antpath |\n|---|---|---|---|---|---|---|---|---|\n");
  for (const NamedScene& named : Scenes()) {
    if (named.name.find(settings.only) == std::string::npos) continue;
    const TimedOptimum timed = TimeOptimum(named.scene);
    if (!timed.optimum) {
      std::printf("| %s | %d | none |\n", named.name.c_str(), named.scene.yard->blockCount);
      continue;
    }
    double lastBudget = 0;
    const std::array<double, 4> reached =
        Ladder(named.scene, timed.optimum->length, settings, lastBudget);
    std::printf("| %s | %d | %s | %s |", named.name.c_str(), named.scene.yard->blockCount,
                Figure(timed.optimum->length, 3).c_str(), Figure(timed.milliseconds, 3).c_str());
    double fastest = std::numeric_limits<double>::infinity();
    for (const double budget : reached) {
      if (budget > 0) {
        std::printf(" %s |", Figure(budget, 0).c_str());
        fastest = std::min(fastest, budget);
      } else {
        std::printf(" > %s |", Figure(lastBudget, 0).c_str());
      }
    }
    if (fastest < std::numeric_limits<double>::infinity())
      std::printf(" %s |\n", Figure(fastest / timed.milliseconds, 0).c_str());
    else
      std::printf(" > %s |\n", Figure(lastBudget / timed.milliseconds, 0).c_str());
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace
}  // namespace antpath

int main(int argc, char** argv) {
  const std::optional<antpath::Settings> settings = antpath::SettingsOf(argc, argv);
  if (!settings) {
    std::fprintf(stderr, "usage: planner_bench [--seeds N] [--max-ms N] [--scenes PART]\n");
    return 1;
  }
  return antpath::Run(*settings);
}
