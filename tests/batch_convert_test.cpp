// antpath-batch convert: maps, scene files and models written as scene files.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "batch_run.h"
#include "files/any_scene.h"
#include "files/moving_ai_map.h"
#include "files/scene_file.h"
#include "files/strict_model.h"
#include "platform/file_io.h"
#include "search/yard.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

const fs::path kMaps = fs::path(ANTPATH_SOURCE) / "docs/maps";

class Convert : public testing::Test {
 protected:
  fs::path Path(const std::string& name) const {
    return fs::path(folder.path().toStdString()) / name;
  }

  // Takes the arguments by value, so the subcommand can be put in front without changing the
  // caller's list.
  Outcome Run(std::vector<std::string> args) const {
    args.insert(args.begin(), "convert");
    return RunCaptured(args);
  }

  QTemporaryDir folder;
};

// The comparisons are strict, so a point on an edge counts as outside, even on the border shared
// by two touching boxes. Callers therefore probe the middle of cells.
bool InsideSomeBox(const MapScene& scene, double x, double y) {
  for (const SceneBox& box : scene.boxes)
    if (x > box.x1 && x < box.x2 && y > box.y1 && y < box.y2) return true;
  return false;
}

TEST_F(Convert, AMapWithAScenarioProblemBecomesItsSceneFile) {
  const Outcome outcome = Run({(kMaps / "room.map").string(), Path("room.txt").string(),
                               "--scenario", (kMaps / "room.scen").string(), "--robot=0.25"});
  ASSERT_EQ(outcome.status, kBatchDone) << outcome.err;
  EXPECT_EQ(outcome.out, "Scéna " + Path("room.txt").string() + ": plocha 32 x 24, překážek 10.\n");
  const MapScene scene = ReadSceneFile(Path("room.txt"));
  // Cells (1, 1) and (14, 10) of a map 12 rows high, row 0 at the top: their centres, two
  // scene units a cell.
  EXPECT_EQ(scene.start, (ScenePoint{3, 21}));
  // Cell (14, 10) gives x = 2 * 14 + 1 = 29 and y = 2 * (12 - 1 - 10) + 1 = 3. The row is flipped
  // because the map counts from the top and the scene from the bottom.
  EXPECT_EQ(scene.goal, (ScenePoint{29, 3}));
  // 0.25 has an exact binary form, so plain equality holds after the trip through the text file.
  EXPECT_EQ(scene.robot, 0.25f);
  // The map is read again as the reference, and every cell centre is compared both ways: blocked
  // cells must lie in a box and free cells must not. This holds however the converter merges cells
  // into boxes.
  const CellGrid grid = ReadMovingAiMap(kMaps / "room.map");
  for (int r = 0; r < grid.height; ++r)
    for (int c = 0; c < grid.width; ++c)
      EXPECT_EQ(InsideSomeBox(scene, 2 * c + 1, 2 * (grid.height - 1 - r) + 1), grid.Blocked(c, r))
          << c << "," << r;
}

TEST_F(Convert, TheSecondProblemAndAnOccupancyGridsPlacement) {
  ASSERT_EQ(Run({(kMaps / "room.map").string(), Path("a.txt").string(), "--scenario",
                 (kMaps / "room.scen").string(), "--problem", "2"})
                .status,
            kBatchDone);
  // The second problem starts at cell (2, 9): 2 * 2 + 1 = 5 and 2 * (12 - 1 - 9) + 1 = 5.
  EXPECT_EQ(ReadSceneFile(Path("a.txt")).start, (ScenePoint{5, 5}));
  ASSERT_EQ(Run({(kMaps / "corridor.yaml").string(), Path("c.txt").string()}).status, kBatchDone);
  const MapScene corridor = ReadSceneFile(Path("c.txt"));
  // Grids use the same scale of two units a cell, so the 10 rows become a height of 20.
  EXPECT_EQ(corridor.sizeX, 40);
  EXPECT_EQ(corridor.sizeY, 20);
  EXPECT_EQ(corridor.world, (WorldPlacement{0.025, -0.5, 1.25}));
  // The unknown cells (2..4, 7) are an obstacle: row 7 of 10 is y 4..6, columns x 4..10.
  EXPECT_TRUE(InsideSomeBox(corridor, 7, 5));
}

TEST_F(Convert, AModelFileAndItsSceneFileGiveTheSameModel) {
  const fs::path model = fs::path(ANTPATH_SOURCE) / "docs/dense_model.txt";
  ASSERT_EQ(Run({model.string(), Path("dense.txt").string(), "--start", "1,1"}).status, kBatchDone);
  const std::unique_ptr<tYard> original = ReadModelStrictly(model);
  // The strict reader gives the reference, while the converted file goes through the reader that
  // detects the format, so the scene file must also be recognised as one.
  const std::unique_ptr<tYard> converted = ReadAnyModel(Path("dense.txt"));
  EXPECT_EQ(SceneOfYard(*converted), SceneOfYard(*original));
  // Converting the scene file again with only a goal shows that the start stored by the first
  // conversion is kept.
  ASSERT_EQ(Run({Path("dense.txt").string(), Path("again.txt").string(), "--goal", "3,4"}).status,
            kBatchDone);
  const MapScene again = ReadSceneFile(Path("again.txt"));
  EXPECT_EQ(again.start, (ScenePoint{1, 1}));
  EXPECT_EQ(again.goal, (ScenePoint{3, 4}));
}

