/*
 * Checks the reader of octile grid maps: a header with the type, height and width, a line "map",
 * then one line of characters for each row. Good texts are compared with the cells they give, bad
 * ones with the whole Czech message, including its line and column. One map from the source tree
 * is read through the file system.
 */
#include "files/moving_ai_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/map_limits.h"
#include "platform/app_error.h"

namespace antpath {

namespace {

// The message of the refusal, or "no refusal" when the text is accepted, so that a case wrongly
// accepted shows up as a plain difference of strings. Exceptions of other types pass through and
// fail the test.
std::string RefusalOf(const std::string& text) {
  try {
    MovingAiMapOf(text, "m.map");
  } catch (const AppError& error) {
    return error.what();
  }
  return "no refusal";
}

TEST(MovingAiMap, ReadsEveryTerrainRowByRowFromTheTop) {
  // The rows ".G@OT" and "SW..." give 0 0 1 1 1 and 0 1 0 0 0. The line ends are CR LF and an
  // empty line follows the last row; neither may disturb the reading.
  const CellGrid grid =
      MovingAiMapOf("type octile\r\nheight 2\r\nwidth 5\r\nmap\r\n.G@OT\r\nSW...\r\n\r\n", "m.map");
  EXPECT_EQ(grid.width, 5);
  EXPECT_EQ(grid.height, 2);
  EXPECT_EQ(grid.blocked, (std::vector<uint8_t>{0, 0, 1, 1, 1, 0, 1, 0, 0, 0}));
}

TEST(MovingAiMap, WidthMayComeBeforeHeightAndTheLastLineNeedsNoEnd) {
  const CellGrid grid = MovingAiMapOf("type octile\nwidth 1\nheight 2\nmap\n@\n.", "m.map");
  EXPECT_EQ(grid.blocked, (std::vector<uint8_t>{1, 0}));
}

TEST(MovingAiMap, BadFilesAreRefusedByLineAndColumn) {
  // The limit in the messages follows the constant, but the refused width 4097 is written out, so
  // it has to stay above kMaxMapSide.
  const std::string side = std::to_string(kMaxMapSide);
  struct Case {
    const char* name;
    std::string text, message;
  };
  const Case cases[] = {
      {"empty", "", "Mapa m.map: soubor končí před hlavičkou"},
      {"another type", "type tile\n", "Mapa m.map, řádek 1: první řádek musí být 'type octile'"},
      {"side zero", "type octile\nheight 0\n",
       "Mapa m.map, řádek 2: rozměr musí být celé číslo od 1 do " + side + ", ne '0'"},
      {"side too large", "type octile\nheight 2\nwidth 4097\n",
       "Mapa m.map, řádek 3: rozměr musí být celé číslo od 1 do " + side + ", ne '4097'"},
      {"height twice", "type octile\nheight 2\nheight 2\n",
       "Mapa m.map, řádek 3: čekán řádek 'height H' a řádek 'width W'"},
      {"no map line", "type octile\nheight 1\nwidth 1\n@\n",
       "Mapa m.map, řádek 4: čekán řádek 'map'"},
      {"short row", "type octile\nheight 2\nwidth 3\nmap\n...\n..\n",
       "Mapa m.map, řádek 6: řádek mapy má 2 znaků, ne 3"},
      {"unknown terrain", "type octile\nheight 1\nwidth 3\nmap\n..x\n",
       "Mapa m.map, řádek 5, sloupec 3: znak 'x' není terén mapy (volné . G S, blokované @ O T W)"},
      {"a byte of no character", "type octile\nheight 1\nwidth 2\nmap\n\xe9.\n",
       "Mapa m.map, řádek 5, sloupec 1: bajt 0xE9 není terén mapy (volné . G S, blokované @ O T "
       "W)"},
      {"too few rows", "type octile\nheight 2\nwidth 1\nmap\n.\n",
       "Mapa m.map: soubor končí před posledním řádkem mapy"},
      {"too many rows", "type octile\nheight 1\nwidth 1\nmap\n.\n\n.\n",
       "Mapa m.map, řádek 7: za posledním řádkem mapy nesmí nic být"},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusalOf(c.text), c.message) << c.name;
}

TEST(MovingAiMap, TheExampleMapReads) {
  // ANTPATH_SOURCE has to be defined by the build as the root of the source tree, so the test does
  // not depend on the working directory.
  const CellGrid grid =
      ReadMovingAiMap(std::filesystem::path(ANTPATH_SOURCE) / "docs/maps/room.map");
  EXPECT_EQ(grid.width, 16);
  EXPECT_EQ(grid.height, 12);
}

}  // namespace

}  // namespace antpath
