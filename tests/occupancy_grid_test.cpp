/*
 * Tests that write a small YAML map description and its picture to a temporary folder, pass the
 * YAML path to ReadOccupancyGrid and compare the result or the refusal. GridFolder owns the files,
 * which last only as long as the object, so each test keeps one alive while it reads. YamlOf
 * supplies a valid text that tests use as is or alter in one place. Refusals are expected as
 * AppError, and their Czech wording is part of what is checked.
 */
#include "files/occupancy_grid.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "platform/file_io.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// A folder of its own for the YAML file and its picture, removed with the object.
class GridFolder {
 public:
  // The process id keeps test processes running at once apart. Within one process the name is the
  // same each time, so two of these objects must not be alive together: the first to go would
  // delete the other's files.
  GridFolder()
      : folder(fs::temp_directory_path() / ("occupancy_test_" + std::to_string(getpid()))) {
    fs::create_directories(folder);
  }
  ~GridFolder() { fs::remove_all(folder); }

  /// A grey picture of one row of the values, as P5.
  void Picture(const std::vector<uint8_t>& values) const {
    std::string bytes = "P5\n" + std::to_string(values.size()) + " 1\n255\n";
    // Copied by iterators, so a value of 0 stays a pixel and does not end the string. Five values
    // give the header "5 1" and five bytes.
    bytes.append(values.begin(), values.end());
    WriteFileBytes(folder / "g.pgm", bytes);
  }

  // Overwrites the YAML of the call before, so a loop of cases reuses one folder and one picture.
  fs::path Yaml(const std::string& text) const {
    WriteFileBytes(folder / "g.yaml", text);
    return folder / "g.yaml";
  }

  const fs::path folder;
};

// An empty mode leaves the key out altogether, which is how the default is tested. The picture is
// named without a folder and lies beside the YAML.
std::string YamlOf(const std::string& negate, const std::string& mode) {
  return "image: g.pgm\nresolution: 0.05\norigin: [-1.5, 2.0, 0.0]\nnegate: " + negate +
         "\noccupied_thresh: 0.65\nfree_thresh: 0.196\n" +
         (mode.empty() ? "" : "mode: " + mode + "\n");
}

TEST(OccupancyGrid, FreeCellsAreOnlyThoseBelowTheFreeThreshold) {
  // Occupancy (255 - v) / 255: 254 and 205 give 0.004 and 0.196 (not below 0.196), 0 gives 1.
  const std::vector<uint8_t> values = {254, 206, 205, 128, 0};
  struct Case {
    const char* name;
    std::string negate, mode;
    std::vector<uint8_t> blocked;
  };
  // A value between the two thresholds counts as blocked too: 128 has occupancy 127/255 = 0.498,
  // above 0.196 and below 0.65. Negated, occupancy is v / 255, so only the 0 is free.
  const Case cases[] = {
      {"trinary by default", "0", "", {0, 0, 1, 1, 1}},
      {"scale", "0", "scale", {0, 0, 1, 1, 1}},
      {"negated", "1", "trinary", {1, 1, 1, 1, 0}},
      // raw: v / 100, so only 0..19 are below 0.196; above 100 is unknown.
      {"raw", "0", "raw", {1, 1, 1, 1, 0}},
  };
  const GridFolder folder;
  folder.Picture(values);
  for (const Case& c : cases) {
    const OccupancyGrid grid = ReadOccupancyGrid(folder.Yaml(YamlOf(c.negate, c.mode)));
    EXPECT_EQ(grid.cells.width, 5) << c.name;
    EXPECT_EQ(grid.cells.height, 1) << c.name;
    EXPECT_EQ(grid.cells.blocked, c.blocked) << c.name;
    // Compared exactly: 0.05 has to arrive as the nearest double, and a detour through float would
    // fail here.
    EXPECT_EQ(grid.metresPerCell, 0.05) << c.name;
    EXPECT_EQ(grid.originX, -1.5) << c.name;
    EXPECT_EQ(grid.originY, 2.0) << c.name;
  }
}

