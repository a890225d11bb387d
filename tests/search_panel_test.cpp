#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "jpeg_decode.h"
#include "platform/clock.h"
#include "platform/cp1250.h"
#include "posted_input.h"
#include "search/colony.h"
#include "ui/main_window.h"
#include "ui/search_panel.h"
#include "ui/up_down.h"
#include "window_fixture.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;
using Messages = WindowFixture::Messages;
using Lines = std::vector<std::string>;

const char* const kConfirm = "Spustit hledání?";
const char* const kSamePoints = "Startovní a cílový bod se musí lišit";
const char* const kNoCriterion = "Je nutné zadat alespoň jeden parametr ukončení běhu programu.";
const char* const kSummaryHeader = "Delka_cesty Pocet_kroku Cykly Cas";

// The road's model, 20 x 20: obstacles 4..8 and 12..16 on both axes. Grown by the robot size 1
// to 3..9 and 11..17, all eight corners are nodes. The shortest walk from (2, 2) to (18, 18)
// passes (9, 3) and (17, 11): 2 * sqrt(50) + sqrt(128) = 25.456 in three steps; no walk of
// fewer steps exists, since every other edge out of the start or into the goal crosses a box.
constexpr double kShortestRoad = 25.4558;
constexpr int kFewestSteps = 3;

Lines SplitCrLf(const std::string& text) {
  Lines lines;
  std::size_t from = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos;
       end = text.find("\r\n", from)) {
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  EXPECT_EQ(from, text.size()) << "text after the last CR LF";
  return lines;
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Files in the folder whose name ends with the suffix.
std::vector<fs::path> FilesEndingIn(const fs::path& folder, const std::string& suffix) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "res.txt" && name.ends_with(suffix)) files.push_back(entry.path());
  }
  return files;
}

/// A number in the comma notation without grouping, as the test locale writes small values.
double CommaNumber(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return std::stod(text);
}

int CountPixels(const QImage& image, QRect area, QRgb colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
  return count;
}

/// What Label1 says after a found path, its three numbers as texts.
struct FoundText {
  std::string length, steps, timeMs;
};

