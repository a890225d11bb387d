#include "search/antarium.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "platform/random.h"
#include "render/canvas.h"
#include "seams.h"
#include "search/shortest_path.h"

namespace antpath {

namespace {

struct Box {
  float x1, y1, x2, y2;
};

struct Scene {
  uint16_t sizeX, sizeY;
  std::vector<Box> boxes;
  uint16_t startX, startY, goalX, goalY;
};

// One wall (4, 2)-(6, 8) between start and goal. The graph is a ring: start - (4, 2) - (6, 2) -
// goal below the wall, start - (4, 8) - (6, 8) - goal above it, and the wall's sides (4, 2) -
// (4, 8) and (6, 2) - (6, 8). Every edge from start or goal is sqrt 13 long, the wall is 2 wide.
const Scene kRing{10, 10, {{4, 2, 6, 8}}, 2, 5, 8, 5};
const Scene kRingGoalInWall{10, 10, {{4, 2, 6, 8}}, 2, 5, 5, 3};
const Scene kRingStartInWall{10, 10, {{4, 2, 6, 8}}, 5, 5, 8, 1};
const Scene kOpen{10, 10, {}, 1, 1, 4, 5};
const Scene kOpen20x10{20, 10, {}, 1, 1, 4, 5};
// A 1 x 1 yard whose only walk climbs over a wall: 2 sqrt(0.2^2 + 0.9^2) + 0.6 = 2.4439, longer
// than the squared diagonal 2.
const Scene kTinyDetour{1, 1, {{0.2f, -0.5f, 0.8f, 0.9f}}, 0, 0, 1, 0};

struct Point {
  float x, y;
};

const float kSqrt13 = std::sqrt(13.0f);
// Walks of the ring.
const std::vector<Point> kBelow{{2, 5}, {4, 2}, {6, 2}, {8, 5}};
const float kBelowLength = kSqrt13 + 2 + kSqrt13;
const std::vector<Point> kUpTheWall{{2, 5}, {4, 2}, {4, 8}, {6, 8}, {8, 5}};
const float kUpTheWallLength = kSqrt13 + 6 + 2 + kSqrt13;

bool SamePath(const std::vector<tNode*>& found, const std::vector<Point>& expected) {
  if (found.size() != expected.size()) return false;
  for (size_t i = 0; i < found.size(); ++i)
    if (std::abs(found[i]->x - expected[i].x) > 1e-5f ||
        std::abs(found[i]->y - expected[i].y) > 1e-5f)
      return false;
  return true;
}

std::string Describe(const std::vector<tNode*>& path) {
  std::ostringstream text;
  text << "best path:";
  for (const tNode* node : path) text << " (" << node->x << ", " << node->y << ")";
  return text.str();
}

struct Criteria {
  uint16_t maxCycles = 0, maxGoalHits = 0;
  std::optional<uint32_t> timeLimitMs;
  bool cycles = false, goalHits = false;
};
Criteria Cycles(uint16_t n) {
  return {n, 0, std::nullopt, true, false};
}
Criteria GoalHits(uint16_t n) {
  return {0, n, std::nullopt, false, true};
}
Criteria CyclesAndTime(uint16_t n, uint32_t ms) {
  return {n, 0, ms, true, false};
}

void Configure(tAntarium& colony, const Scene& scene, uint16_t antCount, const Criteria& stop) {
  colony.CreateYard(scene.sizeX, scene.sizeY);
  for (const Box& box : scene.boxes) colony.yard->AddBlock(box.x1, box.y1, box.x2, box.y2);
  colony.startX = scene.startX;
  colony.startY = scene.startY;
  colony.goalX = scene.goalX;
  colony.goalY = scene.goalY;
  colony.antCount = antCount;
  colony.strategy = 2;
  colony.evaporation = 0.5f;
  colony.alpha = 0;  // shares follow the desirabilities alone, whatever was deposited
  colony.beta = 1;
  colony.useMaxCycles = stop.cycles;
  colony.maxCycles = stop.maxCycles;
  colony.useMaxGoalHits = stop.goalHits;
  colony.maxGoalHits = stop.maxGoalHits;
  colony.useTimeLimit = stop.timeLimitMs.has_value();
  colony.timeLimitMs = stop.timeLimitMs.value_or(0);
}

// Runs with a clock that advances one millisecond per reading (plus an optional jump once the
// roulette has drawn a given number of times) and with scripted draws, 1 once the script ends.
// A draw of 1 takes the lowest unvisited neighbour; the goal is taken whenever it is a neighbour.
class RunTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  QTemporaryDir folder;
  uint32_t clockStartMs = 1'000;
  uint32_t clockReads = 0;
  size_t jumpAfterDraw = 0;  // 0: no jump
  uint32_t jumpMs = 0;
  std::vector<uint32_t> script;
  size_t draws = 0;
  Canvas image{680, 649};
  const ScopedProgramFolder programFolder{folder.path().toStdString()};
  const ScopedClock clock{[this] {
    const uint32_t jump = jumpAfterDraw > 0 && draws >= jumpAfterDraw ? jumpMs : 0;
    return (clockStartMs + clockReads++ + jump) % kMillisecondsPerDay;
  }};
  const ScopedRandomSource random{[this](uint32_t bound) {
    const uint32_t draw = draws < script.size() ? script[draws] : 1;
    ++draws;
    return draw % bound;
  }};
};

TEST_F(RunTest, Scenarios) {
  struct Case {
    const char* name;
    const Scene& scene;
    uint16_t antCount;
    Criteria stop;
    std::vector<uint32_t> draws;
    uint32_t clockStartMs;
    size_t jumpAfterDraw;  // the clock jumps 5000 ms once this many draws are made; 0: never
    uint16_t cycle;
    uint8_t found;
    std::vector<Point> bestPath;
    float bestLength;
    uint32_t minElapsedMs, maxElapsedMs;
  };
  const Case cases[] = {
      {"cycle limit 5", kRing, 1, Cycles(5), {}, 1'000, 0, 5, 1, kBelow, kBelowLength, 0, 200},
      {"goal-arrival limit 3, three ants",
       kRing,
       3,
       GoalHits(3),
       {},
       1'000,
       0,
       3,
       1,
       kBelow,
       kBelowLength,
       0,
       200},
      {"time limit 0 besides a cycle limit",
       kRing,
       1,
       CyclesAndTime(5, 0),
       {},
       1'000,
       0,
       1,
       0,
       {},
       200,
       0,
       10},
      {"goal-arrival limit 0 on a 20 x 10 model",
       kOpen20x10,
       1,
       GoalHits(0),
       {},
       1'000,
       0,
       1,
       0,
       {},
       500,
       0,
       10},
      {"start without neighbours",
       kRingStartInWall,
       1,
       Cycles(5),
       {},
       1'000,
       0,
       1,
       0,
       {},
       200,
       0,
       10},
      // Cycle 1 climbs the wall (draws 1, 60, 1, 1); the time limit expires after the first step
      // of cycle 2, which would have found the shorter walk below.
      {"time limit expiring mid-phase after an arrival",
       kRing,
       1,
       CyclesAndTime(10, 2'000),
       {1, 60, 1, 1},
       1'000,
       5,
       2,
       1,
       kUpTheWall,
       kUpTheWallLength,
       5'000,
       5'100},
      // Cycle 2 goes above the wall (draws 99, 50, 1), exactly as long as the walk below.
      {"equal-length arrivals keep the first",
       kRing,
       1,
       Cycles(2),
       {1, 1, 1, 99, 50, 1},
       1'000,
       0,
       2,
       1,
       kBelow,
       kBelowLength,
       0,
       100},
      {"unreachable goal ended by the 15000 ms cap",
       kRingGoalInWall,
       1,
       Cycles(5),
       {},
       1'000,
       0,
       1,
       0,
       {},
       200,
       15'001,
       15'010},
      {"start and goal joined, two ants",
       kOpen,
       2,
       Cycles(3),
       {},
       1'000,
       0,
       3,
       1,
       {{1, 1}, {4, 5}},
       5,
       0,
       100},
      {"an arrival longer than the squared diagonal",
       kTinyDetour,
       1,
       Cycles(2),
       {},
       1'000,
       0,
       2,
       1,
       {{0, 0}, {0.2f, 0.9f}, {0.8f, 0.9f}, {1, 0}},
       2 * std::sqrt(0.85f) + 0.6f,
       0,
       100},
      {"a run across midnight",
       kRing,
       1,
       CyclesAndTime(5, 1'000),
       {},
       86'399'990,
       0,
       5,
       1,
       kBelow,
       kBelowLength,
       0,
       200},
      {"no ants", kRing, 0, Cycles(5), {}, 1'000, 0, 1, 0, {}, 200, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clockStartMs = c.clockStartMs;
    clockReads = 0;
    jumpAfterDraw = c.jumpAfterDraw;
    jumpMs = 5'000;
    script = c.draws;
    draws = 0;
    tAntarium colony;
    colony.image = &image;
    Configure(colony, c.scene, c.antCount, c.stop);

    colony.Run();

    EXPECT_EQ(colony.runStarted, 1);
    EXPECT_EQ(colony.ants.size(), c.antCount);
    EXPECT_EQ(colony.cycle, c.cycle);
    EXPECT_EQ(colony.found, c.found);
    EXPECT_NEAR(colony.bestLength, c.bestLength, 1e-4);
    EXPECT_TRUE(SamePath(colony.bestPath, c.bestPath)) << Describe(colony.bestPath);
    const uint32_t elapsed = ElapsedMs(colony.startTimeMs, colony.endTimeMs);
    EXPECT_GE(elapsed, c.minElapsedMs);
    EXPECT_LE(elapsed, c.maxElapsedMs);
  }
}

// The pixels where two pictures of the same size differ, as their bounding box and count.
struct Difference {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Difference Compare(const QImage& a, const QImage& b) {
  Difference d;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      ++d.count;
      d.left = std::min(d.left, x);
      d.top = std::min(d.top, y);
      d.right = std::max(d.right, x);
      d.bottom = std::max(d.bottom, y);
    }
  }
  return d;
}

/// Where the finished run's picture differs from its scene drawn afresh: what the run writes
/// beyond the drawing.
Difference MarksBeyondTheScene(tAntarium& colony) {
  Canvas* runPicture = colony.image;
  Canvas sceneOnly(runPicture->Width(), runPicture->Height());
  colony.image = &sceneOnly;
  colony.Draw();
  colony.image = runPicture;
  return Compare(runPicture->Picture(), sceneOnly.Picture());
}

TEST_F(RunTest, NotFoundTextStandsAtTheMiddleOfTheImage) {
  tAntarium colony;
  colony.image = &image;
  Configure(colony, kRingGoalInWall, 1, CyclesAndTime(5, 0));
  colony.Run();
  ASSERT_EQ(colony.found, 0);

  const Difference text = MarksBeyondTheScene(colony);
  EXPECT_GT(text.count, 100) << "the text should cover many pixels";
  EXPECT_GE(text.left, 340);
  EXPECT_LT(text.left, 350);
  EXPECT_GE(text.top, 324);
  EXPECT_LT(text.top, 340);
  EXPECT_LT(text.bottom, 324 + 35);
}

TEST_F(RunTest, FoundPathLeavesNoText) {
  tAntarium colony;
  colony.image = &image;
  Configure(colony, kRing, 1, Cycles(1));
  colony.Run();
  ASSERT_EQ(colony.found, 1);

  EXPECT_EQ(MarksBeyondTheScene(colony).count, 0);
}

TEST_F(RunTest, WritesTheRecordOfTheRun) {
  tAntarium colony;
  colony.image = &image;
  Configure(colony, kRing, 1, Cycles(2));
  colony.Run();

  const std::filesystem::path records = folder.path().toStdString() + "/Reseni";
  int snapshots = 0, reports = 0;
  for (const auto& entry : std::filesystem::directory_iterator(records)) {
    if (entry.path().filename() == "res.txt") continue;
    snapshots += entry.path().extension() == ".jpg";
    reports += entry.path().extension() == ".txt";
  }
  EXPECT_TRUE(std::filesystem::exists(records / "res.txt"));
  EXPECT_EQ(snapshots, 1);
  EXPECT_EQ(reports, 1);
}

TEST_F(RunTest, FailingReportLeavesTheResultSet) {
  // A file where the folder of the records should be: no record can be written.
  std::filesystem::create_directories(folder.path().toStdString());
  { std::ofstream(folder.path().toStdString() + "/Reseni") << "in the way"; }
  tAntarium colony;
  colony.image = &image;
  Configure(colony, kRing, 1, Cycles(3));
  EXPECT_THROW(colony.Run(), AppError);
  EXPECT_EQ(colony.cycle, 3);
  EXPECT_EQ(colony.found, 1);
  EXPECT_NEAR(colony.bestLength, kBelowLength, 1e-4);
}

// Random scenes and random draws: whatever the colony finds is a real walk of the graph, never
// shorter than the shortest one, and pheromone stays the same in both directions of an edge.
TEST(RunInvariants, RandomScenes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const ScopedProgramFolder programFolder(folder.path().toStdString());
  uint32_t clockMs = 0;
  const ScopedClock clock([&clockMs] { return clockMs++ % kMillisecondsPerDay; });
  std::mt19937 generator(77);
  const ScopedRandomSource random([&generator](uint32_t bound) {
    return std::uniform_int_distribution<uint32_t>(0, bound - 1)(generator);
  });
  std::uniform_real_distribution<float> corner(0, 36), side(1, 8);
  std::uniform_int_distribution<int> point(0, 40), boxCount(0, 12), strategy(1, 5);
  const float alphas[] = {0.5f, 1, 3};
  int foundScenes = 0;
  for (int sceneNumber = 0; sceneNumber < 30; ++sceneNumber) {
    SCOPED_TRACE(sceneNumber);
    Scene scene{40, 40, {}, 0, 0, 0, 0};
    for (int b = boxCount(generator); b > 0; --b) {
      const float x = corner(generator), y = corner(generator);
      scene.boxes.push_back({x, y, x + side(generator), y + side(generator)});
    }
    scene.startX = point(generator);
    scene.startY = point(generator);
    scene.goalX = point(generator);
    scene.goalY = point(generator);
    Canvas image(680, 649);
    tAntarium colony;
    colony.image = &image;
    Configure(colony, scene, 4, Cycles(15));
    colony.alpha = alphas[sceneNumber % 3];
    colony.beta = 2;
    colony.strategy = static_cast<uint8_t>(strategy(generator));
    colony.Run();

    const tYard& yard = *colony.yard;
    const std::optional<double> shortest = ShortestStartGoalDistance(yard);
    if (!shortest) {
      EXPECT_EQ(colony.found, 0);
      EXPECT_TRUE(colony.bestPath.empty());
    }
    if (colony.found == 1) {
      ++foundScenes;
      ASSERT_GE(colony.bestPath.size(), 2u);
      EXPECT_EQ(colony.bestPath.front(), yard.nodes[yard.nodeCount - 2].get());
      EXPECT_EQ(colony.bestPath.back(), yard.nodes[yard.nodeCount - 1].get());
      float walked = 0;
      for (size_t i = 1; i < colony.bestPath.size(); ++i) {
        const uint16_t from = colony.bestPath[i - 1]->index, to = colony.bestPath[i]->index;
        const auto& joined = yard.neighbours[from];
        EXPECT_TRUE(std::find(joined.begin(), joined.end(), to) != joined.end())
            << from << " - " << to << " is no edge";
        walked += yard.distance[to][from];
      }
      std::vector<tNode*> distinct = colony.bestPath;
      std::sort(distinct.begin(), distinct.end());
      EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end())
          << "a walk visits every node once";
      EXPECT_NEAR(colony.bestLength, walked, 1e-5f * walked);
      ASSERT_TRUE(shortest.has_value());
      EXPECT_GE(colony.bestLength, *shortest * (1 - 1e-6));
    }
    for (size_t r = 0; r < yard.nodeCount; ++r)
      for (size_t c = 0; c < r; ++c)
        ASSERT_EQ(yard.pheromone[r][c], yard.pheromone[c][r]) << r << ", " << c;
  }
  EXPECT_GT(foundScenes, 10) << "most random scenes should let the colony arrive";
}

}  // namespace

}  // namespace antpath
