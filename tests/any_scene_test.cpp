/*
 * Checks that ReadAnyModel and ReadAnyScene recognise maps, occupancy grids, model files and scene
 * files, and that each is held to its own format's rules. Sample files from the source tree give
 * the expected sizes and box counts, while temporary files probe the obstacle limit and the choice
 * of reader.
 */
#include "files/any_scene.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "files/scene_file.h"
#include "files/strict_model.h"
#include "platform/app_error.h"
#include "platform/file_io.h"
#include "search/yard.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

const fs::path kSource(ANTPATH_SOURCE);

// Only AppError is caught; any other exception escapes and fails the test. A successful read
// returns a text that matches no expected message.
std::string RefusalOf(const fs::path& file) {
  try {
    ReadAnyModel(file);
  } catch (const AppError& error) {
    return error.what();
  }
  return "no refusal";
}

TEST(AnyScene, EachFormatIsToldByItsNameOrFirstLine) {
  struct Case {
    const char* name;
    fs::path file;
    uint16_t sizeX, sizeY;
    size_t boxes;
  };
  const Case cases[] = {
      {"Moving AI map", kSource / "docs/maps/room.map", 32, 24, 10},
      {"occupancy grid", kSource / "docs/maps/corridor.yaml", 40, 20, 7},
      {"model file", kSource / "docs/dense_model.txt", 100, 100, 255},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<tYard> yard = ReadAnyModel(c.file);
    EXPECT_EQ(yard->sizeX, c.sizeX) << c.name;
    EXPECT_EQ(yard->sizeY, c.sizeY) << c.name;
    EXPECT_EQ(yard->blocks.size(), c.boxes) << c.name;
    EXPECT_EQ(ReadAnyScene(c.file).boxes.size(), c.boxes) << c.name;
  }
  EXPECT_EQ(SceneOfYard(*ReadAnyModel(kSource / "docs/dense_model.txt")),
            SceneOfYard(*ReadModelStrictly(kSource / "docs/dense_model.txt")));
}

TEST(AnyScene, ASceneFileOfAnyNameIsReadAsOneAndRefusedOverAModelsObstacles) {
  const QTemporaryDir folder;
  const fs::path file = fs::path(folder.path().toStdString()) / "scene.txt";
  MapScene scene;
  scene.sizeX = scene.sizeY = 65535;
  // Unit boxes stand two apart in rows of 1000, so none touch: box 1001 has its corner at 2, 2.
  // This fills the model exactly to its limit.
  for (int64_t i = 0; i < int64_t{tYard::kMaxBlocks}; ++i) {
    const auto x = static_cast<float>(2 * (i % 1000)), y = static_cast<float>(2 * (i / 1000));
    scene.boxes.push_back({x, y, x + 1, y + 1});
  }
  WriteSceneFile(file, scene);
  EXPECT_EQ(SceneOfYard(*ReadAnyModel(file)), scene);
  // One box more still fits a scene file, so ReadAnyScene succeeds where ReadAnyModel must refuse.
  scene.boxes.push_back({65534, 65534, 65535, 65535});
  WriteSceneFile(file, scene);
  EXPECT_EQ(ReadAnyScene(file), scene);
  EXPECT_EQ(RefusalOf(file), "Mapa " + file.string() + " má " + std::to_string(scene.boxes.size()) +
                                 " překážek, model jich pojme nejvýše " +
                                 std::to_string(tYard::kMaxBlocks) +
                                 ": tak velkou mapu zatím nelze hledat ani studovat");
}

TEST(AnyScene, AMapIsReadByItsOwnRules) {
  const QTemporaryDir folder;
  const fs::path file = fs::path(folder.path().toStdString()) / "bad.map";
  // The content does not start like a map, but the .map name decides, so the map reader reports
  // the error.
  WriteFileBytes(file, "[Info]\r\nrozmer [x]=10\r\n");
  EXPECT_EQ(RefusalOf(file),
            "Mapa " + file.string() + ", řádek 1: první řádek musí být 'type octile'");
}

}  // namespace

}  // namespace antpath