std::optional<FoundText> ReadFoundText(const QString& text) {
  static const QRegularExpression pattern(QString::fromUtf8(
      "^Cesta nalezena. \nNejkratší cesta: ([0-9]+,[0-9]{3})\nPočet kroků: ([0-9]+)\n"
      "Čas řešení: ([0-9]+) ms\\.$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  return FoundText{match.captured(1).toStdString(), match.captured(2).toStdString(),
                   match.captured(3).toStdString()};
}

/// The window, with the road's model and the inputs of its search.
class SearchPanelTest : public WindowFixture {
 protected:
  void CreateRoadModel() {
    CreateModel("20", "20");
    AddObstacle("4", "4", "4", "4");
    AddObstacle("12", "12", "4", "4");
  }

  /// "NOVÝ", the road's model, "Uložit model", back to the choice.
  void SaveRoadModel() {
    CreateRoadModel();
    Button("bSAveGr")->click();
    Button("Button5")->click();
    messages.clear();
  }

  /// "POUŽÍT ULOŽENÝ" on the first saved model, "POUŽÍT".
  void UseSavedModel() {
    Radio("rbLoad")->click();
    Button("bUse")->click();
  }

  /// The ants and the robot as the panel first shows them.
  void EnterFirstSettings() {
    const std::pair<QLineEdit*, const char*> texts[] = {
        {Edit("eNants"), "15"}, {Edit("eAlpha"), "3"}, {Edit("ebeta"), "2"},
        {Edit("eaalg"), "1"},   {Edit("epec"), "1"},   {Edit("erob"), "1"}};
    for (const auto& [field, text] : texts) field->setText(text);
  }

  /// Start (2, 2), goal (18, 18), only the cycle limit ticked, at 50.
  void EnterRoad() {
    Edit("eSNx")->setText("2");
    Edit("eSNY")->setText("2");
    Edit("eENx")->setText("18");
    Edit("eEny")->setText("18");
    if (!Check("ChbCycl")->isChecked()) Check("ChbCycl")->click();
    Edit("estop1")->setText("50");
  }

  void ExpectChoiceState() const {
    for (const QRadioButton* choice : {Radio("rbNew"), Radio("rbLoad")}) {
      EXPECT_TRUE(choice->isEnabled()) << choice->objectName().toStdString();
      EXPECT_FALSE(choice->isChecked()) << choice->objectName().toStdString();
    }
    EXPECT_TRUE(Group("GBFind")->isHidden());
    EXPECT_TRUE(Group("LoadFromFile")->isHidden());
    EXPECT_TRUE(Group("GrBoxPrek")->isHidden());
    EXPECT_TRUE(Button("bCreate")->isEnabled());
    EXPECT_EQ(Colony, nullptr);
  }

  /// The panel still up and the antarium untouched by the transfer, after a refused Start.
  void ExpectNothingChanged() const {
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(Group("GBFind")->isVisible());
    ASSERT_NE(Colony, nullptr);
    ASSERT_NE(Colony->yard, nullptr);
    EXPECT_EQ(Colony->antCount, 0);
    EXPECT_EQ(Colony->yard->robotMargin, 0);
    EXPECT_EQ(Colony->runStarted, 0);
    EXPECT_FALSE(fs::exists(Reseni()));
  }

  fs::path Reseni() const { return folder / "Reseni"; }
};

// ---- The whole road --------------------------------------------------------------------------

TEST_F(SearchPanelTest, SavedModelSearchedEndToEnd) {
  SaveRoadModel();
  UseSavedModel();
  ASSERT_TRUE(Group("GBFind")->isVisible());
  EnterRoad();
  Button("bGo")->click();

  EXPECT_EQ(questions, Messages{kConfirm});
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(errors.empty());
  ExpectChoiceState();
  EXPECT_TRUE(Label("Label1")->isVisible());

  const std::optional<FoundText> result = ReadFoundText(Label("Label1")->text());
  ASSERT_TRUE(result) << Label("Label1")->text().toStdString();
  const double shownLength = CommaNumber(result->length);
  EXPECT_EQ(shownLength, std::round(shownLength)) << "two significant digits below 100";
  EXPECT_GE(shownLength, 25);
  EXPECT_GE(std::stoi(result->steps), kFewestSteps);
  // Four lines, each no wider than the label.
  EXPECT_GE(Label("Label1")->height(), 4 * Label("Label1")->fontMetrics().height());

  const std::vector<fs::path> snapshots = FilesEndingIn(Reseni(), ".jpg");
  ASSERT_EQ(snapshots.size(), 1u);
  const QImage snapshot = DecodeJpeg(FileBytes(snapshots[0]));
  EXPECT_EQ(snapshot.size(), QSize(680, 649));
  // The image keeps the final drawing, with the best path in red.
  EXPECT_GT(CountPixels(Shown(), Shown().rect(), qRgb(255, 0, 0)), 50);

  // res.txt: the header and one line of length, steps, cycles and time.
  const Lines summary = SplitCrLf(Cp1250ToUtf8(FileBytes(Reseni() / "res.txt")));
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_EQ(summary[0], kSummaryHeader);
  static const QRegularExpression summaryPattern("^([0-9]+,[0-9]{3}) ([0-9]+) ([0-9]+) ([0-9]+)$");
  const QRegularExpressionMatch line = summaryPattern.match(QString::fromStdString(summary[1]));
  ASSERT_TRUE(line.hasMatch()) << summary[1];
  const std::string reportedLength = line.captured(1).toStdString();
  EXPECT_GE(CommaNumber(reportedLength), kShortestRoad - 1e-3);
  EXPECT_LE(std::abs(CommaNumber(reportedLength) - shownLength), 0.5);
  EXPECT_EQ(line.captured(2).toStdString(), result->steps);
  EXPECT_EQ(line.captured(3).toStdString(), "50");
  EXPECT_EQ(line.captured(4).toStdString(), result->timeMs);

  // The report: the settings entered and the result shown.
  const std::vector<fs::path> reports = FilesEndingIn(Reseni(), ".txt");
  ASSERT_EQ(reports.size(), 1u);
  const Lines report = SplitCrLf(Cp1250ToUtf8(FileBytes(reports[0])));
  const Lines expectedSettings = {"Rozmer x: 20",
                                  "Rozmer y: 20",
                                  "Vrcholy celkem: 10",
                                  "Prekazky: 2",
                                  "Pocet mravencu 15",
                                  "Algoritmus 1",
                                  "Alpha: 3,000",
                                  "Beta: 2,000",
                                  "Cykly: 50",
                                  "Probehlo: 50 cyklu",
                                  " Cesta nalezena: ",
                                  "Nejkratsi: " + reportedLength,
                                  "Pocet kroku: " + result->steps,
                                  "Cas: " + result->timeMs + " [ms]"};
  for (const std::string& expected : expectedSettings)
    EXPECT_NE(std::find(report.begin(), report.end(), expected), report.end()) << expected;
  const auto path = std::find(report.begin(), report.end(), "Cesta: ");
  ASSERT_NE(path, report.end());
  const int steps = std::stoi(result->steps);
  ASSERT_EQ(report.end() - path, steps + 2);
  EXPECT_EQ(path[1], "0: Souradnice:  [2,000;2,000], vrchol c.: 8");
  EXPECT_EQ(report.back(), std::to_string(steps) + ": Souradnice:  [18,000;18,000], vrchol c.: 9");
}

TEST_F(SearchPanelTest, SecondSearchOnTheSavedModelAppendsALine) {
  SaveRoadModel();
  UseSavedModel();
  EnterRoad();
  Button("bGo")->click();
  UseSavedModel();
  // The fields keep their texts from the first search.
  EXPECT_EQ(Edit("eSNx")->text(), "2");
  EXPECT_TRUE(Check("ChbCycl")->isChecked());
  Button("bGo")->click();

  EXPECT_EQ(questions, (Messages{kConfirm, kConfirm}));
  ExpectChoiceState();
  const Lines summary = SplitCrLf(Cp1250ToUtf8(FileBytes(Reseni() / "res.txt")));
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[0], kSummaryHeader);
  EXPECT_EQ(FilesEndingIn(Reseni(), ".jpg").size(), 2u);
  EXPECT_EQ(FilesEndingIn(Reseni(), ".txt").size(), 2u);
}

