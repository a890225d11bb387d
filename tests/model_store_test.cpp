/*
 * Checks how a yard's size and obstacles are stored in numbered text files and read back, down to
 * the bytes, the counter file and the message shown. The fixture swaps in its own program folder,
 * notation, date and dialogs while it is constructed, and SetUp then makes the folder. Save builds
 * a yard and hands it to SaveNextModel; the tests then look at the files on disk, or load them
 * with LoadSavedModel by number or LoadModelFile by path. Hand-written files show what loading
 * makes of damaged input, and folders put in the place of files make saves fail.
 */
#include "files/model_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDate>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/app_error.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "seams.h"
#include "search/yard.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

// The corners of one obstacle as plain values. The defaulted comparison is exact on all four
// floats, so a corner that changes in its last bit on the way through a file fails the test.
struct Box {
  float x1, y1, x2, y2;
  bool operator==(const Box&) const = default;
};

// The yard holds its blocks through pointers, so comparing those would compare addresses; copying
// the corners out lets whole lists be compared by value and in order.
std::vector<Box> BoxesOf(const tYard& yard) {
  std::vector<Box> boxes;
  for (const auto& block : yard.blocks)
    boxes.push_back({block->x1, block->y1, block->x2, block->y2});
  return boxes;
}

// GoogleTest finds this operator and prints the corners when a comparison of boxes fails.
std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.x1 << ", " << box.y1 << ")-(" << box.x2 << ", " << box.y2 << ")";
}

/// A program folder of its own, a Czech notation with day.month.year dates, 20 December 2024,
/// and a recorder of the boxes shown.
class ModelStore : public testing::Test {
 protected:
  void SetUp() override {
    // A run that was killed leaves its folder behind, and a later process may get the same number,
    // so leftovers go first; an old model1.txt would shift the numbers the tests expect.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path ModelFolder() const { return folder / "model"; }
  fs::path ModelFile(int n) const { return ModelFolder() / ("model" + std::to_string(n) + ".txt"); }
  std::string Counter() const { return ReadFileBytes(ModelFolder() / "counter.txt"); }
  // A set, so the order in which the file system lists the folder does not matter. The iterator
  // throws when the model folder does not exist.
  std::set<std::string> ModelFolderNames() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(ModelFolder()))
      names.insert(entry.path().filename().string());
    return names;
  }

  /// Saves a model of that size and those obstacles from a new antarium.
  void Save(uint16_t sizeX, uint16_t sizeY, const std::vector<Box>& boxes) {
    tYard yard(sizeX, sizeY);
    for (const Box& box : boxes) yard.AddBlock(box.x1, box.y1, box.x2, box.y2);
    SaveNextModel(yard);
  }

  /// The text of the AppError that saving raises, or "" when it succeeds.
  std::string SaveError() {
    // Catches AppError alone; another exception leaves the function and fails the test instead of
    // passing for an expected error.
    try {
      Save(20, 15, {{2, 3, 6, 5}});
    } catch (const AppError& error) {
      return error.what();
    }
    return "";
  }

  // Process number and test name keep tests that run at the same time apart. This member has to
  // stay above programFolder, which is initialised from it, since members are initialised in the
  // order of their declaration.
  const fs::path folder =
      fs::temp_directory_path() / ("model_store_test_" + std::to_string(getpid()) + "_" +
                                   testing::UnitTest::GetInstance()->current_test_info()->name());
  // Declared before the dialogs that append to it, so it is constructed before them and destroyed
  // after them.
  std::vector<std::string> messages;

 private:
  const ScopedProgramFolder programFolder{folder};
  // Decimal separator, digit grouping separator and date pattern. The comma is why the expected
  // files and the hand-written ones spell fractions as 0,5.
  const ScopedLocale czech{{",", "\u00A0", "d.M.yyyy"}};
  const ScopedToday today{[] { return QDate(2024, 12, 20); }};
  // The first callback alone is set; it records the text, so a test can check what the user would
  // have been told, or that nothing was shown.
  const ScopedDialogs boxes{
      {[this](const std::string& text) { messages.push_back(text); }, nullptr, nullptr}};
};

// The full file for a 20 by 15 yard with two obstacles. Obstacle sections are numbered from 0, so
// Pocet=2 goes with [0] and [1], and lines end in CR LF whatever the platform. The byte order mark
// test loads this same text.
const char* const kSample =
    "[Info]\r\n"
    "datum=20.12.2024\r\n"
    "rozmer [x]=20\r\n"
    "rozmer [y]=15\r\n"
    "celkem vrcholu=0\r\n"
    "[Prekazky]\r\n"
    "Pocet=2\r\n"
    "[0]\r\n"
    "X_1:=2\r\n"
    "Y_1:=3\r\n"
    "X_2:=6\r\n"
    "Y_2:=5\r\n"
    "[1]\r\n"
    "X_1:=10\r\n"
    "Y_1:=1\r\n"
    "X_2:=12\r\n"
    "Y_2:=14\r\n";

