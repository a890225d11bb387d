// A study's model: reals in either notation under any locale, the window's defaults for missing
// keys, and every value the window would silently replace refused with where it stands.

#include "files/strict_model.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "files/model_store.h"
#include "platform/app_error.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "platform/number_text.h"
#include "seams.h"
#include "search/yard.h"

namespace antpath {

namespace {

// The first text is the decimal separator, the one the tests quote in their traces. The date
// pattern is the same in both locales, so a case that passes under one and fails under the other
// points to the number notation.
const NumberLocale kPointLocale{".", ",", "d.M.yyyy"};
const NumberLocale kCommaLocale{",", "\u00A0", "d.M.yyyy"};

// The defaulted comparison is exact, with no tolerance, so boxes that differ in the last bit of
// one corner are unequal.
struct Box {
  float x1, y1, x2, y2;
  bool operator==(const Box&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints boxes with it when an expectation
// fails. At the stream's default six digits, two unequal boxes may still print alike.
std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.x1 << ", " << box.y1 << ")-(" << box.x2 << ", " << box.y2 << ")";
}

// Keeps the order of the yard's blocks, so comparing two results also checks the number and the
// sequence of the obstacles.
std::vector<Box> BoxesOf(const tYard& yard) {
  std::vector<Box> boxes;
  for (const auto& block : yard.blocks)
    boxes.push_back({block->x1, block->y1, block->x2, block->y2});
  return boxes;
}

/// The message StrictModelOf refuses the text with, or "" when it reads it.
std::string Refusal(const std::string& text) {
  try {
    // The name is only the label that the expected messages quote; the text itself is parsed from
    // memory.
    StrictModelOf(IniFile::Parse(text), "m.txt");
  } catch (const AppError& error) {
    return error.what();
  }
  // Every expected message in the table is non-empty, so a text that is read by mistake fails its
  // comparison.
  return "";
}

/// A 20 x 15 model with one obstacle of these corner texts.
std::string WithCorners(const char* x1, const char* y1, const char* x2, const char* y2) {
  // The colon belongs to the key: "X_1:=2.5" is the key 'X_1:' with the value 2.5. The corner
  // texts go in unchanged, so a caller can pass an empty or malformed one.
  return std::string(
             "[Info]\r\nrozmer [x]=20\r\nrozmer [y]=15\r\n[Prekazky]\r\nPocet=1\r\n[0]\r\n") +
         "X_1:=" + x1 + "\r\nY_1:=" + y1 + "\r\nX_2:=" + x2 + "\r\nY_2:=" + y2 + "\r\n";
}

struct ReadCase {
  const char* name;
  std::string text;
  uint16_t sizeX, sizeY;
  std::vector<Box> boxes;
};

TEST(StrictModel, ReadsRealsInEitherNotationUnderAnyLocaleAndMissingKeysAsTheWindow) {
  // The box of an obstacle with no corner keys. One with only X_1:=1 keeps the other three values
  // and becomes (1, 2)-(3, 3).
  const Box kDefaultBox{2, 2, 3, 3};
  // The expected corners are all values a float holds exactly, such as 2.5 or 1.6E1 = 16, so the
  // exact comparison needs no rounding.
  const ReadCase cases[] = {
      {"decimal point", WithCorners("2.5", "1.25", "6.75", "8"), 20, 15, {{2.5, 1.25, 6.75, 8}}},
      {"decimal comma", WithCorners("2,5", "1,25", "6,75", "8"), 20, 15, {{2.5, 1.25, 6.75, 8}}},
      {"both in one file, with exponents",
       WithCorners("2.5", "1,25", "1.5E1", "1,6e1"),
       20,
       15,
       {{2.5, 1.25, 15, 16}}},
      {"a box of no width", WithCorners("4", "1", "4", "9"), 20, 15, {{4, 1, 4, 9}}},
      {"missing corners take their defaults",
       "[Prekazky]\r\nPocet=1\r\n[0]\r\nX_1:=1\r\n",
       10,
       10,
       {{1, 2, 3, 3}}},
      {"missing sizes and count: 10 x 10 with one obstacle from section 0",
       "[0]\r\nX_1:=0,5\r\nY_1:=0.5\r\n",
       10,
       10,
       {{0.5, 0.5, 3, 3}}},
      {"no count and no section 0: the obstacle of defaults",
       "[Info]\r\nrozmer [x]=20\r\n",
       20,
       10,
       {kDefaultBox}},
      {"the smallest and the largest sizes",
       "[Info]\r\nrozmer [x]=1\r\nrozmer [y]=65535\r\n"
       "[Prekazky]\r\nPocet=0\r\n",
       1,
       65535,
       {}},
      {"sections beyond the count are not read",
       "[Prekazky]\r\nPocet=1\r\n[0]\r\nX_1:=1\r\n[1]\r\nX_1:=abc\r\n",
       10,
       10,
       {{1, 2, 3, 3}}},
  };
  for (const NumberLocale& locale : {kPointLocale, kCommaLocale}) {
    // Must be a named object: a temporary would end with this statement, before any case is read.
    const ScopedLocale notation(locale);
    for (const ReadCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", decimal separator " + locale.decimalSeparator);
      const std::unique_ptr<tYard> yard = StrictModelOf(IniFile::Parse(c.text), "m.txt");
      EXPECT_EQ(yard->sizeX, c.sizeX);
      EXPECT_EQ(yard->sizeY, c.sizeY);
      EXPECT_EQ(BoxesOf(*yard), c.boxes);
    }
  }
}

// A file written in the user's notation gives the window's model to the last bit, at the ends
// of the float range too.
TEST(StrictModel, AFileInTheUsersNotationGivesTheWindowsModel) {
  using Limits = std::numeric_limits<float>;
  for (const NumberLocale& locale : {kPointLocale, kCommaLocale}) {
    const ScopedLocale notation(locale);
    SCOPED_TRACE("decimal separator " + locale.decimalSeparator);
    // Values that stress the round trip: 0.1 and 1/3 have no finite binary form, and the others
    // reach the largest and the smallest positive float. Both blocks keep x1 <= x2 and y1 <= y2,
    // because the strict reader refuses inverted corners.
    tYard saved(65535, 3);
    saved.AddBlock(0.1f, 2.5e-7f, Limits::max(), 1.0f / 3);
    saved.AddBlock(-Limits::max(), Limits::denorm_min(), 123456.7f, 1e-5f);
    IniFile text;
    // The numbers are formatted while the scoped locale is in force, which gives the text the
    // user's notation.
    text.WriteString("Info", "rozmer [x]", FormatGeneral(saved.sizeX));
    text.WriteString("Info", "rozmer [y]", FormatGeneral(saved.sizeY));
    text.WriteString("Prekazky", "Pocet", "2");
    for (int i = 0; i < 2; ++i) {
      const tblock& block = *saved.blocks[static_cast<size_t>(i)];
      // Obstacle sections are named by their index from 0, so the two blocks go to [0] and [1].
      const std::string section = std::to_string(i);
      text.WriteString(section, "X_1:", FormatGeneral(block.x1));
      text.WriteString(section, "Y_1:", FormatGeneral(block.y1));
      text.WriteString(section, "X_2:", FormatGeneral(block.x2));
      text.WriteString(section, "Y_2:", FormatGeneral(block.y2));
    }
    // Both readers get the same parsed text, so a difference between the models comes from the
    // readers.
    const std::unique_ptr<tYard> strict = StrictModelOf(text, "m.txt");
    const std::unique_ptr<tYard> window = ModelOf(text);
    EXPECT_EQ(strict->sizeX, window->sizeX);
    EXPECT_EQ(strict->sizeY, window->sizeY);
    EXPECT_EQ(BoxesOf(*strict), BoxesOf(*window));
    // Agreement with the window alone would not show a loss of digits common to both readers;
    // comparing with the saved yard does.
    EXPECT_EQ(BoxesOf(*strict), BoxesOf(saved));
  }
}

struct RefusedCase {
  const char* name;
  std::string text;
  std::string message;
};

// The lines must bring their own line ends, since the next section header follows directly. The
// count of 0 leaves no obstacle to be refused, so the message can only concern the sizes.
std::string InInfo(const std::string& lines) {
  return "[Info]\r\n" + lines + "[Prekazky]\r\nPocet=0\r\n";
}

// The count is a text independent of the sections written, so it can be malformed or too large.
// With "10" and 3 sections, [0] to [2] exist and [3] is the first one missing.
std::string WithCount(const char* count, int sections) {
  std::string text =
      "[Info]\r\nrozmer [x]=20\r\nrozmer [y]=15\r\n[Prekazky]\r\nPocet=" + std::string(count) +
      "\r\n";
  for (int i = 0; i < sections; ++i)
    text += "[" + std::to_string(i) + "]\r\nX_1:=1\r\nY_1:=1\r\nX_2:=2\r\nY_2:=2\r\n";
  return text;
}

/// UTF-16 LE with its byte order mark, as some editors save.
std::string Utf16(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  // The braces make a string of two characters, the letter and a zero byte. Parentheses would mean
  // c copies of the zero byte. The zero high byte is right for ASCII only.
  for (const char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

TEST(StrictModel, RefusesWhatTheWindowWouldReplaceByADefaultSayingWhere) {
  const std::string sizeRule = "hodnota musí být celé číslo od 1 do 65535, ne ";
  const std::string countRule = "hodnota musí být celé číslo od 0 do 255, ne ";
  const std::string realRule = "hodnota musí být číslo s desetinnou tečkou nebo čárkou, ne ";
  const std::string sizeX = "Soubor modelu m.txt, sekce [Info], klíč 'rozmer [x]': ";
  const std::string sizeY = "Soubor modelu m.txt, sekce [Info], klíč 'rozmer [y]': ";
  const std::string count = "Soubor modelu m.txt, sekce [Prekazky], klíč 'Pocet': ";
  // Stops before any punctuation because a message goes on either with the key or, for inverted
  // corners, with a colon.
  const std::string obstacle0 = "Soubor modelu m.txt, sekce [0]";
  // Expected whenever no key of the model is found, even if the text is a well-formed INI file, as
  // with the lone 'datum'.
  const std::string nothing = "Ze souboru modelu nelze přečíst žádnou hodnotu: m.txt";
  // The wrapping counts come with as many sections as their low eight bits would ask for: 300 -
  // 256 = 44 and 256 - 256 = 0. A reader that wrapped would find them all, so only the range check
  // can refuse. The 41 sevens are one more than a message quotes: 40 and an ellipsis are expected.
  // The text with zero bytes is given its length of 16, or it would end at the first of them.
  const RefusedCase cases[] = {
      {"empty file", "", nothing},
      {"UTF-16", Utf16(WithCorners("2", "1", "6", "8")), nothing},
      {"bytes of no INI file", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), nothing},
      {"only the keys the model does not read", "[Info]\r\ndatum=20.12.2024\r\n", nothing},
      {"fractional size", InInfo("rozmer [x]=20.5\r\n"), sizeX + sizeRule + "'20.5'"},
      {"fractional size with a comma", InInfo("rozmer [y]=20,5\r\n"), sizeY + sizeRule + "'20,5'"},
      {"size of a word", InInfo("rozmer [y]=abc\r\n"), sizeY + sizeRule + "'abc'"},
      {"empty size", InInfo("rozmer [x]=\r\n"), sizeX + sizeRule + "''"},
      {"size that would wrap to 0", InInfo("rozmer [x]=65536\r\n"), sizeX + sizeRule + "'65536'"},
      {"size of 0", InInfo("rozmer [y]=0\r\n"), sizeY + sizeRule + "'0'"},
      {"negative size", InInfo("rozmer [x]=-1\r\n"), sizeX + sizeRule + "'-1'"},
      {"a long value is cut", InInfo("rozmer [x]=" + std::string(41, '7') + "\r\n"),
       sizeX + sizeRule + "'" + std::string(40, '7') + "…'"},
      {"count that would keep 0 of its bits", WithCount("256", 0), count + countRule + "'256'"},
      {"count that would keep 44", WithCount("300", 44), count + countRule + "'300'"},
      {"negative count", WithCount("-1", 0), count + countRule + "'-1'"},
      {"fractional count", WithCount("1.0", 1), count + countRule + "'1.0'"},
      {"count above the sections", WithCount("10", 3),
       count + "hodnota '10' je větší než počet překážek v souboru, sekce [3] chybí"},
      {"corner of a word", WithCorners("abc", "1", "6", "8"),
       obstacle0 + ", klíč 'X_1:': " + realRule + "'abc'"},
      {"corner of two separators", WithCorners("2", "1.5,5", "6", "8"),
       obstacle0 + ", klíč 'Y_1:': " + realRule + "'1.5,5'"},
      {"corner of a semicolon", WithCorners("2", "1", "6", "2;5"),
       obstacle0 + ", klíč 'Y_2:': " + realRule + "'2;5'"},
      {"empty corner", WithCorners("2", "1", "", "8"),
       obstacle0 + ", klíč 'X_2:': " + realRule + "''"},
      {"corner beyond the float range", WithCorners("2", "1", "1E39", "8"),
       obstacle0 + ", klíč 'X_2:': hodnota '1E39' je mimo rozsah 32bitového čísla s plovoucí "
                   "čárkou"},
      {"corners inverted along x", WithCorners("6", "1", "2", "8"),
       obstacle0 + ": rohy překážky jsou obrácené, X_1:=6 je větší než X_2:=2"},
      {"corners inverted along y", WithCorners("2", "8,5", "6", "1"),
       obstacle0 + ": rohy překážky jsou obrácené, Y_1:=8,5 je větší než Y_2:=1"},
      {"inverted against a default", "[Prekazky]\r\nPocet=1\r\n[0]\r\nY_1:=5\r\n",
       obstacle0 + ": rohy překážky jsou obrácené, Y_1:=5 je větší než Y_2: chybí, výchozí 3"},
  };
  for (const RefusedCase& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.name;
}

TEST(StrictModel, AFileIsNamedByItsPath) {
  QTemporaryDir folder;
  const std::filesystem::path file = folder.filePath("prázdný model.txt").toStdString();
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // read. Binary mode keeps line ends from being translated, which would break the two-byte units.
  std::ofstream(file, std::ios::binary) << Utf16(WithCorners("2", "1", "6", "8"));
  try {
    ReadModelStrictly(file);
    // Without this the test would pass silently if nothing were thrown.
    ADD_FAILURE() << "a UTF-16 file is read";
  } catch (const AppError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Ze souboru modelu nelze přečíst žádnou hodnotu: " + file.string());
  }
}

}  // namespace

}  // namespace antpath