TEST_F(SearchPanelTest, NewModelSearchedThenNewAgainOffersOnlyTheSize) {
  CreateRoadModel();
  Button("Button1")->click();
  EnterRoad();
  Button("bGo")->click();
  ExpectChoiceState();
  ASSERT_TRUE(ReadFoundText(Label("Label1")->text()));

  Radio("rbNew")->click();
  EXPECT_TRUE(Button("bCreate")->isVisible());
  EXPECT_TRUE(Button("bCreate")->isEnabled());
  EXPECT_TRUE(Edit("editXGr")->isEnabled());
  EXPECT_EQ(Edit("editXGr")->text(), "20");
  EXPECT_TRUE(Group("GrBoxPrek")->isHidden());
  for (const QWidget* absent : {Button("bSAveGr"), Button("Button5"), Button("Button1")})
    EXPECT_TRUE(absent->isHidden()) << absent->objectName().toStdString();
}

TEST_F(SearchPanelTest, UnreachableGoalEndsAtTheTimeLimitNotFound) {
  // Grown by 2, the obstacle 10..14 covers 8..16 on both axes and the goal (15, 12) lies
  // strictly inside: every edge to it is slanted and crosses the box.
  CreateModel("20", "20");
  AddObstacle("10", "10", "4", "4");
  Button("Button1")->click();
  Edit("erob")->setText("2");
  Edit("eSNx")->setText("2");
  Edit("eSNY")->setText("2");
  Edit("eENx")->setText("15");
  Edit("eEny")->setText("12");
  Check("ChbT")->click();
  Edit("eTime")->setText("300");
  Button("bGo")->click();

  EXPECT_TRUE(errors.empty());
  ExpectChoiceState();
  EXPECT_EQ(Label("Label1")->text(), QString::fromUtf8("Cesta nenalezena."));
  // The notice is written in blue, 35 pixels high, from (340, 324); nothing else there is blue.
  EXPECT_GT(CountPixels(Shown(), QRect(340, 324, 250, 45), qRgb(0, 0, 255)), 100);
  const Lines summary = SplitCrLf(Cp1250ToUtf8(FileBytes(Reseni() / "res.txt")));
  EXPECT_EQ(summary, (Lines{kSummaryHeader, "N"}));
  const std::vector<fs::path> reports = FilesEndingIn(Reseni(), ".txt");
  ASSERT_EQ(reports.size(), 1u);
  const Lines report = SplitCrLf(Cp1250ToUtf8(FileBytes(reports[0])));
  EXPECT_NE(std::find(report.begin(), report.end(), "Casovy limit: 300[ms]"), report.end());
  ASSERT_GE(report.size(), 3u);
  EXPECT_EQ(report[report.size() - 3], " Cesta nebyla nalezena: ");
  const int timeMs = std::stoi(report.back().substr(std::string("Cas: ").size()));
  EXPECT_GE(timeMs, 300);
}