TEST_F(ModelStore, FirstSaveCreatesFolderCounterAndTheSampleFile) {
  Save(20, 15, {{2, 3, 6, 5}, {10, 1, 12, 14}});
  EXPECT_EQ(ReadFileBytes(ModelFile(1)), kSample);
  EXPECT_EQ(Counter(), "[M]\r\nM=1\r\n");
  // The save writes under a name ending in .tmp first, so a complete listing also proves that the
  // temporary names are gone afterwards.
  EXPECT_EQ(ModelFolderNames(), (std::set<std::string>{"counter.txt", "model1.txt"}))
      << "no temporary file stays";
  EXPECT_EQ(messages, std::vector<std::string>{"Graf byl úspěšně uložen do souboru:" +
                                               folder.string() + "/model/model1.txt"});
}

// Asking for the count has a side effect: it makes the model folder, but no counter file in it.
TEST_F(ModelStore, CountWithoutFolderCreatesItEmpty) {
  EXPECT_EQ(SavedModelCount(), 0);
  EXPECT_TRUE(fs::is_directory(ModelFolder()));
  EXPECT_TRUE(fs::is_empty(ModelFolder()));
}

TEST_F(ModelStore, SavesCountUpAndLoadBack) {
  Save(20, 15, {{2, 3, 6, 5}});
  Save(30, 40, {});
  // The largest width a uint16_t holds, and corners that are negative, tiny or far outside the
  // yard: saving and loading neither clamp them nor round them to the grid.
  Save(65535, 1, {{0.1f, -2.5f, 1e-5f, 123456.7f}});
  EXPECT_EQ(Counter(), "[M]\r\nM=3\r\n");
  EXPECT_EQ(SavedModelCount(), 3);
  EXPECT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages.back(), "Graf byl úspěšně uložen do souboru:" + ModelFile(3).string());

  std::unique_ptr<tYard> yard = LoadSavedModel(2);
  EXPECT_EQ(yard->sizeX, 30);
  EXPECT_EQ(yard->sizeY, 40);
  // A stored count of 0 differs from a missing one, which loads as one obstacle of default
  // corners.
  EXPECT_EQ(yard->blockCount, 0) << "Pocet 0 loads no obstacle";
  yard = LoadSavedModel(3);
  EXPECT_EQ(yard->sizeX, 65535);
  EXPECT_EQ(BoxesOf(*yard), (std::vector<Box>{{0.1f, -2.5f, 1e-5f, 123456.7f}}))
      << "every float reads back as itself";
}

TEST_F(ModelStore, ModelWithoutObstaclesHasNoObstacleSections) {
  Save(20, 15, {});
  EXPECT_EQ(ReadFileBytes(ModelFile(1)),
            "[Info]\r\ndatum=20.12.2024\r\nrozmer [x]=20\r\nrozmer [y]=15\r\ncelkem vrcholu=0\r\n"
            "[Prekazky]\r\nPocet=0\r\n");
}

TEST_F(ModelStore, CornerOfOneTenthIsStoredWithFifteenDigits) {
  Save(20, 15, {{0.1f, 2, 3, 4}});
  // The float nearest to 0.1 is 0.100000001490116119..., which 15 significant digits cut to the
  // text expected here, with the comma of the notation.
  EXPECT_NE(ReadFileBytes(ModelFile(1)).find("X_1:=0,100000001490116\r\n"), std::string::npos);
  std::unique_ptr<tYard> yard = LoadSavedModel(1);
  // Floats near 0.1 lie about 7E-9 apart and the stored text is off by less than 1E-15, so the
  // nearest float is again the one saved.
  EXPECT_EQ(yard->blocks.at(0)->x1, 0.1f);
}

// The float range ends in its largest value, whose 15-digit text lies a little above it.
TEST_F(ModelStore, FloatsAtTheEndsOfTheRangeLoadBackAsThemselves) {
  using Limits = std::numeric_limits<float>;
  // The loader has to round the text of the maximum to the nearest float rather than refuse it for
  // being larger. The last corner is the smallest subnormal, which would come back as 0 if small
  // values were flushed.
  const Box extremes{Limits::max(), -Limits::max(), Limits::min(), Limits::denorm_min()};
  Save(20, 15, {extremes});
  std::unique_ptr<tYard> yard = LoadSavedModel(1);
  EXPECT_EQ(BoxesOf(*yard), std::vector<Box>{extremes});
}

