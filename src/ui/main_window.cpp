// The main window: its layout and its error boundary.
//
// Index
//   Globals and building blocks   - Colony, CurrentModel; helpers that make one control
//   Window                        - caption, place, fixed size, font; the image, the result text
//   Panels                        - choice, new model, obstacle entry, saved models, search
//   Error boundary                - RunHandler, OnClick

#include "ui/main_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <exception>
#include <new>
#include <string>

#include "platform/dialogs.h"
#include "ui/up_down.h"

using namespace antpath;

// rbNewClick and rbLoadClick both fill Colony through NewColony, and DisposeColony empties it
// after a run, so a handler that dereferences it must run between the two.
std::unique_ptr<tAntarium> Colony;
// Saved models count from 1, so 0 stands for none; rbLoadClick sets 1 before it loads the first.
uint16_t CurrentModel = 0;

namespace {

// ---- Building blocks -------------------------------------------------------------------------

constexpr int kFontPixels = 11;

/// How a label's text looks, where it differs from the window's font.
struct Look {
  // The defaults repeat WindowFont's size and plain weight, so a caller names only what differs.
  int pixels = kFontPixels;
  bool bold = false;
  bool centred = false;
};

constexpr Look kBold16{.pixels = 16, .bold = true};
constexpr Look kCentred15{.pixels = 15, .centred = true};

QFont WindowFont() {
  QFont font;
  // The narrow families first: the fixed boxes were sized for "MS Sans Serif".
  font.setFamilies({"MS Sans Serif", "DejaVu Sans Condensed", "Arial", "DejaVu Sans"});
  // The size is in pixels, not points, because the boxes are measured in pixels and FitCaption
  // steps through pixelSize(), which is -1 for a font set in points.
  font.setPixelSize(kFontPixels);
  return font;
}

/// Shrinks the font of a caption wider than its fixed box, pixel by pixel, so that a wider
/// typeface than the layout was made for still shows the whole text.
void FitCaption(QWidget* widget) {
  constexpr int kSmallestPixels = 8;
  QFont font = widget->font();
  // The size hint follows the font, so it is asked again after each step. A 16 pixel caption that
  // is too wide tries 15, 14 and so on, and stops at the first size that fits or at 8, where the
  // text may still be cut off. Only the width is compared, not the height.
  while (widget->sizeHint().width() > widget->width() && font.pixelSize() > kSmallestPixels) {
    font.setPixelSize(font.pixelSize() - 1);
    widget->setFont(font);
  }
}

// Returns the pointer with its own type, so a control can be made, named and placed in one
// expression. The geometry is relative to the parent, which also owns the control and deletes it.
template <class Widget>
Widget* Place(Widget* widget, const char* name, QRect geometry) {
  widget->setObjectName(name);
  widget->setGeometry(geometry);
  return widget;
}

// Starts from the widget's current font, so the families inherited from the window stay and only
// size and weight change.
void ApplyLook(QWidget* widget, Look look) {
  QFont font = widget->font();
  font.setPixelSize(look.pixels);
  font.setBold(look.bold);
  widget->setFont(font);
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const char* text,
                  Look look = {}) {
  auto* label = Place(new QLabel(QString::fromUtf8(text), parent), name, geometry);
  ApplyLook(label, look);
  if (look.centred) label->setAlignment(Qt::AlignCenter);
  return label;
}

/// A label as large as its text, with its top-left corner at `corner`.
QLabel* MakeFittedLabel(QWidget* parent, const char* name, QPoint corner, const char* text) {
  // The empty size is a placeholder: adjustSize takes the real one from the text and leaves the
  // corner where it is.
  auto* label = MakeLabel(parent, name, QRect(corner, QSize()), text);
  label->adjustSize();
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry, const char* text) {
  return Place(new QLineEdit(QString::fromUtf8(text), parent), name, geometry);
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry, const char* caption) {
  return Place(new QPushButton(QString::fromUtf8(caption), parent), name, geometry);
}

/// An opaque group box: a panel hides what lies under it.
QGroupBox* MakeGroup(QWidget* parent, const char* name, QRect geometry, const char* title) {
  auto* group = Place(new QGroupBox(QString::fromUtf8(title), parent), name, geometry);
  group->setAutoFillBackground(true);
  return group;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, QRect geometry, const char* caption) {
  return Place(new QRadioButton(QString::fromUtf8(caption), parent), name, geometry);
}

/// A check box with its caption on the left and the box on the right.
QCheckBox* MakeCheck(QWidget* parent, const char* name, QRect geometry, const char* caption) {
  auto* box = Place(new QCheckBox(QString::fromUtf8(caption), parent), name, geometry);
  box->setLayoutDirection(Qt::RightToLeft);
  return box;
}

// The spinner is given its field and no parent or place, so the field must be made first.
UpDown* MakeUpDown(QLineEdit* buddy, const char* name, int minimum, int maximum, int step = 1) {
  auto* spinner = new UpDown(buddy, minimum, maximum, step);
  spinner->setObjectName(name);
  return spinner;
}

}  // namespace