TEST_F(SearchPanelTest, ThreeHundredAntsSearchWithThreeHundred) {
  SaveRoadModel();
  UseSavedModel();
  EnterRoad();
  Edit("estop1")->setText("2");
  Edit("eNants")->setText("300");
  Button("bGo")->click();
  const std::vector<fs::path> reports = FilesEndingIn(Reseni(), ".txt");
  ASSERT_EQ(reports.size(), 1u);
  const Lines report = SplitCrLf(Cp1250ToUtf8(FileBytes(reports[0])));
  EXPECT_NE(std::find(report.begin(), report.end(), "Pocet mravencu 300"), report.end());
}

TEST_F(SearchPanelTest, BusyCursorOnlyWhileTheRunBlocks) {
  SaveRoadModel();
  UseSavedModel();
  EnterRoad();
  std::vector<int> cursorShapes;
  const ScopedClock clock([&cursorShapes] {
    const QCursor* cursor = QApplication::overrideCursor();
    cursorShapes.push_back(cursor ? cursor->shape() : -1);
    return 1000u;
  });
  Button("bGo")->click();
  ASSERT_FALSE(cursorShapes.empty());
  for (int shape : cursorShapes) EXPECT_EQ(shape, Qt::WaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SearchPanelTest, RunFailingAfterItStartedStillFinishes) {
  SaveRoadModel();
  UseSavedModel();
  EnterRoad();
  // A file where the folder Reseni should be makes the report fail at the end of the run.
  std::ofstream(Reseni()) << "x";
  Button("bGo")->click();

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].ends_with(".")) << errors[0];
  ExpectChoiceState();
  EXPECT_TRUE(ReadFoundText(Label("Label1")->text())) << Label("Label1")->text().toStdString();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_GT(CountPixels(Shown(), Shown().rect(), qRgb(255, 0, 0)), 50);
}

// ---- The window during a run -----------------------------------------------------------------

struct InputDuringRun {
  const char* name;
  uint32_t msPerReading;  ///< how far the scripted clock moves at each reading
  int postAtReading;      ///< the reading of the clock at which the input comes
  std::function<void()> post;
  std::function<void()> expectAfter;  ///< besides the result of a whole run
};

TEST_F(SearchPanelTest, InputDuringTheRunIsDiscarded) {
  const auto noNewModel = [this] {
    EXPECT_EQ(Colony, nullptr);
    EXPECT_TRUE(Group("new")->isHidden());
  };
  const InputDuringRun cases[] = {
      {"a click on NOVÝ", 1, 10, [this] { PostClick(*Radio("rbNew")); }, noNewModel},
      // A clock that stands still: nothing is delivered before the end of the run.
      {"a click on NOVÝ waiting for the end", 0, 1, [this] { PostClick(*Radio("rbNew")); },
       noNewModel},
      {"a click on the way back while the search panel is up", 1, 10,
       [this] { PostClick(*Button("Button2")); }, [] {}},
      {"keys typed into the focused number of ants", 1, 10,
       [this] {
         PostKey(*form, Qt::Key_7, "7");
         PostKey(*form, Qt::Key_Backspace, "");
       },
       [this] { EXPECT_EQ(Edit("eNants")->text(), "15"); }},
  };
  SaveRoadModel();
  for (const InputDuringRun& c : cases) {
    SCOPED_TRACE(c.name);
    UseSavedModel();
    EnterFirstSettings();
    EnterRoad();
    Edit("eNants")->setFocus();
    int readings = 0;
    {
      const ScopedClock scripted([&] {
        if (++readings == c.postAtReading) c.post();
        return 1000 + readings * c.msPerReading;
      });
      Button("bGo")->click();
    }
    QApplication::processEvents();
    EXPECT_TRUE(errors.empty());
    ExpectChoiceState();
    EXPECT_TRUE(ReadFoundText(Label("Label1")->text())) << Label("Label1")->text().toStdString();
    c.expectAfter();
  }
  EXPECT_EQ(SplitCrLf(Cp1250ToUtf8(FileBytes(Reseni() / "res.txt"))).size(), 1 + std::size(cases));

  // The same click after the run is taken.
  PostClick(*Radio("rbNew"));
  QApplication::processEvents();
  EXPECT_TRUE(Radio("rbNew")->isChecked());
  EXPECT_FALSE(Group("new")->isHidden());
}

