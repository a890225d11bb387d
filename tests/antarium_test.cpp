/*
 * Runs whole tAntarium searches and checks what they leave behind: the result fields, the picture
 * and the record files. Configure copies a scene and its stop criteria into a colony's fields, and
 * Run then does the work. RunTest replaces the clock, the random source and the program folder, so
 * its outcomes do not depend on real time or chance. The picture tests redraw the scene on a
 * second canvas and compare pixels, and the last test checks general rules on seeded random
 * scenes.
 */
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

#include "colony_scenes.h"
#include "platform/app_error.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "platform/random.h"
#include "render/canvas.h"
#include "seams.h"
#include "search/shortest_path.h"

namespace antpath {

namespace {

// The colony's image is not set here, so each test assigns it separately. The scene test also
// overrides alpha, beta and strategy, which works only after this call.
void Configure(tAntarium& colony, const Scene& scene, uint16_t antCount, const Criteria& stop) {
  colony.yard = YardOf(scene);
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
  // The flag carries whether a limit exists, so a limit of 0 ms stays distinct from no limit,
  // although both store 0 in timeLimitMs.
  colony.useTimeLimit = stop.timeLimitMs.has_value();
  colony.timeLimitMs = stop.timeLimitMs.value_or(0);
}

// Runs with a clock that advances one millisecond per reading (plus an optional jump once the
// roulette has drawn a given number of times) and with scripted draws, 1 once the script ends.
// A draw of 1 takes the lowest unvisited neighbour; the goal is taken whenever it is a neighbour.
class RunTest : public testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no search runs without its
  // temporary folder.
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  // Declaration order matters. The folder must exist before programFolder takes its path, and
  // members are destroyed in reverse, so the override ends before the directory is deleted. The
  // counters and the script likewise outlive the two lambdas that read them through this.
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
    // Readings start at 1000, 1001, 1002. With jumpAfterDraw 3 and jumpMs 500, a third reading
    // taken after three draws gives 1502, and later readings keep the jump. The remainder wraps
    // the value at midnight.
    return (clockStartMs + clockReads++ + jump) % kMillisecondsPerDay;
  }};
  const ScopedRandomSource random{[this](uint32_t bound) {
    // The remainder keeps a scripted value within the bound: 7 with bound 5 gives 2, and the
    // default 1 becomes 0 when the bound is 1. The bound must not be 0.
    const uint32_t draw = draws < script.size() ? script[draws] : 1;
    ++draws;
    return draw % bound;
  }};
};

// The pixels where two pictures of the same size differ, as their bounding box and count.
struct Difference {
  int count = 0;
  // The extreme starting values let the first differing pixel set all four edges. Without any
  // difference the box stays inverted, left beyond right, so count has to be checked first. The
  // edges are inclusive.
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
  // Draw paints into whatever image points at, so the colony is lent a blank canvas of the same
  // size. The pointer must be put back before returning, because sceneOnly dies here.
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
  // The middle of a 680 x 649 image is 340, 324 in whole pixels. The text begins there rather than
  // being centred on it, and the upper limits leave room for the blank margin around the glyphs.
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
    // res.txt shares its extension with the reports, so counting it would make reports 2 instead
    // of 1.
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
  // The full three cycles show that the search had ended before the record failed, so a caller
  // that catches the error can still use the result.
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
  // The fixed seed makes a failing scene repeatable, though the standard distributions may map the
  // same engine output differently in another standard library.
  std::mt19937 generator(77);
  const ScopedRandomSource random([&generator](uint32_t bound) {
    // The distribution includes both ends, hence bound - 1. A bound of 0 would wrap round to the
    // largest uint32_t.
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
      // Braces evaluate from left to right, so the width is drawn before the height. Boxes may
      // overlap, and a corner near 36 with a side near 8 reaches beyond the 40-unit field.
      scene.boxes.push_back({x, y, x + side(generator), y + side(generator)});
    }
    // Nothing keeps the start and goal apart or out of the boxes, so scenes without a route are
    // part of the test.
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
    // Only one direction is checked: without a route nothing may be found, but a colony may miss a
    // route that exists.
    if (!shortest) {
      EXPECT_EQ(colony.found, 0);
      EXPECT_TRUE(colony.bestPath.empty());
    }
    if (colony.found == 1) {
      ++foundScenes;
      ASSERT_GE(colony.bestPath.size(), 2u);
      // The yard keeps the start as its last node but one and the goal as its last.
      EXPECT_EQ(colony.bestPath.front(), yard.nodes[yard.nodeCount - 2].get());
      EXPECT_EQ(colony.bestPath.back(), yard.nodes[yard.nodeCount - 1].get());
      float walked = 0;
      for (size_t i = 1; i < colony.bestPath.size(); ++i) {
        const uint32_t from = colony.bestPath[i - 1]->index, to = colony.bestPath[i]->index;
        const auto& joined = yard.neighbours[from];
        EXPECT_TRUE(std::find(joined.begin(), joined.end(), to) != joined.end())
            << from << " - " << to << " is no edge";
        walked += yard.distance[to][from];
      }
      // Sorting needs a copy, since bestPath must keep its walking order. Duplicates become
      // adjacent, and unique returns the end only if there were none.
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
  // Guards against a test that passes because the path checks above hardly ever ran.
  EXPECT_GT(foundScenes, 10) << "most random scenes should let the colony arrive";
}

}  // namespace

}  // namespace antpath
