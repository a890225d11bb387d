/*
 * Checks where the map lands in its box, then what the picture and the text of a watched run show.
 * The placement cases try MapPlacement::Filling alone on a bare yard. The fixture's tests step a
 * WatchedRun while one WatchFrames, built over it beforehand, draws or describes its state after
 * the steps. The ant test finds its pixels through MapPlacement too, so it leans on the placement
 * cases for the numbers themselves.
 */
#include "study/pictures/watch_frame.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <memory>
#include <string>

#include "case_name.h"
#include "inputs/search_inputs.h"
#include "search/yard.h"
#include "study/pictures/pheromone_map.h"
#include "study/run/study_run.h"
#include "study/run/watched_run.h"
#include "wide_scene.h"

namespace antpath {

namespace {

const QColor kAnt(220, 0, 220);
const QColor kBlack(0, 0, 0);

struct PlacementCase {
  const char* name;
  int sizeX, sizeY;
  QRect box;
  double left, top, scale;  ///< worked out by hand: the area's corner and pixels per unit
};

// The scale is the smaller of box width over area width and box height over area height, and the
// room left over is split evenly. For 1000 x 60 in 900 x 600 at (10, 10) that is min(0.9, 10) =
// 0.9, so the map is 54 pixels high and its top is 10 + (600 - 54) / 2 = 283.
const PlacementCase kPlacements[] = {
    {"square area in a wide box", 10, 10, QRect(0, 0, 300, 100), 100, 0, 10},
    {"wide area in a square box", 100, 10, QRect(0, 0, 500, 500), 0, 225, 5},
    {"tall area, box off the origin", 10, 40, QRect(20, 10, 200, 200), 95, 10, 5},
    {"1000 x 60 fills the width", 1000, 60, QRect(10, 10, 900, 600), 10, 283, 0.9},
    // An area of no width is placed as one of a unit.
    {"no width", 0, 10, QRect(0, 0, 300, 100), 145, 0, 10},
    {"largest width, one high", 65535, 1, QRect(0, 0, 65535, 100), 0, 49.5, 1},
};

class AreaFillsItsBox : public testing::TestWithParam<PlacementCase> {};

// Pixels count downwards while the scene's y grows upwards, so the left edge is read from the
// lower-left corner and the top from the upper-right one. With no width both corners share the x
// of 145, and the expected difference is 0.
TEST_P(AreaFillsItsBox, KeepingItsProportions) {
  const PlacementCase& c = GetParam();
  const tYard graph(static_cast<uint16_t>(c.sizeX), static_cast<uint16_t>(c.sizeY));
  const MapPlacement placement = MapPlacement::Filling(graph, c.box);
  const QPointF lowerLeft = placement.Pixel(0, 0);
  const QPointF upperRight = placement.Pixel(c.sizeX, c.sizeY);
  EXPECT_DOUBLE_EQ(lowerLeft.x(), c.left);
  EXPECT_DOUBLE_EQ(upperRight.y(), c.top);
  EXPECT_DOUBLE_EQ(upperRight.x() - lowerLeft.x(), c.sizeX * c.scale);
  EXPECT_DOUBLE_EQ(lowerLeft.y() - upperRight.y(), c.sizeY * c.scale);
}

INSTANTIATE_TEST_SUITE_P(Placements, AreaFillsItsBox, testing::ValuesIn(kPlacements), ByCaseName());

class WatchFrame : public testing::Test {
 protected:
  // Has to stay above study, whose initialiser dereferences it: members are initialised in the
  // order of their declaration.
  std::unique_ptr<tYard> model = WideModel();
  PreparedStudy study{*model, {WideInputs()}, Visibility::kRectangle, BackdropDrawing::kOnRequest};
  StudyColony walkAll{"vsichni", {.walk = WalkRule::kAll}};
};

TEST_F(WatchFrame, ShowsEveryAntWhereItStands) {
  WatchedRun run(study, 0, &walkAll, 5);
  const QSize size(kMinFrameWidth, 400);
  WatchFrames frames(run, size, ",");
  // The same box the frame must use for its map: 10 pixels free on each side, and below the map
  // kFrameBand besides. A change of the frame's layout has to be repeated here.
  const MapPlacement placement = MapPlacement::Filling(
      run.Graph(), QRect(10, 10, size.width() - 20, size.height() - 20 - kFrameBand));
  while (run.Step()) {
    const QImage& frame = frames.Draw();
    ASSERT_EQ(frame.size(), size);
    for (size_t k = 0; k < run.AntCount(); ++k) {
      const AntPlace ant = run.Ant(k);
      const QPoint centre = placement.Pixel(*run.Graph().nodes[ant.node]);
      // The disc's centre, or the square's, is the ant's colour whatever lies beneath.
      EXPECT_EQ(frame.pixelColor(centre), ant.stuck ? kBlack : kAnt) << "ant " << k;
    }
  }
}

TEST_F(WatchFrame, ReadsOutTheRunInTheUsersNotation) {
  WatchedRun run(study, 0, nullptr, 5);
  WatchFrames frames(run, QSize(kMinFrameWidth, 400), ",");
  // Before the first step there is no best walk, so a dash stands in place of its length.
  EXPECT_TRUE(frames.Readout().starts_with("cyklus 0, příchodů 0, nejlepší délka –, čas kolonie "))
      << frames.Readout();
  // Only the state after the last cycle is read, so the loop has nothing to do but step.
  while (run.Step()) {
  }
  ASSERT_TRUE(run.Found());
  const std::string readout = frames.Readout();
  const std::string start = "cyklus 30, příchodů " + std::to_string(run.Arrivals()) + ", ";
  EXPECT_TRUE(readout.starts_with(start)) << readout;
  EXPECT_NE(readout.find(", nejlepší / optimum 1,"), std::string::npos) << readout;
  EXPECT_NE(readout.find(" ms"), std::string::npos) << readout;
  EXPECT_EQ(readout.find("restart"), std::string::npos) << readout;
}

}  // namespace

}  // namespace antpath