/// Records, at each paint of the widget it watches, the cursor over the application and the
/// picture the image label holds.
class PaintWatch : public QObject {
 public:
  struct Paint {
    int cursor;  ///< the override cursor's shape, -1 for none
    QImage shown;
  };

  explicit PaintWatch(QLabel* image) : image(image) { image->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const QCursor* cursor = QApplication::overrideCursor();
      paints.push_back({cursor ? cursor->shape() : -1, image->pixmap().toImage()});
    }
    return false;
  }

  std::vector<Paint> paints;

 private:
  QLabel* image;
};

TEST_F(SearchPanelTest, ImageRepaintedDuringTheRunWithThePictureOfTheModel) {
  SaveRoadModel();
  UseSavedModel();
  EnterRoad();
  const QImage model = Shown();
  PaintWatch watch(Label("Image1"));
  // The closing question box leaves its place on the image to be repainted.
  whileAsked = [&] {
    Label("Image1")->update(QRect(200, 250, 280, 120));
    watch.paints.clear();
  };
  uint32_t now = 1000;
  const ScopedClock scripted([&now] { return now += 1; });
  Button("bGo")->click();

  ASSERT_FALSE(watch.paints.empty());
  const PaintWatch::Paint& first = watch.paints.front();
  EXPECT_EQ(first.cursor, Qt::WaitCursor) << "painted while the run went on";
  EXPECT_EQ(first.shown, model) << "the run's drawing appears when the run ends";
  EXPECT_NE(Shown(), model) << "and then it does";
}

// The table holds plain values and each outcome is built in the loop: an array of outcomes, each
// with its vector, makes GCC 12 at -O2 warn falsely that a vector may be used uninitialized.
TEST_F(SearchPanelTest, ResultTextInLines) {
  struct Case {
    const char* name;
    bool found;
    float bestLength;
    size_t nodes;  ///< of the best walk
    uint32_t startTimeMs, endTimeMs;
    const char* text;
  };
  const Case cases[] = {
      {"found, below 99.5", true, 45.678f, 5, 1000, 2234,
       "Cesta nalezena. \nNejkratší cesta: 46,000\nPočet kroků: 4\nČas řešení: 1234 ms."},
      {"found, in exponent form across midnight", true, 123.4f, 5, 86'399'900, 100,
       "Cesta nalezena. \nNejkratší cesta: 1,2E002\nPočet kroků: 4\nČas řešení: 200 ms."},
      {"nothing found", false, 800, 0, 0, 0, "Cesta nenalezena."},
  };
  for (const Case& c : cases) {
    const ColonyOutcome outcome{.found = c.found,
                                .bestLength = c.bestLength,
                                .bestPath = std::vector<tNode*>(c.nodes, nullptr),
                                .startTimeMs = c.startTimeMs,
                                .endTimeMs = c.endTimeMs};
    EXPECT_EQ(ResultText(outcome), c.text) << c.name;
  }
}

// ---- Refusals and the confirmation -----------------------------------------------------------

struct Refusal {
  const char* name;
  std::function<void()> enter;  ///< what differs from the valid road
  Messages messages;
};

TEST_F(SearchPanelTest, RefusedStartChangesNothing) {
  const Refusal refusals[] = {
      {"start and goal as first shown",
       [this] {
         for (QLineEdit* field : {Edit("eSNx"), Edit("eSNY"), Edit("eENx"), Edit("eEny")})
           field->setText("0");
       },
       {kSamePoints}},
      {"start = goal before a bad strategy",
       [this] {
         Edit("eENx")->setText("2");
         Edit("eEny")->setText("2");
         Edit("eaalg")->setText("6");
       },
       {kSamePoints}},
      {"goal beyond the model",
       [this] { Edit("eENx")->setText("21"); },
       {"Zkontrolujte zadane hodnoty, startovni nebo cilovy bod mimo rozsah"}},
      {"start inside an obstacle",
       [this] {
         Edit("eSNx")->setText("5");
         Edit("eSNY")->setText("5");
       },
       {"Startovní nebo cílový bod nesmí být uvnitř přákážky, zkontrolujte zadané parametry."}},
      {"no ants, silently", [this] { Edit("eNants")->setText("0"); }, {}},
      {"alpha 0, silently", [this] { Edit("eAlpha")->setText("0"); }, {}},
      {"strategy 6",
       [this] { Edit("eaalg")->setText("6"); },
       {"Zkontrolujte strategii ukládání feromonové stopy."}},
      {"evaporation above 1",
       [this] { Edit("epec")->setText("1,5"); },
       {"Koeficient odpařování feromonu musí být v intervalu (0,1>"}},
      {"no criterion ticked", [this] { Check("ChbCycl")->click(); }, {kNoCriterion}},
  };
  SaveRoadModel();
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    UseSavedModel();
    EnterFirstSettings();
    EnterRoad();
    refusal.enter();
    messages.clear();
    Button("bGo")->click();
    EXPECT_EQ(messages, refusal.messages);
    EXPECT_TRUE(errors.empty());
    ExpectNothingChanged();
    Button("Button2")->click();
  }
}