// Files as a user may have edited them, read under the Czech notation.
TEST_F(ModelStore, LoadsEveryMissingOrUnreadableValueAsItsDefault) {
  struct Case {
    const char* name;
    const char* text;
    float sizeX, sizeY;
    std::vector<Box> boxes;
  };
  // The corners used for whatever is missing in an obstacle section; a missing width or height
  // becomes 10.
  const Box kDefaultBox{2, 2, 3, 3};
  // Defaults apply value by value, so one bad corner leaves its neighbours as read. A missing
  // Pocet counts as 1, which is why the empty file still yields one box. Integers out of range
  // wrap instead of falling back: Pocet 257 is 256 + 1 and gives 1, -1 gives 255, width 65537
  // gives 1 and height -1 gives 65535. A corner of 1E39 does not wrap; it exceeds the floats and
  // becomes the default.
  const Case cases[] = {
      {"empty file", "", 10, 10, {kDefaultBox}},
      {"no Prekazky section: one obstacle from section 0",
       "[Info]\r\nrozmer [x]=20\r\nrozmer "
       "[y]=15\r\n[0]\r\nX_1:=4\r\nY_1:=5\r\nX_2:=6\r\nY_2:=7\r\n",
       20,
       15,
       {{4, 5, 6, 7}}},
      {"no Prekazky and no section 0", "[Info]\r\nrozmer [x]=20\r\n", 20, 10, {kDefaultBox}},
      {"Pocet 257 keeps its low 8 bits",
       "[Prekazky]\r\nPocet=257\r\n[0]\r\nX_1:=1\r\n",
       10,
       10,
       {{1, 2, 3, 3}}},
      {"Pocet -1 is 255 by its low 8 bits", "[Prekazky]\r\nPocet=-1\r\n", 10, 10,
       std::vector<Box>(255, kDefaultBox)},
      {"fractional size is no integer",
       "[Info]\r\nrozmer [x]=20,5\r\nrozmer [y]=20.5\r\n",
       10,
       10,
       {kDefaultBox}},
      {"size modulo 65536",
       "[Info]\r\nrozmer [x]=65537\r\nrozmer [y]=-1\r\n",
       1,
       65535,
       {kDefaultBox}},
      {"missing and unreadable corners",
       "[Prekazky]\r\nPocet=2\r\n[0]\r\nX_1:=abc\r\nY_2:=\r\n[1]\r\nX_2:=1E2\r\n",
       10,
       10,
       {kDefaultBox, {2, 2, 100, 3}}},
      {"beyond the float range is unreadable",
       "[Prekazky]\r\nPocet=1\r\n[0]\r\nX_1:=1E39\r\n",
       10,
       10,
       {kDefaultBox}},
      {"sections beyond Pocet are not loaded",
       "[Prekazky]\r\nPocet=1\r\n[0]\r\nX_1:=5\r\n[1]\r\nX_1:=9\r\n",
       10,
       10,
       {{5, 2, 3, 3}}},
      {"point under a comma locale: fractions unreadable, whole numbers load",
       "[Info]\r\nrozmer [x]=20\r\n[Prekazky]\r\nPocet=1\r\n[0]\r\nX_1:=2.5\r\nY_1:=1\r\n"
       "X_2:=6.25\r\nY_2:=8\r\n",
       20,
       10,
       {{2, 1, 3, 8}}},
      {"LF line ends, blank lines, names in other case",
       "\n[INFO]\nROZMER [X]=30\n\n[prekazky]\npocet=1\n[0]\nx_1:=0,5\n",
       30,
       10,
       {{0.5f, 2, 3, 3}}},
      {"obstacles stored in reverse corner order load unchanged",
       "[Prekazky]\r\nPocet=1\r\n[0]\r\nX_1:=6\r\nY_1:=5\r\nX_2:=2\r\nY_2:=3\r\n",
       10,
       10,
       {{6, 5, 2, 3}}},
  };
  for (const Case& c : cases) {
    // All cases reuse one file, each overwriting the text of the case before it.
    const fs::path file = folder / "hand.txt";
    WriteFileBytes(file, c.text);
    std::unique_ptr<tYard> yard = LoadModelFile(file);
    EXPECT_EQ(yard->sizeX, c.sizeX) << c.name;
    EXPECT_EQ(yard->sizeY, c.sizeY) << c.name;
    EXPECT_EQ(BoxesOf(*yard), c.boxes) << c.name;
    // Loading restores size and obstacles and leaves the graph unbuilt.
    EXPECT_EQ(yard->nodeCount, 0) << c.name;
  }
}