// ---- Window ----------------------------------------------------------------------------------

namespace {

constexpr QPoint kWindowPlace(148, 188);
// The outer size is 932 x 712; the client area leaves room for a usual frame and caption.
constexpr QSize kClientSize(932 - 2 * 8, 712 - 8 - 31);
// The column ends at 680 + 225 = 905 of the 916 pixels of client width, which leaves 11 free on
// the right.
constexpr int kColumnLeft = 680;
constexpr int kColumnWidth = 225;
// Shared by the new-model and the saved-model panel, which therefore cover each other when both
// are shown.
constexpr QRect kPanelPlace(kColumnLeft, 40, kColumnWidth, 475);

}  // namespace

// The order matters. The font is set before any child exists, so that the children inherit it; the
// builders run before the Connect calls, which need the button pointers they fill in; captions are
// fitted once all of them have their final font.
TForm1::TForm1() {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8("Plánování cesty robota pomocí mravenčích systémů"));
  setFont(WindowFont());
  move(kWindowPlace);
  setFixedSize(kClientSize);

  Image1 = Place(new QLabel(this), "Image1", QRect(0, 0, kImageWidth, kImageHeight));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The result text lies under the panels, which are made after it.
  Label1 = MakeFittedLabel(this, "Label1", QPoint(688, 48), " ");

  BuildChoice();
  BuildLoadPanel();
  BuildNewPanel();
  BuildSearchPanel();
  ConnectModelWorkflow();
  ConnectSearchPanel();
  // findChildren also looks inside nested panels, so one loop reaches the labels of every box.
  // Image1 is left out because it holds the picture and no caption. The loops run once, so text
  // set later is not fitted here.
  for (QLabel* label : findChildren<QLabel*>()) {
    if (label != Image1) FitCaption(label);
  }
  for (QCheckBox* box : findChildren<QCheckBox*>()) FitCaption(box);
  for (QRadioButton* choice : findChildren<QRadioButton*>()) FitCaption(choice);
  // Shows the still untouched canvas; later repaints come from RunHandler.
  RepaintImage();
}

// ---- Panels ----------------------------------------------------------------------------------

void TForm1::BuildChoice() {
  // The two radio buttons exclude each other because they share gb1 as parent. This box is not
  // hidden here, so the window opens with the choice on show.
  gb1 = MakeGroup(this, "gb1", QRect(kColumnLeft, 0, kColumnWidth, 41), "Model");
  rbNew = MakeRadio(gb1, "rbNew", QRect(8, 16, 65, 17), "NOVÝ");
  rbLoad = MakeRadio(gb1, "rbLoad", QRect(72, 16, 137, 17), "POUŽÍT ULOŽENÝ");
}

void TForm1::BuildNewPanel() {
  newPanel = MakeGroup(this, "new", kPanelPlace, "Nový");
  lnewP = MakeLabel(newPanel, "lnewP", QRect(18, 31, 54, 16), "Rozměry", kCentred15);
  lNewX = MakeLabel(newPanel, "lNewX", QRect(88, 16, 19, 20), "X:", kBold16);
  editXGr = MakeEdit(newPanel, "editXGr", QRect(112, 16, 41, 21), "0");
  UpDown1 = MakeUpDown(editXGr, "UpDown1", 0, 100);
  lNewY = MakeLabel(newPanel, "lNewY", QRect(88, 48, 18, 20), "Y:", kBold16);
  editYgr = MakeEdit(newPanel, "editYgr", QRect(112, 48, 41, 21), "0");
  UpDown2 = MakeUpDown(editYgr, "UpDown2", 0, 100);
  bCreate = MakeButton(newPanel, "bCreate", QRect(2, 88, 223, 33), "VYTVOŘIT");
  // Must come after newPanel, which is the parent of the obstacle box, and before Hide below,
  // which takes GrBoxPrek.
  BuildObstacleEntry();
  // Starts 6 pixels left of the panel, which clips it; -6 + 231 = 225 puts its right edge in line
  // with the buttons below.
  bSAveGr = MakeButton(newPanel, "bSAveGr", QRect(-6, 376, 231, 33), "Uložit model");
  Button5 = MakeButton(newPanel, "Button5", QRect(0, 408, 225, 33), "Zpět k výběru");
  Button1 = MakeButton(newPanel, "Button1", QRect(0, 440, 225, 33), "Použít");

  // A child hidden by itself stays hidden when its panel is shown, so each of these controls has
  // to be shown by name. Button1 is not listed and is unseen only while the panel is hidden.
  Hide({newPanel, lnewP, lNewX, editXGr, UpDown1, lNewY, editYgr, UpDown2, bCreate, GrBoxPrek,
        bSAveGr, Button5});
}

