// The lab's scene refuses a start or goal with antpath-batch's own message and runs nothing;
// a scene it accepts has the graph and the optimum of the batch's runs.

#include "lab/scene_check.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "files/model_store.h"
#include "seams.h"
#include "search/yard.h"

namespace antpath {
namespace {

/// 20 x 20: a wall from (5, 0) to (7, 20) splits it, and a box at (12.5, 4.5)-(15.5, 7.5);
/// with robot size 1 the wall grows past the area's edges and the box to (11.5, 3.5)-(16.5, 8.5).
constexpr const char* kModel =
    "[Info]\r\nrozmer [x]=20\r\nrozmer [y]=20\r\n[Prekazky]\r\nPocet=2\r\n"
    "[0]\r\nX_1:=5\r\nY_1:=0\r\nX_2:=7\r\nY_2:=20\r\n"
    "[1]\r\nX_1:=12.5\r\nY_1:=4.5\r\nX_2:=15.5\r\nY_2:=7.5\r\n";

struct Case {
  const char* name;
  const char *startX, *startY, *goalX, *goalY;
  Visibility visibility;
  const char* refusal;  // empty: accepted
};

const Case kCases[] = {
    {"goal outside the area", "10", "2", "10", "21", Visibility::kRectangle,
     "Zkontrolujte zadane hodnoty, startovni nebo cilovy bod mimo rozsah"},
    {"start inside an obstacle", "14", "6", "18", "18", Visibility::kRectangle,
     "Startovní nebo cílový bod nesmí být uvnitř přákážky, zkontrolujte zadané parametry."},
    {"goal inside a grown obstacle, exact", "10", "2", "12", "6", Visibility::kExact,
     "Cíl 12,6 leží uvnitř překážky [1] zvětšené o velikost robota: robot by do ní zasahoval, a "
     "to volba --visibility exact nepřipouští"},
    {"goal behind the wall", "2", "2", "18", "18", Visibility::kRectangle,
     "Cíl není ze startu po grafu dosažitelný"},
    {"round the box", "10", "2", "18", "18", Visibility::kRectangle, ""},
    {"round the box, exact", "10", "2", "18", "18", Visibility::kExact, ""},
};

TEST(SceneCheck, RefusesWithTheBatchsMessageOrBuildsTheRunsGraph) {
  QTemporaryDir folder;
  const std::filesystem::path file = folder.filePath("model.txt").toStdString();
  std::ofstream(file, std::ios::binary) << kModel;
  for (const Case& c : kCases) {
    StudyOptions options;
    options.modelFile = file;
    options.startX = c.startX;
    options.startY = c.startY;
    options.goalX = c.goalX;
    options.goalY = c.goalY;
    options.cycles = "10";
    options.visibility = c.visibility;
    const SceneCheck scene = CheckScene(options);
    EXPECT_EQ(scene.refusal, c.refusal) << c.name;
    ASSERT_NE(scene.model, nullptr) << c.name;
    EXPECT_EQ(scene.model->blockCount, 2) << c.name;
    if (*c.refusal != '\0' && std::string(c.refusal).rfind("Cíl není", 0) != 0) {
      EXPECT_EQ(scene.graph, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(scene.graph, nullptr) << c.name;
    EXPECT_EQ(scene.graph->robotMargin, 1) << c.name;
    if (*c.refusal != '\0') continue;
    ASSERT_TRUE(scene.optimum) << c.name;
    // The grown box blocks the straight line; the walk over its upper left corner (11.5, 8.5)
    // goes round it.
    EXPECT_GT(*scene.optimum, std::hypot(8.0, 16.0)) << c.name;
    EXPECT_LE(*scene.optimum, std::hypot(1.5, 6.5) + std::hypot(6.5, 9.5) + 1e-6) << c.name;
    EXPECT_EQ(scene.optimumPath.front(), scene.graph->nodeCount - 2) << c.name;
    EXPECT_EQ(scene.optimumPath.back(), scene.graph->nodeCount - 1) << c.name;
  }
}

// The lab reads a model's reals in either notation whatever the user's: a model written with a
// decimal point shows the same scene under a decimal comma.
TEST(SceneCheck, AModelReadsTheSameInEitherNotationUnderEitherLocale) {
  QTemporaryDir folder;
  std::string commaModel = kModel;
  std::replace(commaModel.begin(), commaModel.end(), '.', ',');
  for (const char* separator : {".", ","}) {
    const ScopedLocale user({separator, "", "d.M.yyyy"});
    for (const std::string& text : {std::string(kModel), commaModel}) {
      SCOPED_TRACE(std::string("user ") + separator + ", file " + text.substr(text.size() - 8));
      const std::filesystem::path file = folder.filePath("model.txt").toStdString();
      std::ofstream(file, std::ios::binary) << text;
      StudyOptions options;
      options.modelFile = file;
      options.startX = "10";
      options.startY = "2";
      options.goalX = options.goalY = "18";
      options.cycles = "10";
      const SceneCheck scene = CheckScene(options);
      EXPECT_EQ(scene.refusal, "");
      ASSERT_NE(scene.model, nullptr);
      ASSERT_EQ(scene.model->blockCount, 2);
      const tblock& box = *scene.model->blocks[1];
      EXPECT_EQ(std::vector<float>({box.x1, box.y1, box.x2, box.y2}),
                std::vector<float>({12.5f, 4.5f, 15.5f, 7.5f}));
    }
  }
}

TEST(SceneCheck, AMissingModelFileIsRefusedWithoutAModel) {
  StudyOptions options;
  options.modelFile = "/nonexistent/model.txt";
  options.startX = options.startY = "1";
  options.goalX = options.goalY = "2";
  options.cycles = "1";
  const SceneCheck scene = CheckScene(options);
  EXPECT_EQ(scene.refusal, "Soubor modelu neexistuje: /nonexistent/model.txt");
  EXPECT_EQ(scene.model, nullptr);
}

// A Moving AI map and a scene file are models too while they fit one: the map of 3 x 2 cells
// below is 6 x 4 scene units with its blocked column (1, 0)-(1, 1) as the box (2, 0)-(4, 4).
TEST(SceneCheck, AMapOrASceneFileIsAModelUpToAModelsObstacles) {
  QTemporaryDir folder;
  const std::filesystem::path map = folder.filePath("room.map").toStdString();
  std::ofstream(map, std::ios::binary) << "type octile\nheight 2\nwidth 3\nmap\n.@.\n.@.\n";
  const std::filesystem::path scene = folder.filePath("big.txt").toStdString();
  std::ofstream lines(scene, std::ios::binary);
  lines << "antpath-scene 1\r\narea 600 60000\r\n";
  const int64_t boxes = int64_t{tYard::kMaxBlocks} + 1;
  for (int64_t i = 0; i < boxes; ++i)
    lines << "box " << 2 * (i % 250) << " " << 2 * (i / 250) << " " << 2 * (i % 250) + 1 << " "
          << 2 * (i / 250) + 1 << "\r\n";
  lines.close();
  StudyOptions options;
  options.startX = "1";
  options.startY = "1";
  options.goalX = "5";
  options.goalY = "3";
  options.robot = "0.5";
  options.cycles = "5";
  options.modelFile = map;
  const SceneCheck onMap = CheckScene(options);
  EXPECT_EQ(onMap.refusal, "Cíl není ze startu po grafu dosažitelný");
  ASSERT_NE(onMap.model, nullptr);
  ASSERT_EQ(onMap.model->blockCount, 1);
  const tblock& wall = *onMap.model->blocks[0];
  EXPECT_EQ(std::vector<float>({wall.x1, wall.y1, wall.x2, wall.y2}),
            std::vector<float>({2, 0, 4, 4}));
  options.modelFile = scene;
  const SceneCheck onScene = CheckScene(options);
  EXPECT_EQ(onScene.refusal, "Mapa " + scene.string() + " má " + std::to_string(boxes) +
                                 " překážek, model jich pojme nejvýše " +
                                 std::to_string(tYard::kMaxBlocks) +
                                 ": tak velkou mapu zatím nelze hledat ani studovat");
  EXPECT_EQ(onScene.model, nullptr);
}

// A map's size is held by its own limit, not by a model file's: empty lines after its rows
// make this one longer than any model file read.
TEST(SceneCheck, AMapLongerThanAModelFileIsReadByItsOwnLimit) {
  QTemporaryDir folder;
  const std::filesystem::path map = folder.filePath("long.map").toStdString();
  std::ofstream(map, std::ios::binary) << "type octile\nheight 2\nwidth 3\nmap\n...\n...\n"
                                       << std::string(kModelFileLimit, '\n');
  StudyOptions options;
  options.modelFile = map;
  options.startX = options.startY = "1";
  options.goalX = "5";
  options.goalY = "3";
  options.cycles = "5";
  const SceneCheck scene = CheckScene(options);
  EXPECT_EQ(scene.refusal, "");
  ASSERT_NE(scene.model, nullptr);
  EXPECT_EQ(scene.model->blockCount, 0);
}

}  // namespace
}  // namespace antpath