TEST_F(ModelStore, MissingModelFileLoadsTheModelOfDefaults) {
  // Nothing was saved, so neither the file nor its folder exists; loading reports no error and
  // treats each value as missing.
  std::unique_ptr<tYard> yard = LoadSavedModel(7);
  EXPECT_EQ(yard->sizeX, 10);
  EXPECT_EQ(yard->sizeY, 10);
  EXPECT_EQ(BoxesOf(*yard), (std::vector<Box>{{2, 2, 3, 3}}));
}

// A real model is about 15 KiB; of a larger file only its first 16 MiB are read, whole lines
// only, and what lies beyond counts as missing, so a huge file still loads, quickly and in
// little memory.
TEST_F(ModelStore, OnlyTheFirst16MiBOfAModelFileAreRead) {
  std::string text = "[Info]\r\nrozmer [x]=20\r\n";
  // A line starting with a semicolon is a comment, so the padding adds bytes without adding
  // values.
  const std::string filler = "; " + std::string(1000, 'x') + "\r\n";
  while (text.size() + filler.size() < kModelFileLimit - 100) text += filler;
  // The loop stops between 100 and 1104 bytes short of the limit, so the count of y stays
  // positive. The 4 subtracted are the two bytes before and the two after the y's, which makes the
  // text end exactly 16 bytes before the limit.
  text += "; " + std::string(kModelFileLimit - 16 - text.size() - 4, 'y') + "\r\n";
  text += "[Prekazky]\r\n";  // ends 4 bytes before the limit
  text += "Pocet=0\r\n";     // its line end lies past it
  text += "[0]\r\nX_1:=5\r\n";
  // The 12 bytes of the section line leave 4 before the limit, so the cut falls inside the word
  // Pocet. If this layout is off, the checks below prove nothing, hence ASSERT.
  ASSERT_EQ(text.find("Pocet"), kModelFileLimit - 4);
  const fs::path file = folder / "huge.txt";
  WriteFileBytes(file, text);
  std::unique_ptr<tYard> yard = LoadModelFile(file);
  EXPECT_EQ(yard->sizeX, 20);
  // The result tells the failures apart: a Pocet read past the limit would give no box, and an X_1
  // read past it would give a box starting at 5.
  EXPECT_EQ(BoxesOf(*yard), (std::vector<Box>{{2, 2, 3, 3}}))
      << "Pocet and the obstacle past the limit are missing: one obstacle of defaults";
}

// An editor that saves in UTF-8 with a byte order mark leaves the model readable.
TEST_F(ModelStore, ModelSavedWithAByteOrderMarkLoads) {
  const fs::path file = folder / "bom.txt";
  // The mark stands directly before [Info]. If it were taken as part of that line, the section
  // would go unrecognised and the width would fall back to 10.
  WriteFileBytes(file, std::string("\xEF\xBB\xBF") + kSample);
  std::unique_ptr<tYard> yard = LoadModelFile(file);
  EXPECT_EQ(yard->sizeX, 20);
  EXPECT_EQ(BoxesOf(*yard), (std::vector<Box>{{2, 3, 6, 5}, {10, 1, 12, 14}}));
}

// A save takes the next number that names no file, whatever the counter file says.
TEST_F(ModelStore, NeverReplacesAnExistingModel) {
  // The damage is done to the counter after models 1 and 2 exist; expectedNumber is what the third
  // save has to take.
  struct Case {
    const char* name;
    std::function<void(const fs::path& counter)> damage;
    int expectedNumber;
  };
  // The search starts one above the counter and moves up past existing files: M=1 tries 2, finds
  // it taken and takes 3. With M=5 it takes 6 and leaves the gap at 3 to 5 open.
  const Case cases[] = {
      {"counter file lost", [](const fs::path& counter) { fs::remove(counter); }, 3},
      {"counter edited lower",
       [](const fs::path& counter) { WriteFileBytes(counter, "[M]\r\nM=1\r\n"); }, 3},
      {"counter unreadable",
       [](const fs::path& counter) { WriteFileBytes(counter, "[M]\r\nM=dva\r\n"); }, 3},
      {"counter higher than the files",
       [](const fs::path& counter) { WriteFileBytes(counter, "[M]\r\nM=5\r\n"); }, 6},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the folder is emptied to make the numbers start at 1 again.
    fs::remove_all(ModelFolder());
    Save(20, 15, {{2, 3, 6, 5}});
    Save(30, 15, {});
    const std::string first = ReadFileBytes(ModelFile(1));
    const std::string second = ReadFileBytes(ModelFile(2));
    c.damage(ModelFolder() / "counter.txt");
    // The width of 40 marks this model, so it can be recognised under its expected number below.
    Save(40, 15, {});
    EXPECT_EQ(ReadFileBytes(ModelFile(1)), first) << c.name;
    EXPECT_EQ(ReadFileBytes(ModelFile(2)), second) << c.name;
    EXPECT_NE(ReadFileBytes(ModelFile(c.expectedNumber)).find("rozmer [x]=40\r\n"),
              std::string::npos)
        << c.name;
    // The save also repairs the counter: whatever it held, it now names the file just written.
    EXPECT_EQ(Counter(), "[M]\r\nM=" + std::to_string(c.expectedNumber) + "\r\n") << c.name;
    EXPECT_EQ(messages.back(),
              "Graf byl úspěšně uložen do souboru:" + ModelFile(c.expectedNumber).string())
        << c.name;
  }
}