void TForm1::BuildObstacleEntry() {
  GrBoxPrek = MakeGroup(newPanel, "GrBoxPrek", QRect(0, 120, 225, 257), "Překážka");
  Label12 = MakeLabel(GrBoxPrek, "Label12", QRect(8, 16, 143, 13),
                      "Celkový počet překážek:", {.pixels = 12, .bold = true});
  NumRe = MakeLabel(GrBoxPrek, "NumRe", QRect(160, 16, 24, 20), "X :", kBold16);

  Label9 = MakeLabel(GrBoxPrek, "Label9", QRect(18, 63, 55, 32), "Umístění\npřekážky", kCentred15);
  Label10 = MakeLabel(GrBoxPrek, "Label10", QRect(80, 48, 19, 20), "X:", kBold16);
  // EditXR and EditYR hold the lower-left corner, EditXLRes and EditYLRes the width and height.
  // BaddBlClick adds them up: X 10 with width 5 gives a far edge at 15.
  EditXR = MakeEdit(GrBoxPrek, "EditXR", QRect(112, 48, 41, 21), "0");
  UpDown6 = MakeUpDown(EditXR, "UpDown6", 0, 100);
  Label11 = MakeLabel(GrBoxPrek, "Label11", QRect(80, 80, 18, 20), "Y:", kBold16);
  EditYR = MakeEdit(GrBoxPrek, "EditYR", QRect(112, 80, 41, 21), "0");
  UpDown5 = MakeUpDown(EditYR, "UpDown5", 0, 100);

  Label8 = MakeLabel(GrBoxPrek, "Label8", QRect(18, 127, 55, 32), "Rozměry\npřekážky", kCentred15);
  Label7 = MakeLabel(GrBoxPrek, "Label7", QRect(80, 112, 19, 20), "X:", kBold16);
  EditXLRes = MakeEdit(GrBoxPrek, "EditXLRes", QRect(112, 112, 41, 21), "0");
  UpDown3 = MakeUpDown(EditXLRes, "UpDown3", 0, 100);
  Label6 = MakeLabel(GrBoxPrek, "Label6", QRect(80, 144, 18, 20), "Y:", kBold16);
  EditYLRes = MakeEdit(GrBoxPrek, "EditYLRes", QRect(112, 144, 41, 21), "0");
  UpDown4 = MakeUpDown(EditYLRes, "UpDown4", 0, 100);

  BaddBl = MakeButton(GrBoxPrek, "BaddBl", QRect(0, 192, 225, 33), "Přidat překážku");
  BremBl = MakeButton(GrBoxPrek, "BremBl", QRect(0, 224, 225, 33), "Odebrat poslední překážku");
  // Hidden by itself, so showing GrBoxPrek does not bring it up.
  BremBl->hide();
}

void TForm1::BuildLoadPanel() {
  LoadFromFile = MakeGroup(this, "LoadFromFile", kPanelPlace, "Nahrát ze souboru");
  EGrSaveD = MakeEdit(LoadFromFile, "EGrSaveD", QRect(16, 16, 193, 21), "Uloženo");
  Label15 = MakeLabel(LoadFromFile, "Label15", QRect(48, 56, 62, 20), "Model č.", {.pixels = 16});
  eGraphN = MakeEdit(LoadFromFile, "eGraphN", QRect(112, 56, 41, 19), "0");
  // From here on the field is made to look like part of the label beside it: no frame, the panel's
  // background, no input. ShowSavedModel writes CurrentModel into it.
  eGraphN->setFrame(false);
  ApplyLook(eGraphN, {.pixels = 16});
  QPalette menuColoured = eGraphN->palette();
  // setColor without a colour group sets all groups, so the colour also holds for the disabled
  // state this field is put into below.
  menuColoured.setColor(QPalette::Base, menuColoured.color(QPalette::Window));
  eGraphN->setPalette(menuColoured);
  eGraphN->setEnabled(false);
  Label14 = MakeFittedLabel(LoadFromFile, "Label14", QPoint(8, 72), "");
  bUse = MakeButton(LoadFromFile, "bUse", QRect(56, 96, 113, 25), "POUŽÍT");
  Bnext = MakeButton(LoadFromFile, "Bnext", QRect(56, 120, 113, 25), "DALŠÍ");
  bprev = MakeButton(LoadFromFile, "bprev", QRect(56, 144, 113, 25), "PŘEDCHOZÍ");
  BgoBack = MakeButton(LoadFromFile, "BgoBack", QRect(56, 192, 113, 25), "ZPĚT K VÝBĚRU");
  // Only the panel is hidden; its controls were not hidden one by one, so they return with it.
  LoadFromFile->hide();
}

