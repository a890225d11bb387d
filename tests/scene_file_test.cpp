/*
 * Turns scenes into text and text into scenes, and compares the outcome with exact strings, equal
 * scenes or whole refusal messages. SceneFileText and SceneOf are tried against each other in
 * memory; WriteSceneFile and ReadSceneFile add the way through a file on disk. The second argument
 * of SceneOf is the name that refusals quote, so no file of that name has to exist. The expected
 * texts fix the file format and the Czech wording, so a change to either has to be made here as
 * well.
 */
#include "files/scene_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "files/map_limits.h"
#include "platform/app_error.h"
#include "platform/file_io.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

// Gives the message of the AppError, or a text that equals no expected message, so a file accepted
// by mistake fails its comparison. An exception of another type is not caught here and fails the
// test.
std::string RefusalOf(const std::string& text) {
  try {
    SceneOf(text, "s.txt");
  } catch (const AppError& error) {
    return error.what();
  }
  return "no refusal";
}

TEST(SceneFile, TheTextOfASceneIsAsciiLinesWithCrLf) {
  MapScene scene;
  scene.sizeX = 40;
  scene.sizeY = 30;
  scene.robot = 0.5f;
  scene.start = ScenePoint{1, 2};
  scene.goal = ScenePoint{39, 29};
  scene.world = WorldPlacement{0.05, -10.5, 2};
  // 0.1f is not exactly 0.1; the text must hold the short form 0.1, not the digits of the float
  // widened to double, 0.10000000149.
  scene.boxes = {{1, 2, 3.25f, 4}, {0.1f, 5, 6, 8}};
  EXPECT_EQ(SceneFileText(scene),
            "antpath-scene 1\r\narea 40 30\r\nrobot 0.5\r\nstart 1 2\r\ngoal 39 29\r\n"
            "world 0.05 -10.5 2\r\nbox 1 2 3.25 4\r\nbox 0.1 5 6 8\r\n");
}

TEST(SceneFile, EveryNumberReadsBackEqual) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> corner(0, 65535);
  MapScene scene;
  scene.sizeX = 65535;
  scene.sizeY = 1;
  for (int i = 0; i < 2000; ++i) {
    const float a = corner(random), b = corner(random);
    // Sorting the two draws keeps the first corner left of the second, since an inverted box is
    // refused. The tiny height brings in a value near 1e-38.
    scene.boxes.push_back({std::min(a, b), 0, std::max(a, b), std::numeric_limits<float>::min()});
  }
  scene.robot = std::numeric_limits<float>::denorm_min();
  // 1e-300 fits a double but would become 0 as a float, and a third world value of 0 is refused.
  scene.world = WorldPlacement{0.05, -1.1, 1e-300};
  EXPECT_EQ(SceneOf(SceneFileText(scene), "s.txt"), scene);
}

// The most boxes a map gives are those of a checkerboard of the largest side, one a blocked cell,
// and the longest line of a box is that of a cell at the far corner.
TEST(SceneFile, TheSceneOfEveryMapReadFitsTheLimitOfAFile) {
  const size_t cells = size_t{kMaxMapSide} * kMaxMapSide;
  const float far = kMaxMapSide * kUnitsPerCell;
  MapScene scene;
  scene.sizeX = scene.sizeY = static_cast<uint16_t>(far);
  const size_t head = SceneFileText(scene).size();
  scene.boxes = {{far - kUnitsPerCell, far - kUnitsPerCell, far, far}};
  // The two texts differ by one box line, so the difference in size is that line's length, CR LF
  // included.
  const size_t line = SceneFileText(scene).size() - head;
  EXPECT_LE(head + cells / 2 * line, kSceneFileLimit);
}