TEST_F(ModelStore, CounterKeepsItsOtherLines) {
  fs::create_directory(ModelFolder());
  // The byte E1 is no valid UTF-8 on its own, so the counter has to be rewritten byte for byte,
  // not decoded and encoded again. No model file exists, yet the number goes on from 4 to 5.
  WriteFileBytes(ModelFolder() / "counter.txt", "; pozn\xE1mka\r\n[M]\r\nM=4\r\njine=1\r\n");
  Save(20, 15, {});
  EXPECT_EQ(Counter(), "; pozn\xE1mka\r\n[M]\r\nM=5\r\njine=1\r\n");
}

// Root may write anywhere, so each failure is made by the file system's shape.
TEST_F(ModelStore, FailedSaveChangesNothingAndNamesTheFile) {
  // The system's own wording is asked for at run time, since it differs between platforms.
  const std::string notDirectory = std::generic_category().message(ENOTDIR);
  const std::string isDirectory = std::generic_category().message(EISDIR);
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string error;
  };
  // A file in place of the folder makes opening a path below it fail with ENOTDIR; a folder in
  // place of a temporary file makes opening it for writing fail with EISDIR. In the last case the
  // model's own path is free, and still no numbered model may remain when the counter cannot be
  // written.
  const Case cases[] = {
      {"a file where the model folder should be", [&] { WriteFileBytes(ModelFolder(), "x"); },
       "Soubor nelze vytvořit: " + ModelFile(1).string() + " (" + notDirectory + ")"},
      {"a folder where the model is written first",
       [&] { fs::create_directories(ModelFolder() / "model1.txt.tmp"); },
       "Soubor nelze vytvořit: " + ModelFile(1).string() + " (" + isDirectory + ")"},
      {"a folder where the counter is written first",
       [&] { fs::create_directories(ModelFolder() / "counter.txt.tmp"); },
       "Soubor nelze vytvořit: " + (ModelFolder() / "counter.txt").string() + " (" + isDirectory +
           ")"},
  };
  for (const Case& c : cases) {
    fs::remove_all(ModelFolder());
    c.prepare();
    messages.clear();
    EXPECT_EQ(SaveError(), c.error) << c.name;
    EXPECT_TRUE(messages.empty()) << c.name << ": no confirmation";
    // In the first case the parent is a plain file; exists counts that as not found and returns
    // false instead of throwing.
    EXPECT_FALSE(fs::exists(ModelFile(1))) << c.name << ": no numbered model";
    EXPECT_FALSE(fs::exists(ModelFolder() / "counter.txt")) << c.name << ": no counter";
  }
  // Once the obstacle is gone the same number is saved.
  fs::remove_all(ModelFolder());
  EXPECT_EQ(SaveError(), "");
  // The three failed saves used up no number.
  EXPECT_EQ(Counter(), "[M]\r\nM=1\r\n");
}

TEST_F(ModelStore, FailedSaveKeepsTheCounterOfEarlierSaves) {
  Save(20, 15, {});
  // Blocks the second model alone: model 1 and the counter stay writable, so an early update of
  // the counter would show as M=2.
  fs::create_directories(ModelFolder() / "model2.txt.tmp");
  EXPECT_NE(SaveError(), "");
  EXPECT_EQ(Counter(), "[M]\r\nM=1\r\n");
  EXPECT_EQ(SavedModelCount(), 1);
  EXPECT_FALSE(fs::exists(ModelFile(2)));
}

}  // namespace

}  // namespace antpath