void TForm1::BuildSearchPanel() {
  // The boxes are stacked so that each starts on the last pixel row of the one above: 0 + 185
  // meets 184, 184 + 57 meets 240, 240 + 145 meets 384, 384 + 145 meets 528. Button2 ends at 584 +
  // 25 = 609, the panel's full height, so making one box taller means moving all below it and
  // enlarging the panel.
  GBFind = MakeGroup(this, "GBFind", QRect(kColumnLeft, 40, kColumnWidth, 609), "");
  BuildAntsBox();
  BuildRobotBox();
  BuildStopBox();
  BuildStartGoalBox();
  bGo = MakeButton(GBFind, "bGo", QRect(0, 528, 225, 57), "Start");
  ApplyLook(bGo, {.pixels = 16});
  Button2 = MakeButton(GBFind, "Button2", QRect(0, 584, 225, 25), "Zrušit, zpět k výběru");
  GBFind->hide();
}

void TForm1::BuildAntsBox() {
  gbAnts = MakeGroup(GBFind, "gbAnts", QRect(0, 0, 225, 185), "Mravenci");
  Label16 = MakeLabel(gbAnts, "Label16", QRect(8, 24, 64, 13), "Počet agentů");
  // The object names of the input fields are more than labels for tests: the validators tell the
  // fields apart by them, so a renamed field must be renamed there too.
  eNants = MakeEdit(gbAnts, "eNants", QRect(120, 24, 49, 21), "15");
  UpDown8 = MakeUpDown(eNants, "UpDown8", 1, 32700);
  Label18 = MakeLabel(gbAnts, "Label18", QRect(8, 54, 18, 13), "Alfa");
  // Alpha, beta and the evaporation coefficient are read as real numbers and have no spinner,
  // since UpDown moves in whole steps.
  eAlpha = MakeEdit(gbAnts, "eAlpha", QRect(120, 54, 49, 21), "3");
  Label17 = MakeLabel(gbAnts, "Label17", QRect(8, 84, 22, 13), "Beta");
  ebeta = MakeEdit(gbAnts, "ebeta", QRect(120, 84, 49, 21), "2");
  Label28 =
      MakeLabel(gbAnts, "Label28", QRect(8, 114, 92, 26), "Algoritmus ukládání\nferomonové stopy");
  eaalg = MakeEdit(gbAnts, "eaalg", QRect(120, 114, 49, 21), "1");
  UpDown15 = MakeUpDown(eaalg, "UpDown15", 1, 5);
  Label29 = MakeLabel(gbAnts, "Label29", QRect(8, 144, 105, 26),
                      "Koeficient odpařování\nferomonové stopy");
  epec = MakeEdit(gbAnts, "epec", QRect(120, 144, 49, 21), "1");
}

void TForm1::BuildRobotBox() {
  GroupBox1 = MakeGroup(GBFind, "GroupBox1", QRect(0, 184, 225, 57), "Robot");
  Label13 = MakeLabel(GroupBox1, "Label13", QRect(16, 20, 37, 13), "Velikost");
  // Read as a real number although its spinner takes whole steps; TransferSearchInputs stores it
  // in the yard as robotMargin.
  erob = MakeEdit(GroupBox1, "erob", QRect(120, 16, 49, 21), "1");
  UpDown11 = MakeUpDown(erob, "UpDown11", 1, 4);
}