TEST_F(SearchPanelTest, NotANumberInAlphaShowsItsErrorWithTheFocusOnTheField) {
  SaveRoadModel();
  UseSavedModel();
  EnterRoad();
  Edit("eAlpha")->setText("abc");
  Button("bGo")->click();
  EXPECT_EQ(errors, Messages{"'abc' není reálné číslo."});
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Edit("eAlpha")->hasFocus());
  ExpectNothingChanged();
}

TEST_F(SearchPanelTest, NoAtTheConfirmationChangesNothingAndStartWorksAgain) {
  SaveRoadModel();
  UseSavedModel();
  EnterRoad();
  const QImage before = Shown();
  answerYes = false;
  Button("bGo")->click();
  EXPECT_EQ(questions, Messages{kConfirm});
  EXPECT_TRUE(Group("GBFind")->isVisible());
  EXPECT_FALSE(Radio("rbNew")->isEnabled());
  EXPECT_EQ(Shown(), before);
  ASSERT_NE(Colony, nullptr);
  EXPECT_EQ(Colony->runStarted, 0);
  // The values stay in the antarium.
  EXPECT_EQ(Colony->antCount, 15);
  EXPECT_EQ(Colony->maxCycles, 50);
  EXPECT_FALSE(fs::exists(Reseni()));

  answerYes = true;
  Button("bGo")->click();
  ExpectChoiceState();
  EXPECT_TRUE(ReadFoundText(Label("Label1")->text()));
}

// ---- The criteria boxes and the way back -----------------------------------------------------

TEST_F(SearchPanelTest, TickingACriterionShowsItsLimitAndKeepsTheText) {
  struct Criterion {
    const char* name;
    QCheckBox* box;
    QLineEdit* limit;
    UpDown* spinner;
  };
  const Criterion criteria[] = {
      {"cycles", Check("ChbCycl"), Edit("estop1"), Spinner("UpDownC")},
      {"goal arrivals", Check("ChbRe"), Edit("estop2"), Spinner("UpDownMR")},
      {"time", Check("ChbT"), Edit("eTime"), Spinner("UpDownT")},
      {"path length", Check("CheckBox3"), Edit("eMaxLe"), Spinner("UpDownML")},
  };
  SaveRoadModel();
  UseSavedModel();
  for (const Criterion& criterion : criteria) {
    SCOPED_TRACE(criterion.name);
    criterion.box->click();
    EXPECT_FALSE(criterion.limit->isHidden());
    EXPECT_FALSE(criterion.spinner->isHidden());
    criterion.limit->setText("250");
    criterion.box->click();
    EXPECT_TRUE(criterion.limit->isHidden());
    EXPECT_TRUE(criterion.spinner->isHidden());
    EXPECT_EQ(criterion.limit->text(), "250");
  }
  EXPECT_TRUE(Check("CheckBox3")->isHidden());
}

TEST_F(SearchPanelTest, CancelReturnsToTheChoiceWithAWhiteImage) {
  SaveRoadModel();
  UseSavedModel();
  Button("Button2")->click();
  EXPECT_TRUE(Group("GBFind")->isHidden());
  EXPECT_TRUE(Group("LoadFromFile")->isHidden());
  EXPECT_TRUE(Radio("rbNew")->isEnabled());
  EXPECT_TRUE(Radio("rbLoad")->isEnabled());
  ASSERT_NE(Colony, nullptr);
  EXPECT_EQ(Colony->yard, nullptr);
  const QImage shown = Shown();
  EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(CountPixels(shown, QRect(1, 1, 678, 647), qRgb(255, 255, 255)), 678 * 647);

  CreateModel("5", "5");
  EXPECT_EQ(Label("NumRe")->text(), "0");
}

}  // namespace

}  // namespace antpath
