/*
 * Drives the main window the way a user does, by clicking buttons and filling fields found by
 * name, and then checks widgets, the drawn image and the model behind them. Control runs from the
 * choice between a new and a saved model, through size and obstacle entry or browsing, to the
 * search panel, with ways back to the choice. The fixture collects notices in messages and
 * failures in errors, while Colony and its yard show what the window holds. Layout tests compare
 * the controls with one table of places.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "ui/up_down.h"
#include "window_fixture.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;
using Messages = WindowFixture::Messages;
using Widgets = std::initializer_list<const QWidget*>;

// Compared as whole strings with what the window reports, so a changed accent or full stop in the
// window fails the tests that use them.
const char* const kMinimumSize = "Minimální rozměr modelu je 3x3.";
const char* const kNothingSaved = "Neni ulozen zadny model. Je nutne vytvorit novy.";
const char* const kTooManyObstacles = "Model může obsahovat nejvýše 255 překážek.";
const char* const kOutside = "Překážka nesmí ležet mimo model, zkontrolujte zadané parametry.";

// Tells whether the widget itself is hidden, which isVisible cannot: that also turns false when a
// parent is hidden. Controls inside a closed panel therefore need this check.
bool Hidden(const QWidget* widget) {
  return widget->isHidden();
}

// What browsing should show for one saved model. The number is kept as text to compare with the
// field, and is converted to compare with CurrentModel.
struct BrowseState {
  const char* number;
  float size;
  bool previous, next;
};

/// The window of the model workflow, with a way to fill the model folder.
class MainWindowTest : public WindowFixture {
 protected:
  /// Saves models of the given square sizes and returns to the choice.
  void SaveSquareModels(std::initializer_list<const char*> sizes) {
    // Saving leaves the entry panel open, so the way back is needed before the next model can be
    // created. Models are numbered in the order of the list: for 3, 4, 5 the second one has size
    // 4.
    for (const char* size : sizes) {
      CreateModel(size, size);
      Button("bSAveGr")->click();
      Button("Button5")->click();
    }
    // Drops notices from the preparation, so a test sees just those of its own steps.
    messages.clear();
  }

  /// The choice after a way back: the size entry reset, the model released.
  void ExpectChoice() const {
    // Both choices must be unchecked, or a click on the one used before would not count as a new
    // choice.
    for (QRadioButton* choice : {Radio("rbNew"), Radio("rbLoad")}) {
      EXPECT_TRUE(choice->isVisible());
      EXPECT_TRUE(choice->isEnabled());
      EXPECT_FALSE(choice->isChecked());
    }
    EXPECT_FALSE(Group("new")->isVisible());
    EXPECT_FALSE(Group("LoadFromFile")->isVisible());
    EXPECT_EQ(Edit("editXGr")->text(), "0");
    EXPECT_EQ(Edit("editYgr")->text(), "0");
    EXPECT_TRUE(Button("bCreate")->isEnabled());
    // The panel around these is closed here, so isVisible would be false in either case; their own
    // hidden state is what the next new model depends on.
    EXPECT_FALSE(Hidden(Spinner("UpDown1")));
    EXPECT_FALSE(Hidden(Spinner("UpDown2")));
    EXPECT_TRUE(Hidden(Group("GrBoxPrek")));
    EXPECT_TRUE(Hidden(Button("bSAveGr")));
    EXPECT_TRUE(Hidden(Button("Button5")));
    // A null antarium ends the helper here, before the next line would dereference it. The calling
    // test goes on, since an ASSERT returns just from the function it stands in.
    ASSERT_NE(Colony, nullptr) << "the antarium stays until the next choice";
    EXPECT_EQ(Colony->yard, nullptr);
  }

  // Checks one browsing step in three places that must agree: the number field, the current model
  // number and the loaded yard. The models are square, so sizeX is enough to tell which one was
  // loaded.
  void ExpectBrowsing(const BrowseState& state) const {
    SCOPED_TRACE(state.number);
    EXPECT_EQ(Edit("eGraphN")->text().toStdString(), state.number);
    EXPECT_EQ(CurrentModel, std::stoi(state.number));
    ASSERT_NE(Colony->yard, nullptr);
    EXPECT_EQ(Colony->yard->sizeX, state.size);
    EXPECT_EQ(Button("bprev")->isVisible(), state.previous);
    EXPECT_EQ(Button("Bnext")->isVisible(), state.next);
    EXPECT_TRUE(Button("bUse")->isVisible());
    EXPECT_TRUE(Button("BgoBack")->isVisible());
  }
};

// True when all pixels equal the top left one, which stands for an image with nothing drawn. An
// empty image counts as uniform, because the loops never reach a pixel.
bool Uniform(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
  return true;
}

// Reads the text through whichever base class offers it; push buttons, radio buttons and check
// boxes all come in as QAbstractButton. Other widgets give a null string.
QString Caption(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return {};
}

// ---- Layout ----------------------------------------------------------------------------------

struct Place {
  const char* name;
  // The direct parent. Form1 here means that no central widget may stand between the window and
  // its panels.
  const char* parent;
  // Relative to the parent, not to the window: editXGr at (112, 16) in a panel at (680, 40)
  // appears at (792, 56).
  int x, y, width, height;
  const char* caption;  // null for spinners and the image
};

// Spinners sit right of their field, as tall as it, 16 pixels wide.
const Place kPlaces[] = {
    {"Image1", "Form1", 0, 0, 680, 649, nullptr},
    {"gb1", "Form1", 680, 0, 225, 41, "Model"},
    {"rbNew", "gb1", 8, 16, 65, 17, "NOVÝ"},
    {"rbLoad", "gb1", 72, 16, 137, 17, "POUŽÍT ULOŽENÝ"},
    {"LoadFromFile", "Form1", 680, 40, 225, 475, "Nahrát ze souboru"},
    {"new", "Form1", 680, 40, 225, 475, "Nový"},
    {"GBFind", "Form1", 680, 40, 225, 609, ""},
    {"lnewP", "new", 18, 31, 54, 16, "Rozměry"},
    {"lNewX", "new", 88, 16, 19, 20, "X:"},
    {"editXGr", "new", 112, 16, 41, 21, "0"},
    {"UpDown1", "new", 153, 16, 16, 21, nullptr},
    {"lNewY", "new", 88, 48, 18, 20, "Y:"},
    {"editYgr", "new", 112, 48, 41, 21, "0"},
    {"UpDown2", "new", 153, 48, 16, 21, nullptr},
    {"bCreate", "new", 2, 88, 223, 33, "VYTVOŘIT"},
    {"GrBoxPrek", "new", 0, 120, 225, 257, "Překážka"},
    {"bSAveGr", "new", -6, 376, 231, 33, "Uložit model"},
    {"Button5", "new", 0, 408, 225, 33, "Zpět k výběru"},
    {"Button1", "new", 0, 440, 225, 33, "Použít"},
    {"Label12", "GrBoxPrek", 8, 16, 143, 13, "Celkový počet překážek:"},
    {"NumRe", "GrBoxPrek", 160, 16, 24, 20, "X :"},
    {"Label9", "GrBoxPrek", 18, 63, 55, 32, "Umístění\npřekážky"},
    {"Label10", "GrBoxPrek", 80, 48, 19, 20, "X:"},
    {"EditXR", "GrBoxPrek", 112, 48, 41, 21, "0"},
    {"UpDown6", "GrBoxPrek", 153, 48, 16, 21, nullptr},
    {"Label11", "GrBoxPrek", 80, 80, 18, 20, "Y:"},
    {"EditYR", "GrBoxPrek", 112, 80, 41, 21, "0"},
    {"UpDown5", "GrBoxPrek", 153, 80, 16, 21, nullptr},
    {"Label8", "GrBoxPrek", 18, 127, 55, 32, "Rozměry\npřekážky"},
    {"Label7", "GrBoxPrek", 80, 112, 19, 20, "X:"},
    {"EditXLRes", "GrBoxPrek", 112, 112, 41, 21, "0"},
    {"UpDown3", "GrBoxPrek", 153, 112, 16, 21, nullptr},
    {"Label6", "GrBoxPrek", 80, 144, 18, 20, "Y:"},
    {"EditYLRes", "GrBoxPrek", 112, 144, 41, 21, "0"},
    {"UpDown4", "GrBoxPrek", 153, 144, 16, 21, nullptr},
    {"BaddBl", "GrBoxPrek", 0, 192, 225, 33, "Přidat překážku"},
    {"BremBl", "GrBoxPrek", 0, 224, 225, 33, "Odebrat poslední překážku"},
    {"EGrSaveD", "LoadFromFile", 16, 16, 193, 21, "Uloženo"},
    {"Label15", "LoadFromFile", 48, 56, 62, 20, "Model č."},
    {"eGraphN", "LoadFromFile", 112, 56, 41, 19, "0"},
    {"bUse", "LoadFromFile", 56, 96, 113, 25, "POUŽÍT"},
    {"Bnext", "LoadFromFile", 56, 120, 113, 25, "DALŠÍ"},
    {"bprev", "LoadFromFile", 56, 144, 113, 25, "PŘEDCHOZÍ"},
    {"BgoBack", "LoadFromFile", 56, 192, 113, 25, "ZPĚT K VÝBĚRU"},
    {"gbAnts", "GBFind", 0, 0, 225, 185, "Mravenci"},
    {"Label16", "gbAnts", 8, 24, 64, 13, "Počet agentů"},
    {"eNants", "gbAnts", 120, 24, 49, 21, "15"},
    {"UpDown8", "gbAnts", 169, 24, 16, 21, nullptr},
    {"Label18", "gbAnts", 8, 54, 18, 13, "Alfa"},
    {"eAlpha", "gbAnts", 120, 54, 49, 21, "3"},
    {"Label17", "gbAnts", 8, 84, 22, 13, "Beta"},
    {"ebeta", "gbAnts", 120, 84, 49, 21, "2"},
    {"Label28", "gbAnts", 8, 114, 92, 26, "Algoritmus ukládání\nferomonové stopy"},
    {"eaalg", "gbAnts", 120, 114, 49, 21, "1"},
    {"UpDown15", "gbAnts", 169, 114, 16, 21, nullptr},
    {"Label29", "gbAnts", 8, 144, 105, 26, "Koeficient odpařování\nferomonové stopy"},
    {"epec", "gbAnts", 120, 144, 49, 21, "1"},
    {"GroupBox1", "GBFind", 0, 184, 225, 57, "Robot"},
    {"Label13", "GroupBox1", 16, 20, 37, 13, "Velikost"},
    {"erob", "GroupBox1", 120, 16, 49, 21, "1"},
    {"UpDown11", "GroupBox1", 169, 16, 16, 21, nullptr},
    {"gbSet", "GBFind", 0, 240, 225, 145, "Parametry ukončení hledání"},
    {"ChbCycl", "gbSet", 8, 24, 97, 25, "Maximální počet\n          cyklů"},
    {"estop1", "gbSet", 120, 24, 49, 21, "1"},
    {"UpDownC", "gbSet", 169, 24, 16, 21, nullptr},
    {"ChbRe", "gbSet", 8, 64, 97, 25, "Maximální počet\n  dosažení cíle"},
    {"estop2", "gbSet", 120, 64, 49, 21, "1"},
    {"UpDownMR", "gbSet", 169, 64, 16, 21, nullptr},
    {"ChbT", "gbSet", 8, 104, 97, 25, "Časový limit [ms]"},
    {"eTime", "gbSet", 120, 104, 49, 21, "1"},
    {"UpDownT", "gbSet", 169, 104, 16, 21, nullptr},
    {"CheckBox3", "gbSet", 8, 144, 97, 25, "Maximální délka\n         cesty"},
    {"eMaxLe", "gbSet", 120, 144, 49, 21, "1"},
    {"UpDownML", "gbSet", 169, 144, 16, 21, nullptr},
    {"gbSE", "GBFind", 0, 384, 225, 145, "Start + cíl "},
    {"Label19", "gbSE", 16, 24, 22, 13, "Start"},
    {"Label21", "gbSE", 48, 16, 10, 13, "X:"},
    {"eSNx", "gbSE", 72, 16, 49, 21, "0"},
    {"udsnx", "gbSE", 121, 16, 16, 21, nullptr},
    {"Label23", "gbSE", 48, 40, 10, 13, "Y:"},
    {"eSNY", "gbSE", 72, 40, 49, 21, "0"},
    {"udsNy", "gbSE", 121, 40, 16, 21, nullptr},
    {"Label20", "gbSE", 16, 72, 12, 13, "Cíl"},
    {"Label22", "gbSE", 48, 72, 10, 13, "X:"},
    {"eENx", "gbSE", 72, 72, 49, 21, "0"},
    {"udENx", "gbSE", 121, 72, 16, 21, nullptr},
    {"Label24", "gbSE", 48, 104, 10, 13, "Y:"},
    {"eEny", "gbSE", 72, 104, 49, 21, "0"},
    {"udENy", "gbSE", 121, 104, 16, 21, nullptr},
    {"bGo", "GBFind", 0, 528, 225, 57, "Start"},
    {"Button2", "GBFind", 0, 584, 225, 25, "Zrušit, zpět k výběru"},
};

TEST_F(MainWindowTest, EveryControlHasItsNameParentPlaceAndCaption) {
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.name);
    // The search descends through all levels, so the parent has to be checked separately below.
    auto* widget = form->findChild<QWidget*>(place.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName().toStdString(), place.parent);
    EXPECT_EQ(widget->geometry(), QRect(place.x, place.y, place.width, place.height));
    // Without a caption in the table the text is not compared, so Image1 passes although it is a
    // label.
    if (place.caption) {
      EXPECT_EQ(Caption(widget), QString::fromUtf8(place.caption));
    }
  }
}

// Compares the width a control asks for with the width the fixed layout gives it, since a font
// wider than planned would cut the text off. Push buttons and group boxes are left out.
TEST_F(MainWindowTest, EveryCaptionFitsItsBoxInTheFontAtHand) {
  std::vector<const QWidget*> captioned;
  // Finds labels in closed panels too, as the search does not look at visibility.
  for (const QLabel* label : form->findChildren<QLabel*>()) captioned.push_back(label);
  for (const QCheckBox* box : form->findChildren<QCheckBox*>()) captioned.push_back(box);
  for (const QRadioButton* choice : form->findChildren<QRadioButton*>())
    captioned.push_back(choice);
  for (const QWidget* widget : captioned) {
    EXPECT_LE(widget->sizeHint().width(), widget->width()) << widget->objectName().toStdString();
  }
}

// Tests and the window's own code find a control by its name alone.
// Whatever leaves a handler is shown in the error box, and the window goes on.
TEST_F(MainWindowTest, ErrorBoundaryShowsEveryErrorInTheErrorBox) {
  // RunHandler must catch what the handler throws and report it with a full stop added. Running
  // out of memory gets a fixed Czech text in place of what(), and a handler that returns normally
  // adds nothing, so four calls leave three entries.
  form->RunHandler([] { throw AppError("'x' není celé číslo"); });
  form->RunHandler([] { throw std::bad_alloc(); });
  form->RunHandler([] { throw std::length_error("vector::reserve"); });
  form->RunHandler([] {});
  EXPECT_EQ(errors, (Messages{"'x' není celé číslo.", "Nedostatek paměti.", "vector::reserve."}));
}

TEST_F(MainWindowTest, EveryControlNameIsUnique) {
  for (const Place& place : kPlaces) {
    // With two controls of one name, findChild would return one of them and the other would go
    // unnoticed; counting the matches brings it out.
    EXPECT_EQ(form->findChildren<QWidget*>(place.name).size(), 1) << place.name;
  }
}

TEST_F(MainWindowTest, WindowHasItsCaptionPlaceAndSize) {
  EXPECT_EQ(form->objectName(), "Form1");
  EXPECT_EQ(form->windowTitle(),
            QString::fromUtf8("Plánování cesty robota pomocí mravenčích systémů"));
  EXPECT_EQ(form->pos(), QPoint(148, 188));
  // The client area holds the image and the column; with its frame it is 932 x 712 at most.
  EXPECT_GE(form->width(), 680 + 225);
  // The image sets the height: 649 is more than the 609 of the search panel, though that one
  // starts 40 lower and also ends at 649.
  EXPECT_GE(form->height(), 649);
  EXPECT_LE(form->frameGeometry().width(), 932);
  EXPECT_LE(form->frameGeometry().height(), 712);
}

// Equal minimum and maximum sizes fix the window, because Qt clamps a resize to them. One larger
// and one smaller size try both bounds.
TEST_F(MainWindowTest, WindowKeepsItsSize) {
  const QSize size = form->size();
  EXPECT_EQ(form->minimumSize(), size);
  EXPECT_EQ(form->maximumSize(), size);
  for (const QSize other : {QSize(1200, 900), QSize(400, 300)}) {
    form->resize(other);
    EXPECT_EQ(form->size(), size);
  }
}

TEST_F(MainWindowTest, StartShowsOnlyTheChoiceAndABlankImage) {
  EXPECT_FALSE(Hidden(Group("gb1")));
  // The three panels share one place beside the image, so one left open would cover the column at
  // start.
  for (const QWidget* panel : Widgets{Group("LoadFromFile"), Group("new"), Group("GBFind")})
    EXPECT_TRUE(Hidden(panel)) << panel->objectName().toStdString();
  for (QRadioButton* choice : {Radio("rbNew"), Radio("rbLoad")}) {
    EXPECT_TRUE(choice->isVisible());
    EXPECT_TRUE(choice->isEnabled());
    EXPECT_FALSE(choice->isChecked());
  }
  // No antarium exists before a choice is made, so code that runs at start must not reach through
  // Colony.
  EXPECT_EQ(Colony, nullptr);
  EXPECT_EQ(Label("Label1")->text(), " ");
  const QImage image = Shown();
  EXPECT_EQ(image.size(), QSize(680, 649));
  EXPECT_TRUE(Uniform(image));
}

// Looks at the hidden state of the controls themselves. The second list passes although its panels
// are closed, and its controls appear as soon as their panel opens.
TEST_F(MainWindowTest, ControlsHiddenOrDisabledAtStart) {
  const QWidget* hidden[] = {Label("lnewP"),      Label("lNewX"),     Edit("editXGr"),
                             Spinner("UpDown1"),  Label("lNewY"),     Edit("editYgr"),
                             Spinner("UpDown2"),  Button("bCreate"),  Group("GrBoxPrek"),
                             Button("bSAveGr"),   Button("Button5"),  Button("BremBl"),
                             Edit("estop1"),      Spinner("UpDownC"), Edit("estop2"),
                             Spinner("UpDownMR"), Edit("eTime"),      Spinner("UpDownT"),
                             Check("CheckBox3"),  Edit("eMaxLe"),     Spinner("UpDownML")};
  for (const QWidget* widget : hidden)
    EXPECT_TRUE(Hidden(widget)) << widget->objectName().toStdString();
  const QWidget* shown[] = {
      Button("Button1"),  Button("BaddBl"), Edit("EditXR"),     Spinner("UpDown3"),
      Button("bUse"),     Button("Bnext"),  Button("bprev"),    Button("BgoBack"),
      Edit("EGrSaveD"),   Group("gbAnts"),  Group("GroupBox1"), Group("gbSet"),
      Group("gbSE"),      Check("ChbCycl"), Check("ChbRe"),     Check("ChbT"),
      Spinner("UpDown8"), Spinner("udENy"), Button("bGo"),      Button("Button2")};
  for (const QWidget* widget : shown)
    EXPECT_FALSE(Hidden(widget)) << widget->objectName().toStdString();
  // The number field starts disabled and is enabled by browsing.
  EXPECT_FALSE(Edit("eGraphN")->isEnabled());
  for (QCheckBox* box : {Check("ChbCycl"), Check("ChbRe"), Check("ChbT"), Check("CheckBox3")})
    EXPECT_FALSE(box->isChecked());
}

/// Where a group box is drawn: the row of its frame's top line, found in a column right of its
/// title and its controls, and the rows its title's text spans.
struct GroupDrawing {
  // Stays -1 when no line is found, which fails the check for a value above 0.
  int frameLine = -1;
  int titleTop = -1, titleBottom = -1;
};

// Finds the frame and the title by reading pixels, since their rows depend on the style in use.
// The group is rendered into an image of its own, so it may be hidden or covered on the screen.
GroupDrawing DrawnGroup(QGroupBox& group) {
  const QImage image = group.grab().toImage();
  GroupDrawing drawing;
  const int column = image.width() - 6;
  // Row 0 of the column serves as background, so the frame line has to lie below it. The first row
  // of another colour is then taken as the line.
  const QRgb background = image.pixel(column, 0);
  for (int y = 0; y < image.height() && drawing.frameLine < 0; ++y)
    if (image.pixel(column, y) != background) drawing.frameLine = y;
  // Limits the scan to the title: 8 pixels on the left plus the width of its text in the group's
  // font.
  const int titleRight = 8 + group.fontMetrics().horizontalAdvance(group.title());
  // Stops at row 16, where the controls begin, so that their text is not taken for the title.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < titleRight; ++x) {
      if (qGray(image.pixel(x, y)) >= 64) continue;  // the text is black
      // The top is set once, at the first dark pixel, while the bottom moves on with each later
      // one and ends at the last dark row.
      if (drawing.titleTop < 0) drawing.titleTop = y;
      drawing.titleBottom = y;
    }
  }
  return drawing;
}

// The layout places controls 16 pixels from a group box's top, which lies inside the frame
// only where the style draws the title on the frame line rather than above it.
TEST_F(MainWindowTest, GroupBoxTitlesSitOnTheFrameLineAboveTheControls) {
  for (QGroupBox* group : form->findChildren<QGroupBox*>()) {
    if (group->title().isEmpty()) continue;  // GBFind: its boxes cover it whole
    SCOPED_TRACE(group->objectName().toStdString());
    const GroupDrawing drawing = DrawnGroup(*group);
    EXPECT_GT(drawing.frameLine, 0);
    EXPECT_LT(drawing.frameLine, 16);
    // Text above and below the line means that the line runs through the title. A title that was
    // not found has both rows at -1 and fails at the second check.
    EXPECT_LT(drawing.titleTop, drawing.frameLine);
    EXPECT_GT(drawing.titleBottom, drawing.frameLine);
  }
}

// The panels overlap, so the order of the children decides what is seen: the search panel covers
// the saved models, which stay open beneath it.
TEST_F(MainWindowTest, PanelsLieAboveTheResultTextInTheirOrder) {
  const QObjectList& stack = form->children();  // later siblings lie above earlier ones
  const auto level = [&](const QWidget* widget) { return stack.indexOf(widget); };
  EXPECT_LT(level(Label("Label1")), level(Group("LoadFromFile")));
  EXPECT_LT(level(Group("LoadFromFile")), level(Group("new")));
  EXPECT_LT(level(Group("new")), level(Group("GBFind")));
}

// One spinner, the field it belongs to, and the field's text before and after a number of steps.
struct SpinCase {
  const char* name;
  const char* spinner;
  const char* field;
  const char* before;
  int steps;  // positive up, negative down
  const char* after;
};

// Steps start from the number typed into the field, first brought into the range: 250 counts as
// 100, and one step down gives 99. Results are held to the range as well, so 31950 plus a step of
// 100 ends at 32000, not 32050. Blanks around a number are ignored, and results are written
// without grouping.
TEST_F(MainWindowTest, SpinnersStepWithinTheirRange) {
  const SpinCase cases[] = {
      {"size up from zero", "UpDown1", "editXGr", "0", 1, "1"},
      {"size stops at 100", "UpDown2", "editYgr", "100", 1, "100"},
      {"size stops at zero", "UpDown6", "EditXR", "0", -1, "0"},
      {"obstacle field above the range", "UpDown3", "EditXLRes", "250", -1, "99"},
      {"cycle limit steps by 100", "UpDownC", "estop1", "1", 2, "201"},
      {"cycle limit stops at 32000", "UpDownC", "estop1", "31950", 1, "32000"},
      {"ants stop at 32700 without grouping", "UpDown8", "eNants", "32699", 3, "32700"},
      {"strategy stops at five", "UpDown15", "eaalg", "4", 3, "5"},
      {"robot size stops at one", "UpDown11", "erob", "2", -5, "1"},
      {"goal-arrival limit reaches zero", "UpDownMR", "estop2", "1", -1, "0"},
      {"time limit stops at 25000", "UpDownT", "eTime", "24999", 2, "25000"},
      {"start x from blanks around", "udsnx", "eSNx", " 7 ", 1, "8"},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* spinner = form->findChild<UpDown*>(c.spinner);
    auto* field = form->findChild<QLineEdit*>(c.field);
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(field, nullptr);
    field->setText(c.before);
    // The sign of steps selects the loop: for -5 the first one ends at once and the second runs
    // five times.
    for (int i = 0; i < c.steps; ++i) spinner->StepUp();
    for (int i = 0; i > c.steps; --i) spinner->StepDown();
    EXPECT_EQ(field->text().toStdString(), c.after);
  }
}

// The spinner remembers its own position for the time when the field cannot be read. The first
// step takes it from 7 to 8; the second finds no number in the field, goes on from 8 and writes 9.
TEST_F(MainWindowTest, SpinnerKeepsItsPositionWhenTheFieldHoldsNoNumber) {
  Edit("editXGr")->setText("7");
  Spinner("UpDown1")->StepUp();
  Edit("editXGr")->setText("abc");
  Spinner("UpDown1")->StepUp();
  EXPECT_EQ(Edit("editXGr")->text(), "9");
}

TEST_F(MainWindowTest, SpinnerArrowsStepTheField) {
  Edit("editXGr")->setText("5");
  const QList<QToolButton*> arrows = Spinner("UpDown1")->findChildren<QToolButton*>();
  // Exactly two arrows are expected, so other tool buttons inside the spinner would break this
  // test.
  ASSERT_EQ(arrows.size(), 2);
  for (QToolButton* arrow : arrows) {
    const int before = Edit("editXGr")->text().toInt();
    arrow->click();
    // The direction comes from the arrow itself, so the test does not depend on which of the two
    // is found first.
    const int expected = arrow->arrowType() == Qt::UpArrow ? before + 1 : before - 1;
    EXPECT_EQ(Edit("editXGr")->text().toInt(), expected);
  }
}

// ---- New model -------------------------------------------------------------------------------

TEST_F(MainWindowTest, NewShowsTheSizeEntry) {
  Radio("rbNew")->click();
  ASSERT_NE(Colony, nullptr);
  // The choice alone creates the antarium without a yard; the yard follows when the size is
  // accepted.
  EXPECT_EQ(Colony->yard, nullptr);
  EXPECT_FALSE(Radio("rbNew")->isEnabled());
  EXPECT_FALSE(Radio("rbLoad")->isEnabled());
  for (const QWidget* widget :
       Widgets{Group("new"), Label("lnewP"), Label("lNewX"), Label("lNewY"), Edit("editXGr"),
               Edit("editYgr"), Spinner("UpDown1"), Spinner("UpDown2"), Button("bCreate")})
    EXPECT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
  for (const QWidget* widget :
       Widgets{Button("Button1"), Button("Button5"), Button("bSAveGr"), Group("GrBoxPrek")})
    EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
  EXPECT_TRUE(Edit("editXGr")->isEnabled());
  EXPECT_TRUE(Edit("editYgr")->isEnabled());
}

// One side below three is enough for the refusal, even when the other is large enough. Nothing may
// have moved on: the size stays editable, the later buttons stay hidden and the image stays blank.
TEST_F(MainWindowTest, CreateRefusesAModelBelowThreeByThree) {
  CreateModel("2", "5");
  EXPECT_EQ(messages, Messages{kMinimumSize});
  EXPECT_EQ(Colony->yard, nullptr);
  EXPECT_TRUE(Button("bCreate")->isEnabled());
  EXPECT_TRUE(Edit("editXGr")->isEnabled());
  EXPECT_TRUE(Spinner("UpDown1")->isVisible());
  EXPECT_FALSE(Group("GrBoxPrek")->isVisible());
  EXPECT_FALSE(Button("Button1")->isVisible());
  EXPECT_TRUE(Uniform(Shown()));
}

// Takes the smallest size that is accepted. Once the yard exists the size entry is locked and the
// obstacle entry opens, apart from the button that removes an obstacle, as there is none yet.
TEST_F(MainWindowTest, CreateMakesAndDrawsTheModel) {
  CreateModel("3", "3");
  EXPECT_TRUE(messages.empty());
  ASSERT_NE(Colony->yard, nullptr);
  EXPECT_EQ(Colony->yard->sizeX, 3);
  EXPECT_EQ(Colony->yard->sizeY, 3);
  EXPECT_EQ(Colony->yard->blockCount, 0);
  EXPECT_FALSE(Uniform(Shown())) << "the model is drawn";
  EXPECT_EQ(Label("NumRe")->text(), "0");
  EXPECT_FALSE(Edit("editXGr")->isEnabled());
  EXPECT_FALSE(Edit("editYgr")->isEnabled());
  EXPECT_FALSE(Spinner("UpDown1")->isVisible());
  EXPECT_FALSE(Spinner("UpDown2")->isVisible());
  EXPECT_FALSE(Button("bCreate")->isEnabled());
  for (const QWidget* widget : Widgets{
           Group("GrBoxPrek"), Button("bSAveGr"), Button("Button5"), Button("Button1"),
           Button("BaddBl"), Edit("EditXR"), Edit("EditYR"), Edit("EditXLRes"), Edit("EditYLRes"),
           Spinner("UpDown3"), Spinner("UpDown4"), Spinner("UpDown5"), Spinner("UpDown6")})
    EXPECT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
  EXPECT_FALSE(Button("BremBl")->isVisible());
}

// Two different sizes reveal swapped fields, which a square model would hide.
TEST_F(MainWindowTest, CreateTakesXAndYFromTheirFields) {
  CreateModel("4", "7");
  ASSERT_NE(Colony->yard, nullptr);
  EXPECT_EQ(Colony->yard->sizeX, 4);
  EXPECT_EQ(Colony->yard->sizeY, 7);
}

// The fields hold a corner and a size, the block two corners: 1 + 2 gives x2 = 3, and 1 + 3 gives
// y2 = 4.
TEST_F(MainWindowTest, ObstacleIsCornerPlusSize) {
  CreateModel("10", "10");
  AddObstacle("1", "1", "2", "3");
  ASSERT_EQ(Colony->yard->blockCount, 1);
  const tblock& block = *Colony->yard->blocks[0];
  EXPECT_EQ(block.x1, 1);
  EXPECT_EQ(block.y1, 1);
  EXPECT_EQ(block.x2, 3);
  EXPECT_EQ(block.y2, 4);
  EXPECT_EQ(Label("NumRe")->text(), "1");
  EXPECT_TRUE(Button("BremBl")->isVisible());
  EXPECT_TRUE(messages.empty());
}

// The fields take a decimal comma: 0,5 + 2,5 gives 3 and 1,25 + 0,75 gives 2. These fractions are
// exact in binary, so the sums can be compared without a tolerance.
TEST_F(MainWindowTest, ObstacleInRealNumbersOfTheUser) {
  CreateModel("10", "10");
  AddObstacle("0,5", "1,25", "2,5", "0,75");
  ASSERT_EQ(Colony->yard->blockCount, 1);
  EXPECT_EQ(Colony->yard->blocks[0]->x2, 3.0f);
  EXPECT_EQ(Colony->yard->blocks[0]->y2, 2.0f);
}

TEST_F(MainWindowTest, ObstacleOfSizeZeroIsRefusedSilentlyButRepainted) {
  CreateModel("10", "10");
  // Emptying the image first makes a repaint visible: a pixmap can be there afterwards only if the
  // window drew again.
  Label("Image1")->clear();
  AddObstacle("1", "1", "0", "0");
  EXPECT_EQ(Colony->yard->blockCount, 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Label("NumRe")->text(), "0");
  EXPECT_FALSE(Button("BremBl")->isVisible());
  EXPECT_FALSE(Label("Image1")->pixmap().isNull()) << "repainted";
}

// The corner (2, 2) lies inside the 3 by 3 model, but 2 + 2 = 4 passes its right side, while 2 + 1
// = 3 in y does not pass it. One direction is enough for the refusal.
TEST_F(MainWindowTest, ObstacleOutsideTheModelShowsItsMessage) {
  CreateModel("3", "3");
  AddObstacle("2", "2", "2", "1");
  EXPECT_EQ(messages, Messages{kOutside});
  EXPECT_EQ(Colony->yard->blockCount, 0);
  EXPECT_EQ(Label("NumRe")->text(), "0");
}

TEST_F(MainWindowTest, RemoveShowsAndHidesWithTheObstacleCount) {
  CreateModel("10", "10");
  AddObstacle("1", "1", "1", "1");
  AddObstacle("5", "5", "2", "2");
  EXPECT_EQ(Label("NumRe")->text(), "2");
  Button("BremBl")->click();
  EXPECT_EQ(Colony->yard->blockCount, 1);
  // The obstacle at (1, 1) is still there, so it was the later one at (5, 5) that went.
  EXPECT_EQ(Colony->yard->blocks[0]->x1, 1);
  EXPECT_EQ(Label("NumRe")->text(), "1");
  EXPECT_TRUE(Button("BremBl")->isVisible());
  Button("BremBl")->click();
  EXPECT_EQ(Colony->yard->blockCount, 0);
  EXPECT_EQ(Label("NumRe")->text(), "0");
  EXPECT_FALSE(Button("BremBl")->isVisible());
}

TEST_F(MainWindowTest, TheObstacle256IsRefusedWithAMessage) {
  CreateModel("100", "100");
  // Fills the yard directly, as 254 rounds through the fields would be slow. The blocks are all
  // the same, so overlapping must not be a reason to refuse one.
  for (int i = 0; i < 254; ++i) Colony->yard->AddBlock(1, 1, 2, 2);
  AddObstacle("10", "10", "5", "5");
  // The entry just made is number 255 and still fits, which puts the limit between this one and
  // the next.
  ASSERT_EQ(Colony->yard->blockCount, 255);
  EXPECT_TRUE(messages.empty());
  // Emptied so that the 255 found below must have been written during the refused attempt.
  Label("NumRe")->clear();
  AddObstacle("30", "30", "5", "5");
  EXPECT_EQ(messages, Messages{kTooManyObstacles});
  EXPECT_EQ(Colony->yard->blockCount, 255);
  // The last block is still the one at 10; the refused one would have begun at 30.
  EXPECT_EQ(Colony->yard->blocks.back()->x1, 10);
  EXPECT_EQ(Label("NumRe")->text(), "255");
  EXPECT_TRUE(Button("BremBl")->isVisible());
}

// Text that is not a number ends the action with an error, leaves the model as it was and puts the
// focus on the field to correct. Model sizes are read as whole numbers and obstacle values as real
// ones, hence two different texts. A number followed by other characters is refused whole: 1 x
// does not count as 1.
TEST_F(MainWindowTest, FieldWithoutANumberShowsAnErrorAndTakesTheFocus) {
  Radio("rbNew")->click();
  Edit("editXGr")->setText("abc");
  Edit("editYgr")->setText("3");
  Button("bCreate")->click();
  EXPECT_EQ(errors, Messages{"'abc' není celé číslo."});
  EXPECT_EQ(Colony->yard, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), Edit("editXGr"));

  Edit("editXGr")->setText("3");
  Button("bCreate")->click();
  // Correcting the one field and clicking again is enough, so the failed attempt must not have
  // locked the size entry.
  ASSERT_NE(Colony->yard, nullptr) << "the window stays usable";

  errors.clear();
  AddObstacle("1", "1", "1", "1 x");
  EXPECT_EQ(errors, Messages{"'1 x' není reálné číslo."});
  EXPECT_EQ(Colony->yard->blockCount, 0);
  EXPECT_EQ(QApplication::focusWidget(), Edit("EditYLRes"));
}

TEST_F(MainWindowTest, UseGoesOnToTheSearchPanel) {
  CreateModel("5", "5");
  Button("Button1")->click();
  EXPECT_FALSE(Group("new")->isVisible());
  EXPECT_TRUE(Group("GBFind")->isVisible());
  // The model must survive the change of panels, since the search works on it.
  EXPECT_NE(Colony->yard, nullptr);
}

TEST_F(MainWindowTest, NewAgainHidesTheButtonsOfTheFormerModel) {
  CreateModel("5", "5");
  Button("Button1")->click();
  // The window as a finished search leaves it: choice enabled, obstacle entry hidden.
  Group("GBFind")->hide();
  // A disabled button ignores click(), so the choice has to be enabled before it can be used
  // again.
  Radio("rbNew")->setEnabled(true);
  Group("GrBoxPrek")->hide();
  Button("bCreate")->setEnabled(true);
  Radio("rbNew")->click();
  EXPECT_TRUE(Button("bCreate")->isVisible());
  // The size typed for the former model stays here, unlike on the way back to the choice, which
  // resets it to 0.
  EXPECT_EQ(Edit("editXGr")->text(), "5");
  for (const QWidget* widget : Widgets{Button("bSAveGr"), Button("Button5"), Button("Button1")})
    EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
}

// ---- Back to the choice ----------------------------------------------------------------------

void ExpectWhiteWithBlackBorder(const QImage& image) {
  // Another size ends the helper before pixels are compared. Calling it before other checks
  // therefore still lets those run.
  ASSERT_EQ(image.size(), QSize(680, 649));
  const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The border is one pixel wide and lies on the outermost rows and columns.
      const bool border = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
      if (image.pixel(x, y) != (border ? black : white)) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        // Stops at the first wrong pixel; a wholly wrong image would otherwise report 441320
        // failures, 680 by 649.
        return;
      }
    }
  }
}

// Going back drops the yard and resets the size to 0, and the image must follow, or it would still
// show a model that no longer exists.
TEST_F(MainWindowTest, BackFromANewModelClearsTheImage) {
  CreateModel("10", "10");
  AddObstacle("1", "1", "2", "3");
  Button("Button5")->click();
  ExpectWhiteWithBlackBorder(Shown());
  ExpectChoice();
  EXPECT_EQ(Edit("EditXLRes")->text(), "2") << "the obstacle fields keep their text";
}

// The second way back leads through the browsing panel and must end in the same state as the one
// from a new model.
TEST_F(MainWindowTest, BackFromBrowsingClearsTheImage) {
  SaveSquareModels({"4"});
  Radio("rbLoad")->click();
  Button("BgoBack")->click();
  ExpectWhiteWithBlackBorder(Shown());
  ExpectChoice();
}

// ---- Saved models ----------------------------------------------------------------------------

TEST_F(MainWindowTest, SavingTwiceWritesTwoModels) {
  CreateModel("6", "4");
  AddObstacle("1", "1", "2", "2");
  Button("bSAveGr")->click();
  // The same model is saved again under the next free number instead of replacing the first file.
  Button("bSAveGr")->click();
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(fs::is_regular_file(folder / "model" / "model1.txt"));
  EXPECT_TRUE(fs::is_regular_file(folder / "model" / "model2.txt"));
  // Asks a fresh antarium, not the one the window holds, so the count does not rest on what the
  // window remembers.
  EXPECT_EQ(tAntarium().ModelCount(), 2);
  EXPECT_TRUE(Group("new")->isVisible()) << "the panel does not change";
  EXPECT_EQ(Colony->yard->blockCount, 1);
}

// With no saved model the window switches to the new model by itself. It must end as if rbNew had
// been clicked: that choice checked, both choices locked and the size entry open, with an antarium
// ready but no yard.
TEST_F(MainWindowTest, NothingSavedLeadsToANewModel) {
  Radio("rbLoad")->click();
  EXPECT_EQ(messages, Messages{kNothingSaved});
  EXPECT_TRUE(Radio("rbNew")->isChecked());
  EXPECT_FALSE(Radio("rbLoad")->isChecked());
  EXPECT_FALSE(Radio("rbNew")->isEnabled());
  EXPECT_FALSE(Radio("rbLoad")->isEnabled());
  EXPECT_FALSE(Group("LoadFromFile")->isVisible());
  EXPECT_TRUE(Group("new")->isVisible());
  EXPECT_TRUE(Button("bCreate")->isVisible());
  ASSERT_NE(Colony, nullptr);
  EXPECT_EQ(Colony->yard, nullptr);
}

TEST_F(MainWindowTest, BrowsingOneSavedModel) {
  SaveSquareModels({"4"});
  Radio("rbLoad")->click();
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Group("LoadFromFile")->isVisible());
  EXPECT_FALSE(Group("new")->isVisible());
  EXPECT_EQ(Edit("EGrSaveD")->text(), QString::fromUtf8("Počet uložených modelů: 1"));
  EXPECT_FALSE(Edit("EGrSaveD")->isEnabled());
  // Enabled while browsing, whereas the text with the number of models stays locked.
  EXPECT_TRUE(Edit("eGraphN")->isEnabled());
  EXPECT_FALSE(Radio("rbNew")->isEnabled());
  EXPECT_FALSE(Radio("rbLoad")->isEnabled());
  // A single model is the first and the last at once, so neither direction is offered.
  ExpectBrowsing({"1", 4, false, false});
  EXPECT_FALSE(Uniform(Shown())) << "the model is drawn";
}

// Walks to both ends and one click beyond each. The sizes tell the models apart, number n having
// size n + 2, so a number that moves without loading its model is caught.
TEST_F(MainWindowTest, BrowsingThreeSavedModels) {
  SaveSquareModels({"3", "4", "5"});
  Radio("rbLoad")->click();
  EXPECT_EQ(Edit("EGrSaveD")->text(), QString::fromUtf8("Počet uložených modelů: 3"));
  ExpectBrowsing({"1", 3, false, true});
  Button("Bnext")->click();
  ExpectBrowsing({"2", 4, true, true});
  Button("Bnext")->click();
  ExpectBrowsing({"3", 5, true, false});
  // A hidden button still reacts to click(), so this runs the handler at the last model, which has
  // to stay at 3 rather than look for a fourth.
  Button("Bnext")->click();
  ExpectBrowsing({"3", 5, true, false});
  Button("bprev")->click();
  ExpectBrowsing({"2", 4, true, true});
  Button("bprev")->click();
  ExpectBrowsing({"1", 3, false, true});
  // The same at the lower end: the number must not fall to 0.
  Button("bprev")->click();
  ExpectBrowsing({"1", 3, false, true});
}

TEST_F(MainWindowTest, UsingASavedModelOpensTheSearchPanel) {
  SaveSquareModels({"3", "4"});
  Radio("rbLoad")->click();
  Button("Bnext")->click();
  Button("bUse")->click();
  EXPECT_TRUE(Group("GBFind")->isVisible());
  // Being covered by a sibling does not make a widget invisible to Qt, so this stays true under
  // the search panel.
  EXPECT_TRUE(Group("LoadFromFile")->isVisible()) << "it stays under the search panel";
  for (const QWidget* widget :
       Widgets{Button("bprev"), Button("Bnext"), Button("bUse"), Button("BgoBack")})
    EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
  EXPECT_FALSE(Edit("eGraphN")->isEnabled());
  ASSERT_NE(Colony->yard, nullptr);
  // Browsing had moved on to the second model, so size 4 shows that the selected one is used and
  // not the first.
  EXPECT_EQ(Colony->yard->sizeX, 4);
}

TEST_F(MainWindowTest, FailingSaveIsShownAndTheWindowStaysUsable) {
  CreateModel("5", "5");
  fs::remove_all(folder / "model");
  // A plain file under the folder's name makes the save fail, because no folder can be made there
  // and no model written into it.
  std::ofstream(folder / "model") << "a file where the model folder belongs";
  Button("bSAveGr")->click();
  ASSERT_EQ(errors.size(), 1u);
  // The text comes from the failure itself, so it is not compared word for word: more than the
  // closing full stop is enough.
  EXPECT_GT(errors[0].size(), 1u);
  EXPECT_EQ(errors[0].back(), '.');
  // The way back must work after the failed save and release the model as usual.
  Button("Button5")->click();
  ExpectChoice();
}

}  // namespace

}  // namespace antpath