void TForm1::BuildStopBox() {
  gbSet = MakeGroup(GBFind, "gbSet", QRect(0, 240, 225, 145), "Parametry ukončení hledání");
  ChbCycl = MakeCheck(gbSet, "ChbCycl", QRect(8, 24, 97, 25), "Maximální počet\n          cyklů");
  estop1 = MakeEdit(gbSet, "estop1", QRect(120, 24, 49, 21), "1");
  estop1->setAlignment(Qt::AlignRight);
  UpDownC = MakeUpDown(estop1, "UpDownC", 1, 32000, 100);
  ChbRe = MakeCheck(gbSet, "ChbRe", QRect(8, 64, 97, 25), "Maximální počet\n  dosažení cíle");
  estop2 = MakeEdit(gbSet, "estop2", QRect(120, 64, 49, 21), "1");
  UpDownMR = MakeUpDown(estop2, "UpDownMR", 0, 25000);
  ChbT = MakeCheck(gbSet, "ChbT", QRect(8, 104, 97, 25), "Časový limit [ms]");
  eTime = MakeEdit(gbSet, "eTime", QRect(120, 104, 49, 21), "1");
  UpDownT = MakeUpDown(eTime, "UpDownT", 0, 25000);
  // ConnectSearchPanel and PanelInputs use this box and its field, so both must be made although
  // they stay hidden.
  CheckBox3 =
      MakeCheck(gbSet, "CheckBox3", QRect(8, 144, 97, 25), "Maximální délka\n         cesty");
  eMaxLe = MakeEdit(gbSet, "eMaxLe", QRect(120, 144, 49, 21), "1");
  UpDownML = MakeUpDown(eMaxLe, "UpDownML", 0, 25000);
  // The limits show once their box is ticked; the path-length criterion is never offered.
  Hide({estop1, UpDownC, estop2, UpDownMR, eTime, UpDownT, CheckBox3, eMaxLe, UpDownML});
}

void TForm1::BuildStartGoalBox() {
  gbSE = MakeGroup(GBFind, "gbSE", QRect(0, 384, 225, 145), "Start + cíl ");
  Label19 = MakeLabel(gbSE, "Label19", QRect(16, 24, 22, 13), "Start");
  Label21 = MakeLabel(gbSE, "Label21", QRect(48, 16, 10, 13), "X:");
  // Start and goal are checked against the current yard by ValidStartGoal, the first check after a
  // click on Start; the spinner ranges here do not depend on the yard's size.
  eSNx = MakeEdit(gbSE, "eSNx", QRect(72, 16, 49, 21), "0");
  udsnx = MakeUpDown(eSNx, "udsnx", 0, 100);
  Label23 = MakeLabel(gbSE, "Label23", QRect(48, 40, 10, 13), "Y:");
  eSNY = MakeEdit(gbSE, "eSNY", QRect(72, 40, 49, 21), "0");
  udsNy = MakeUpDown(eSNY, "udsNy", 0, 100);
  Label20 = MakeLabel(gbSE, "Label20", QRect(16, 72, 12, 13), "Cíl");
  Label22 = MakeLabel(gbSE, "Label22", QRect(48, 72, 10, 13), "X:");
  eENx = MakeEdit(gbSE, "eENx", QRect(72, 72, 49, 21), "0");
  udENx = MakeUpDown(eENx, "udENx", 0, 100);
  Label24 = MakeLabel(gbSE, "Label24", QRect(48, 104, 10, 13), "Y:");
  eEny = MakeEdit(gbSE, "eEny", QRect(72, 104, 49, 21), "0");
  udENy = MakeUpDown(eEny, "udENy", 0, 100);
}

// ---- Error boundary --------------------------------------------------------------------------

void TForm1::RunHandler(const std::function<void()>& handler) {
  // bad_alloc derives from std::exception, so its clause must stand first or the general one would
  // take it. Handlers should throw only types derived from std::exception, since no others are
  // caught here.
  try {
    handler();
  } catch (const std::bad_alloc&) {
    ShowError("Nedostatek paměti.");
  } catch (const std::exception& error) {
    ShowError(std::string(error.what()) + ".");
  }
  // Reached after a normal return and after a caught error alike, so what a failed handler had
  // already drawn is shown too.
  RepaintImage();
}

// Listens to clicked, which setChecked does not emit; this is why rbLoadClick calls rbNewClick
// itself after ticking rbNew. Passing this as the context ends the connection when the window is
// destroyed.
void TForm1::OnClick(QAbstractButton* button, void (TForm1::*handler)()) {
  connect(button, &QAbstractButton::clicked, this,
          [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
}

void TForm1::RepaintImage() {
  // The pixmap is a converted copy, so drawing on the canvas stays unseen until this runs again.
  // Handlers started through OnClick need no refresh of their own.
  Image1->setPixmap(QPixmap::fromImage(canvas.Picture()));
}
