// antpath-lab's set-up files: a set-up reads back equal, also in a folder moved elsewhere and in
// the window under a decimal comma; a bad file is refused naming its line and changes nothing;
// the last set-up is offered without asking.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <fstream>
#include <string>

#include "lab/lab_window.h"
#include "lab/setup_file.h"
#include "platform/app_error.h"
#include "platform/file_io.h"
#include "seams.h"

namespace antpath {
namespace {

namespace fs = std::filesystem;

// Writes set-ups to bytes or files, reads them back and compares, first with the file functions
// alone and then through LabWindow's controls. A small model file is written beside each set-up
// that names one, since a missing model is itself refused. Bad files are made from one good list
// of lines by changing or adding a single line, so the refusal can be tied to it. The window tests
// keep the application's settings in a temporary folder, through which one window learns of the
// set-up another saved.
fs::path WriteModel(const fs::path& file, int size) {
  // A model may go into a folder that doesn't exist yet, and ofstream would not create it.
  fs::create_directories(file.parent_path());
  // Binary mode keeps each \r\n as written on every platform. The stream is a temporary, closed at
  // the end of the statement, so the file is complete when its path is returned.
  std::ofstream(file, std::ios::binary)
      << "[Info]\r\nrozmer [x]=" << size << "\r\nrozmer [y]=" << size
      << "\r\n[Prekazky]\r\nPocet=1\r\n[0]\r\nX_1:=10\r\nY_1:=10\r\nX_2:=20\r\nY_2:=30\r\n";
  return file;
}

/// A set-up with no field at its default.
LabSetup Lesson(const fs::path& model) {
  LabSetup setup;
  setup.model = model;
  setup.startX = "3";
  setup.startY = "4";
  setup.goalX = "95";
  setup.goalY = "90";
  setup.robot = "0.5";
  setup.visibility = Visibility::kExact;
  setup.ants = 7;
  setup.alpha = "1.25";
  // Numbers typed as text are kept as text, so this must come back as 2.5E-1 and not as 0.25.
  setup.beta = "2.5E-1";
  setup.evaporation = "0.75";
  setup.strategies = {2, 3, 5};
  // A criterion switched off keeps its limit, so both halves of the pair have to survive the file.
  setup.cycles = {false, 250};
  setup.goalHits = {true, 40};
  setup.timeMs = {true, 900};
  setup.runs = 33;
  setup.seedOn = false;
  // The largest 64-bit unsigned value, 2^64 - 1, which a signed or floating-point step on the way
  // would spoil. It is kept although the seed is off.
  setup.seed = "18446744073709551615";
  setup.jobs = 3;
  setup.colonies = {ParseColony("rule"), ParseColony("fast:preset=shortest,q0=0.9"),
                    ParseColony("shortest")};
  return setup;
}

TEST(SetupFile, ReadsBackEveryFieldAsWritten) {
  QTemporaryDir folder;
  const fs::path setupFile = fs::path(folder.path().toStdString()) / "lesson.antlab";
  // The opposite extreme: fields that may be empty are written with nothing after the equals sign
  // and must read back empty, not as their defaults.
  LabSetup empty;
  empty.model.clear();
  empty.goalX = empty.goalY = "";
  empty.strategies.clear();
  empty.seed = "";
  const struct {
    const char* name;
    LabSetup setup;
  } cases[] = {
      {"every field changed", Lesson(WriteModel(setupFile.parent_path() / "m" / "a.txt", 100))},
      {"no model, goal, strategy or seed", empty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = SetupFileBytes(c.setup, setupFile);
    EXPECT_EQ(ParseSetupFile(bytes, setupFile), c.setup);
    // Each line feed must follow a carriage return, so the file has the same line ends on every
    // platform.
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
      EXPECT_EQ(bytes[at - 1], '\r') << "at byte " << at;
  }
  // The model is written relative to the set-up's own folder and with a forward slash. The line
  // ends in the search make it match the whole line.
  EXPECT_NE(SetupFileBytes(cases[0].setup, setupFile).find("\r\nmodel=m/a.txt\r\n"),
            std::string::npos);
}

TEST(SetupFile, AFolderMovedElsewhereFindsItsModel) {
  QTemporaryDir folder;
  const fs::path home = fs::path(folder.path().toStdString()) / "home" / "lesson";
  // One level deeper than home, so a path relative to anything but the set-up's folder would not
  // lead to the model.
  const fs::path school = fs::path(folder.path().toStdString()) / "school" / "usb" / "lesson";
  WriteSetupFile(Lesson(WriteModel(home / "maze.txt", 100)), home / "lesson.antlab");
  fs::create_directories(school.parent_path());
  fs::copy(home, school, fs::copy_options::recursive);
  // With the first folder gone, a stored absolute path would point to nothing.
  fs::remove_all(home);
  EXPECT_EQ(ReadSetupFile(school / "lesson.antlab").model, ResolvedPath(school / "maze.txt"));
}

/// The lines of a good set-up file of a model beside it, line 1 its comment.
std::vector<std::string> GoodLines() {
  return {"# a lesson",
          "format=antpath-lab-setup 1",
          "model=a.txt",
          "start=0,0",
          "goal=100,100",
          "robot=1",
          "visibility=rectangle",
          "ants=15",
          "alpha=3",
          "beta=2",
          "strategy=1",
          "evaporation=1",
          "cycles=on,100",
          "goal-hits=off,1000",
          "time-ms=off,5000",
          "runs=20",
          "seed=on,1",
          "jobs=1",
          "colony=rule"};
}

TEST(SetupFile, RefusesABadLineNamingFileLineAndText) {
  QTemporaryDir folder;
  const fs::path setupFile = fs::path(folder.path().toStdString()) / "bad.antlab";
  WriteModel(setupFile.parent_path() / "a.txt", 100);
  struct Case {
    const char* name;
    int line;  // 1-based; replaced, or appended after the last when beyond it
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"ants out of range", 8, "ants=0", "celé číslo od 1 do 65535"},
      {"decimal comma", 9, "alpha=0,5", "desetinnou tečkou"},
      {"unknown key", 20, "colour=red", "neznámý klíč colour"},
      {"key twice", 20, "ants=15", "klíč ants je v souboru podruhé"},
      {"strategy beyond 5", 11, "strategy=1,6", "od 1 do 5"},
      {"strategies not ascending", 11, "strategy=3,1", "vzestupně"},
      {"criterion neither on nor off", 13, "cycles=yes,100", "on nebo off"},
      {"criterion without limit", 13, "cycles=on", "on,MEZ"},
      {"visibility unknown", 7, "visibility=round", "rectangle nebo exact"},
      {"colony the parser refuses", 19, "colony=x:q0=2", "q0"},
      {"colony twice", 20, "colony=rule", "kolonie rule je v souboru podruhé"},
      {"model missing", 3, "model=nowhere.txt", "neexistuje"},
      {"no equals sign", 8, "ants 15", "KLÍČ=HODNOTA"},
      {"other format", 2, "format=antpath-lab-setup 2", "format=antpath-lab-setup 1"},
      {"seed no number", 17, "seed=on,abc", "semínko"},
      {"start not whole", 4, "start=1.5,0", "celými čísly"},
      {"goal half given", 5, "goal=100", "nebo nic"},
      {"runs beyond the lab's", 16, "runs=1000001", "do 1000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = GoodLines();
    if (c.line > static_cast<int>(lines.size()))
      lines.push_back(c.text);
    else
      lines[c.line - 1] = c.text;
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    try {
      ParseSetupFile(bytes, setupFile);
      ADD_FAILURE() << "accepted";
    } catch (const AppError& error) {
      const std::string message = error.what();
      // The line number and the quoted text are checked together, so a refusal that blames another
      // line fails even if its reason fits.
      EXPECT_NE(message.find(setupFile.string() + ", řádek " + std::to_string(c.line) + " '" +
                             c.text + "'"),
                std::string::npos)
          << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

TEST(SetupFile, RefusesAFileWithoutAKey) {
  std::string bytes;
  // rfind with position 0 tests only the beginning of the line. An empty model= replaces the
  // dropped one, so no model file is needed and runs is the one key missing.
  for (const std::string& line : GoodLines())
    if (line.rfind("runs=", 0) != 0 && line.rfind("model=", 0) != 0) bytes += line + "\r\n";
  bytes = "model=\r\n" + bytes;
  try {
    ParseSetupFile(bytes, "lesson.antlab");
    ADD_FAILURE() << "accepted";
  } catch (const AppError& error) {
    // No line can be blamed for a missing key, so the message names just the file and the key.
    EXPECT_STREQ(error.what(), "Soubor nastavení lesson.antlab: chybí klíč runs");
  }
}

/// The lab's settings in a folder of the test, for as long as the guard lives.
class ScopedSettingsFolder {
 public:
  explicit ScopedSettingsFolder(const QString& folder) {
    // setPath holds for the whole process but only for QSettings objects made afterwards, so the
    // guard must exist before a window does.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
  }
  ~ScopedSettingsFolder() {
    // QSettings offers no way to ask for the earlier path, so the usual user configuration folder
    // is set again.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  }
};

class LabSetupWindow : public testing::Test {
 protected:
  QTemporaryDir folder;
  // Declared after the folder, whose path it needs. It is also destroyed first, so the settings
  // point elsewhere before the folder is deleted.
  ScopedSettingsFolder settings{folder.filePath("config")};
  fs::path Path(const char* name) const { return fs::path(folder.filePath(name).toStdString()); }
  std::string Text(const LabWindow& window, const char* field) const {
    // `field` is the object name of a line edit; findChild gives null for any other name.
    return window.findChild<QLineEdit*>(field)->text().toStdString();
  }
};

TEST_F(LabSetupWindow, ASavedSetupOpensInAnotherWindowWithEveryControl) {
  // A decimal comma in the fields, a decimal point in the file.
  const ScopedLocale czech(NumberLocale{",", "\u00a0", "dd.MM.yy"});
  const LabSetup lesson = Lesson(WriteModel(Path("maze.txt"), 100));
  LabWindow home;
  home.ApplySetup(lesson);
  // Typed as a user would with this locale: the field holds 1,5 and the file must hold 1.5.
  home.findChild<QLineEdit*>("alpha")->setText("1,5");
  ASSERT_TRUE(home.SaveSetup(Path("lesson.antlab")));
  EXPECT_NE(ReadFileBytes(Path("lesson.antlab")).find("\r\nalpha=1.5\r\n"), std::string::npos);

  LabWindow school;
  ASSERT_TRUE(school.OpenSetup(Path("lesson.antlab")));
  LabSetup expected = lesson;
  expected.alpha = "1.5";
  EXPECT_EQ(school.Setup(), expected);
  EXPECT_EQ(Text(school, "alpha"), "1,5");
  // Only the decimal sign is changed for display; the exponent stays as it was written.
  EXPECT_EQ(Text(school, "beta"), "2,5E-1");
  EXPECT_EQ(Text(school, "goalY"), "90");
  EXPECT_EQ(school.findChild<QSpinBox*>("ants")->value(), 7);
  EXPECT_EQ(school.findChild<QComboBox*>("visibility")->currentIndex(), 1);
  EXPECT_FALSE(school.findChild<QCheckBox*>("strategy1")->isChecked());
  EXPECT_TRUE(school.findChild<QCheckBox*>("strategy5")->isChecked());
  EXPECT_FALSE(school.findChild<QCheckBox*>("cyclesOn")->isChecked());
  EXPECT_EQ(school.findChild<QSpinBox*>("cycles")->value(), 250);
  // Switching the seed off disables its field, while the comparison of whole set-ups above shows
  // its text is kept.
  EXPECT_FALSE(school.findChild<QLineEdit*>("seed")->isEnabled());
  EXPECT_EQ(school.Options().colonies, lesson.colonies);
  EXPECT_EQ(school.Options().modelFile, lesson.model);
  EXPECT_TRUE(school.Scene().refusal.empty()) << school.Scene().refusal;
  EXPECT_NE(school.Scene().model, nullptr);
}

TEST_F(LabSetupWindow, ARefusedFileChangesNothingAndSaysWhy) {
  LabWindow window;
  window.ApplySetup(Lesson(WriteModel(Path("maze.txt"), 100)));
  const LabSetup before = window.Setup();
  WriteSetupFile(before, Path("lesson.antlab"));
  std::string bytes = ReadFileBytes(Path("lesson.antlab"));
  // Both texts are six characters long, so one value is spoiled and the rest of the file stays
  // good. The lines before it are valid, which would show if they were applied before the refusal.
  bytes.replace(bytes.find("ants=7"), 6, "ants=x");
  WriteFileBytes(Path("lesson.antlab"), bytes);

  EXPECT_FALSE(window.OpenSetup(Path("lesson.antlab")));
  EXPECT_EQ(window.Setup(), before);
  const auto* message = window.findChild<QLabel*>("setupMessage");
  // The window is never shown, so isVisible would be false in any case; isVisibleTo asks whether
  // the label would be seen if the window were.
  EXPECT_TRUE(message->isVisibleTo(&window));
  EXPECT_TRUE(message->text().contains("'ants=x'")) << message->text().toStdString();
}

TEST_F(LabSetupWindow, SavingRefusesAFieldThatHoldsNoNumber) {
  LabWindow window;
  window.findChild<QLineEdit*>("beta")->setText("dva");
  EXPECT_FALSE(window.SaveSetup(Path("lesson.antlab")));
  // The refusal has to come before the file is created, or an unusable set-up would be left
  // behind.
  EXPECT_FALSE(fs::exists(Path("lesson.antlab")));
  EXPECT_TRUE(window.findChild<QLabel*>("setupMessage")->text().contains("beta=dva"));
}

TEST_F(LabSetupWindow, TheLastSetupIsOfferedByAButtonThatOpensIt) {
  const LabSetup lesson = Lesson(WriteModel(Path("maze.txt"), 100));
  {
    LabWindow home;
    home.ApplySetup(lesson);
    ASSERT_TRUE(home.SaveSetup(Path("monday.antlab")));
  }
  LabWindow school;
  const auto* offer = school.findChild<QToolButton*>("openLastSetup");
  EXPECT_FALSE(offer->isVisibleTo(&school));
  school.OfferLastSetup();
  ASSERT_TRUE(offer->isVisibleTo(&school));
  EXPECT_TRUE(offer->text().endsWith("monday.antlab")) << offer->text().toStdString();
  // Offering must not open anything by itself: the controls still differ until the button is
  // clicked.
  EXPECT_NE(school.Setup(), lesson);
  const_cast<QToolButton*>(offer)->click();
  EXPECT_EQ(school.Setup(), lesson);
  EXPECT_FALSE(school.findChild<QWidget*>("setupBar")->isVisibleTo(&school));

  // A remembered set-up whose file has been removed is not offered.
  fs::remove(Path("monday.antlab"));
  LabWindow later;
  later.OfferLastSetup();
  EXPECT_FALSE(later.findChild<QToolButton*>("openLastSetup")->isVisibleTo(&later));
}

}  // namespace
}  // namespace antpath