// A colour picture counts by the mean of its channels: (210, 255, 240) is 235, occupancy 0.08;
// (200, 100, 0) is 100, occupancy 0.61.
TEST(OccupancyGrid, APngIsReadByQtAndItsColoursByTheirMean) {
  const GridFolder folder;
  QImage picture(3, 2, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(210, 255, 240), qRgb(200, 100, 0),   qRgb(0, 0, 0),
                          qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(150, 150, 150)};
  // Fills row by row from the top: i = 4 lands at column 1, row 1.
  for (int i = 0; i < 6; ++i) picture.setPixel(i % 3, i / 3, colours[i]);
  ASSERT_TRUE(picture.save(QString::fromStdString((folder.folder / "g.png").string()), "PNG"));
  std::string yaml = YamlOf("0", "");
  yaml.replace(yaml.find("g.pgm"), 5, "g.png");
  const OccupancyGrid grid = ReadOccupancyGrid(folder.Yaml(yaml));
  EXPECT_EQ(grid.cells.width, 3);
  // The cells are expected in the picture's own order, top row first. The last pixel, grey 150,
  // has occupancy 105/255 = 0.41 and is blocked.
  EXPECT_EQ(grid.cells.blocked, (std::vector<uint8_t>{0, 1, 1, 0, 0, 1}));
}

TEST(OccupancyGrid, BadFilesAreRefusedByLineAndColumn) {
  const GridFolder folder;
  // A readable picture, so that a refusal can come only from the YAML.
  folder.Picture({0, 254});
  const std::string file = (folder.folder / "g.yaml").string();
  const std::string good = YamlOf("0", "");
  struct Case {
    const char* name;
    std::string text, message;
  };
  // Lines and columns count from 1 and point at the offending value: in "resolution: '0,05'" the
  // opening quote is character 13.
  const Case cases[] = {
      {"no mapping", "- 1\n- 2\n", "soubor není mapování klíčů YAML"},
      {"broken YAML", "image: [g.pgm\n", "chybný zápis YAML"},
      {"no image", "resolution: 0.05\n", "chybí klíč 'image'"},
      {"resolution with a comma", "image: g.pgm\nresolution: '0,05'\n",
       "řádek 2, sloupec 13: 'resolution' musí být číslo s desetinnou tečkou, ne '0,05'"},
      {"rotated", "image: g.pgm\nresolution: 0.05\norigin: [0, 0, 1.57]\n",
       "řádek 3, sloupec 16: otočenou mapu (úhel v 'origin' jiný než 0) nelze číst"},
      {"origin of two", "image: g.pgm\nresolution: 0.05\norigin: [0, 0]\n",
       "řádek 3, sloupec 9: 'origin' musí být [x, y, úhel]"},
      {"negate 2", "image: g.pgm\nresolution: 1\norigin: [0, 0, 0]\nnegate: 2\n",
       "řádek 4, sloupec 9: 'negate' musí být 0 nebo 1, ne '2'"},
      {"free above occupied",
       "image: g.pgm\nresolution: 1\norigin: [0, 0, 0]\nnegate: 0\noccupied_thresh: 0.2\n"
       "free_thresh: 0.3\n",
       "'free_thresh' musí být menší než 'occupied_thresh'"},
      {"unknown mode", good + "mode: fuzzy\n",
       "'mode' musí být trinary, scale nebo raw, ne 'fuzzy'"},
      {"deep nesting", "image: " + std::string(100000, '[') + "\n", "chybný zápis YAML"},
  };
  for (const Case& c : cases) {
    try {
      ReadOccupancyGrid(folder.Yaml(c.text));
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": no refusal";
    } catch (const AppError& error) {
      const std::string message = error.what();
      // rfind from position 0 matches only at the start, so the message must open with the file's
      // path. The case's text may follow anywhere after it.
      EXPECT_EQ(message.rfind("Mapa obsazenosti " + file, 0), 0u) << c.name << ": " << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
  }
}

TEST(OccupancyGrid, APictureThatCannotBeReadIsRefusedByItsName) {
  const GridFolder folder;
  const std::string picture = (folder.folder / "g.pgm").string();
  struct Case {
    const char* name;
    std::string bytes, message;
  };
  // The wide picture carries all 5000 of its pixels, leaving its size as the only ground for
  // refusal.
  const Case cases[] = {
      {"not a picture", "hello",
       "Obrázek mapy obsazenosti " + picture + ": není to obrázek, který lze přečíst"},
      {"too wide", "P5\n5000 1\n255\n" + std::string(5000, '\0'),
       "Obrázek mapy obsazenosti " + picture + ": rozměr 5000 x 1 pixelů, nejvýše 4096 na stranu"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(folder.folder / "g.pgm", c.bytes);
    try {
      ReadOccupancyGrid(folder.Yaml(YamlOf("0", "")));
      ADD_FAILURE() << c.name << ": no refusal";
    } catch (const AppError& error) {
      // The whole message must match, so it names the picture and not the YAML file.
      EXPECT_EQ(std::string(error.what()), c.message) << c.name;
    }
  }
}

}  // namespace

}  // namespace antpath