TEST(SceneFile, CommentsBlankLinesAndAnyOrderAfterTheArea) {
  const MapScene scene =
      SceneOf("antpath-scene 1\n# a test\n\narea 10 5\nbox 0 0 1 1\n  goal 10 5\nbox\t2 2 3 3.5\n",
              "s.txt");
  EXPECT_EQ(scene.sizeX, 10);
  EXPECT_EQ(scene.goal, (ScenePoint{10, 5}));
  // A command left out of the text leaves its value unset; it is not an error.
  EXPECT_FALSE(scene.start);
  EXPECT_FALSE(scene.robot);
  EXPECT_EQ(scene.boxes, (std::vector<SceneBox>{{0, 0, 1, 1}, {2, 2, 3, 3.5f}}));
}

TEST(SceneFile, BadFilesAreRefusedByLine) {
  const std::string head = "antpath-scene 1\narea 10 5\n";
  struct Case {
    const char* name;
    std::string text, message;
  };
  const Case cases[] = {
      {"empty", "", "Soubor scény s.txt, řádek 1: první řádek musí být 'antpath-scene 1'"},
      {"another mark", "antpath-scene 2\n",
       "Soubor scény s.txt, řádek 1: první řádek musí být 'antpath-scene 1'"},
      {"no area", "antpath-scene 1\n", "Soubor scény s.txt: chybí řádek 'area W H'"},
      {"box before the area", "antpath-scene 1\nbox 0 0 1 1\n",
       "Soubor scény s.txt, řádek 2: čekán řádek 'area W H'"},
      {"area zero", "antpath-scene 1\narea 0 5\n",
       "Soubor scény s.txt, řádek 2: hodnota musí být celé číslo od 1 do 65535, ne '0'"},
      {"start outside", head + "start 11 0\n",
       "Soubor scény s.txt, řádek 3: hodnota musí být celé číslo od 0 do 10, ne '11'"},
      {"start not whole", head + "start 1.5 0\n",
       "Soubor scény s.txt, řádek 3: hodnota musí být celé číslo od 0 do 10, ne '1.5'"},
      {"goal twice", head + "goal 1 1\ngoal 2 2\n", "Soubor scény s.txt, řádek 4: 'goal' podruhé"},
      {"box of three", head + "box 1 2 3\n",
       "Soubor scény s.txt, řádek 3: 'box' čeká 4 hodnot, ne 3"},
      {"decimal comma", head + "box 1,5 2 3 4\n",
       "Soubor scény s.txt, řádek 3: hodnota musí být konečné číslo s desetinnou tečkou, ne "
       "'1,5'"},
      {"beyond float", head + "box 0 0 1e39 1\n",
       "Soubor scény s.txt, řádek 3: hodnota musí být konečné číslo s desetinnou tečkou, ne "
       "'1e39'"},
      {"inverted box", head + "box 3 0 1 1\n",
       "Soubor scény s.txt, řádek 3: první roh krabice leží vpravo od druhého nebo nad ním"},
      {"negative robot", head + "robot -1\n",
       "Soubor scény s.txt, řádek 3: hodnota musí být nejméně 0, ne '-1'"},
      {"world of no metres", head + "world 0 0 0\n",
       "Soubor scény s.txt, řádek 3: hodnota musí být větší než 0, ne '0'"},
      {"unknown", head + "wall 1 2\n",
       "Soubor scény s.txt, řádek 3: neznámý příkaz 'wall' (známé: robot, start, goal, world, "
       "box)"},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusalOf(c.text), c.message) << c.name;
}

TEST(SceneFile, AWrittenSceneReadsBack) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const fs::path folder =
      fs::temp_directory_path() / ("scene_file_test_" + std::to_string(getpid()));
  fs::create_directories(folder);
  MapScene scene;
  scene.sizeX = 7;
  scene.boxes = {{1, 0, 2, 1}};
  WriteSceneFile(folder / "s.txt", scene);
  EXPECT_EQ(ReadSceneFile(folder / "s.txt"), scene);
  fs::remove_all(folder);
}

}  // namespace

}  // namespace antpath