TEST_F(Convert, RefusalsWriteNothing) {
  const std::string map = (kMaps / "room.map").string();
  const std::string scenario = (kMaps / "room.scen").string();
  const std::string out = Path("out.txt").string();
  // Each scenario has one defect. This one has the map's true size, 16 x 12, but starts on the
  // blocked cell 0,0.
  WriteFileBytes(Path("blocked.scen"), "version 1\n0 room.map 16 12 0 0 1 1 1.4\n");
  // Here the start 1,1 is a free cell of the map, so only the size 8 x 8 can cause the refusal.
  WriteFileBytes(Path("small.scen"), "version 1\n0 room.map 8 8 1 1 2 2 1.4\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // Compared in full, including the line break, so nothing else may appear on the error output.
    std::string message;
  };
  // The cases go from the form of the command line to the contents of the files. The repeated
  // --robot mixes the spaced and the = form, which must count as the same option.
  const Case cases[] = {
      {"one file", {map}, "Převod potřebuje dva soubory, vstup a výstup, ne 1.\n"},
      {"unknown option",
       {map, out, "--size", "3"},
       "Neznámá volba --size (přehled: antpath-batch convert --help).\n"},
      {"no value", {map, out, "--start"}, "Volba --start potřebuje hodnotu.\n"},
      {"twice", {map, out, "--robot", "1", "--robot=2"}, "Volba --robot je zadána vícekrát.\n"},
      {"problem without scenario",
       {map, out, "--problem", "2"},
       "Volba --problem patří k volbě --scenario.\n"},
      {"output is the input",
       {map, map},
       "Výstup " + map + " je vstupem převodu, přepsat ho nelze.\n"},
      {"output is the scenario",
       {map, scenario, "--scenario", scenario},
       "Výstup " + scenario + " je vstupem převodu, přepsat ho nelze.\n"},
      {"start of one number",
       {map, out, "--start", "3"},
       "Volba --start: bod musí být X,Y celými čísly, ne '3'.\n"},
      {"start outside",
       {map, out, "--start", "33,0"},
       "Volba --start: bod 33,0 leží mimo plochu 32 x 24.\n"},
      {"goal inside a box",
       {map, out, "--goal", "8,18"},
       "Cíl 8,18 leží uvnitř překážky 4 scény.\n"},
      {"negative robot",
       {map, out, "--robot", "-1"},
       "Volba --robot: velikost robota musí být nezáporné číslo, ne '-1'.\n"},
      {"problem beyond",
       {map, out, "--scenario", scenario, "--problem", "3"},
       "Scénář " + scenario + " má 2 úloh, úloha 3 v něm není.\n"},
      {"problem of another map",
       {map, out, "--scenario", Path("small.scen").string()},
       "Úloha 1 scénáře " + Path("small.scen").string() + " je pro mapu 8 x 8, mapa " + map +
           " má 16 x 12.\n"},
      {"start on a blocked cell",
       {map, out, "--scenario", Path("blocked.scen").string()},
       "Úloha 1 scénáře " + Path("blocked.scen").string() +
           ": start 0,0 leží na blokované buňce mapy.\n"},
      {"scenario of an occupancy grid",
       {(kMaps / "corridor.yaml").string(), out, "--scenario", scenario},
       "Volba --scenario patří jen k mapě Moving AI (.map), ne k " +
           (kMaps / "corridor.yaml").string() + ".\n"},
      {"missing input",
       {Path("none.map").string(), out},
       "Soubor nelze přečíst: " + Path("none.map").string() + " (soubor neexistuje).\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.args);
    EXPECT_EQ(outcome.status, kBatchRefused) << c.name;
    EXPECT_EQ(outcome.err, c.message) << c.name;
    // The path out is shared by the cases, so a file left by one would also fail those after it.
    EXPECT_FALSE(fs::exists(out)) << c.name;
  }
  // One case named the map as its own output, so reading it once more shows that it was not
  // overwritten.
  EXPECT_EQ(ReadMovingAiMap(map).width, 16);
}

// The command itself is valid, so the status is failed rather than refused. The absent parent
// folder is reported and must not be created.
TEST_F(Convert, AnOutputThatCannotBeWrittenFailsAndLeavesNoFile) {
  const Outcome outcome = Run({(kMaps / "room.map").string(), Path("missing/room.txt").string()});
  EXPECT_EQ(outcome.status, kBatchFailed);
  EXPECT_NE(outcome.err.find(Path("missing").string()), std::string::npos) << outcome.err;
  EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(Convert, HelpListsEveryOptionInLinesOfAtMost80Columns) {
  const Outcome outcome = Run({"--help"});
  EXPECT_EQ(outcome.status, kBatchDone);
  for (const char* option : {"--start", "--goal", "--robot", "--scenario", "--problem"})
    EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
  size_t start = 0;
  while (start < outcome.out.size()) {
    const size_t end = outcome.out.find('\n', start);
    // Length is taken from a QString because the help may hold Czech letters: these take two bytes
    // each in UTF-8 but count as one here, as they do on screen.
    const QString line = QString::fromStdString(outcome.out.substr(start, end - start));
    EXPECT_LE(line.size(), 80) << line.toStdString();
    start = end + 1;
  }
}

}  // namespace

}  // namespace antpath
