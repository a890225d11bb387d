/*
 * Builds the lab's main window and carries what its fields say to the watching, the side-by-side
 * view and the study panel. The fields are the source of the settings, and Options reads them anew
 * at each use. A change of the scene goes through CheckAndShowScene, which checks it, shows it and
 * prepares the study, and ends in OfferWatching, which hands everything on. A change of a colony
 * enters at OfferWatching, and one of runs, seed or threads at OfferStudy, so that no more is
 * redone than the change needs.
 */
#include "lab/lab_window.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

#include "files/change_schedule.h"
#include "files/model_store.h"
#include "lab/colony_form.h"
#include "lab/control_tips.h"
#include "lab/copied_command.h"
#include "lab/curve_plot.h"
#include "lab/czech.h"
#include "lab/elided_label.h"
#include "lab/lab_help.h"
#include "lab/run_changes.h"
#include "lab/scene_widget.h"
#include "lab/setup_bar.h"
#include "lab/side_by_side.h"
#include "lab/study_panel.h"
#include "lab/watch_panel.h"
#include "platform/app_error.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "search/colony_presets.h"
#include "search/yard.h"
#include "study/run/refuse.h"
#include "study/run/study_run.h"

namespace antpath {

namespace {

// The width is only an upper bound: the layout may still make the field narrower.
QLineEdit* Field(const char* objectName, const char* text, int width = 70) {
  auto* field = new QLineEdit(Czech(text));
  field->setObjectName(objectName);
  field->setMaximumWidth(width);
  return field;
}

// The range is set before the value, because a new spin box reaches only to 99 and would cut a
// value such as 5000 to that.
QSpinBox* WholeBox(const char* objectName, int minimum, int maximum, int value) {
  auto* box = new QSpinBox;
  box->setObjectName(objectName);
  box->setRange(minimum, maximum);
  box->setValue(value);
  return box;
}

/// Two fields side by side, for the x and the y of a point.
QWidget* PointRow(QLineEdit* x, QLineEdit* y) {
  // Made without a parent: the layout the row is put into gives it one, just as the row's own
  // layout takes the two fields.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel("X"));
  layout->addWidget(x);
  layout->addWidget(new QLabel("Y"));
  layout->addWidget(y);
  layout->addStretch();
  return row;
}

/// A criterion's box with its limit beside it, enabled while the box is ticked.
QWidget* CriterionRow(QCheckBox* on, QSpinBox* limit) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(on);
  layout->addStretch();
  layout->addWidget(limit);
  // Set once by hand, since toggled reports only later changes of the box. The box must therefore
  // have its first tick before it is passed in.
  limit->setEnabled(on->isChecked());
  QObject::connect(on, &QCheckBox::toggled, limit, &QWidget::setEnabled);
  return row;
}

/// A panel of the set-up that scrolls up and down when the window is lower than it is, and is
/// never wider than its room.
QScrollArea* Scrolling(QWidget* panel) {
  auto* area = new QScrollArea;
  area->setWidget(panel);
  // The panel is resized to the width of the area. With the horizontal bar switched off, whatever
  // still does not fit in the width is cut and cannot be scrolled to.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return area;
}

/// Lines broken between words as wide as the label's room, whatever that is: a long word, such as
/// a file's path, is cut rather than widening the window.
void WrapInRoom(QLabel* label) {
  label->setWordWrap(true);
  // This replaces the label's whole policy, so the dependence of height on width has to be set
  // again; without it the layout would not know how much height the wrapped lines need.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  label->setSizePolicy(policy);
}

std::string TextOf(const QLineEdit* field) {
  return field->text().toStdString();
}

// Files are counted from 1, as the rows of the box of saved models are below its heading.
std::filesystem::path SavedModelFile(int n) {
  return ProgramFolder() / "model" / ("model" + std::to_string(n) + ".txt");
}

/// The antpath-batch beside the lab, where the build or an installation puts it, or the one on
/// the PATH.
std::string BatchProgram() {
  // The places are tried in order and the first that exists wins. If neither does, the bare name
  // is returned and the shell has to find the program.
  const std::filesystem::path folder = ExecutableFolder();
  for (const std::filesystem::path& beside :
       {folder / "batch" / "antpath-batch", folder / "antpath-batch"}) {
    // With an error code, a folder that cannot be read counts as one without the program instead
    // of throwing.
    std::error_code error;
    if (std::filesystem::exists(beside, error)) return beside.string();
  }
  return "antpath-batch";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and panels

LabWindow::LabWindow(QWidget* parent) : QMainWindow(parent), scene(std::make_shared<SceneCheck>()) {
  setObjectName("labWindow");
  setWindowTitle(Czech("antpath-lab: mravenčí kolonie v pohybu"));
  auto* setup = new QTabWidget;
  setup->setObjectName("setup");
  setup->addTab(Scrolling(BuildScenePanel()), Czech("Scéna"));
  setup->addTab(Scrolling(BuildColonyPanel()), Czech("Kolonie"));
  setup->addTab(Scrolling(BuildStudyPanel()), Czech("Studie"));
  setup->setMinimumWidth(400);
  setup->setMaximumWidth(440);
  auto* splitter = new QSplitter;
  splitter->addWidget(setup);
  splitter->addWidget(BuildView());
  // The width left over goes to the view on the right; the set-up stays between its two bounds.
  splitter->setStretchFactor(1, 1);
  setCentralWidget(splitter);
  setupBar = new SetupBar;
  addToolBar(Qt::TopToolBarArea, setupBar);
  connect(setupBar, &SetupBar::openRequested, this, &LabWindow::OpenSetup);
  BuildMenus();
  GiveTips(this);
  // The watching's keys reach it from the fields too, which would otherwise take them.
  for (QLineEdit* field : findChildren<QLineEdit*>()) field->installEventFilter(this);
  // The loop above also catches the line edit inside each spin box; this one adds the boxes
  // themselves. Both see only fields that exist by now, so a field made later needs the filter
  // installed separately.
  for (QAbstractSpinBox* field : findChildren<QAbstractSpinBox*>()) field->installEventFilter(this);
  // Adding a colony fills the form and ends in OfferWatching, which uses the watching, the
  // side-by-side view and the study panel. It must therefore come after the panels and the view
  // are built.
  AddColony({"rule", {}});
  FillSavedModels();
  // No file is chosen yet, so this shows an empty check and gives the views no study.
  CheckAndShowScene();
}

// The base class deletes the child widgets only after this window's own members are gone. A field
// finishing its edit at that moment would call a slot that reads those members, so the connections
// are cut while they still exist.
LabWindow::~LabWindow() {
  // A field that has the focus loses it while the widgets are destroyed, after this window.
  for (QWidget* child : findChildren<QWidget*>()) child->disconnect(this);
}

QWidget* LabWindow::BuildScenePanel() {
  // The model: a saved one of the program folder or any file.
  savedModels = new QComboBox;
  savedModels->setObjectName("savedModels");
  auto* openFile = new QPushButton(Czech("Otevřít soubor…"));
  openFile->setObjectName("openModel");
  // Shortened in the middle, so that both the beginning of a path and the file's name stay
  // readable.
  modelLabel = new ElidedLabel(Qt::ElideMiddle);
  modelLabel->setObjectName("modelLabel");
  modelLabel->setText(Czech("Žádný model"));
  auto* modelBox = new QGroupBox(Czech("Model prostředí"));
  auto* modelLayout = new QVBoxLayout(modelBox);
  modelLayout->addWidget(savedModels);
  modelLayout->addWidget(openFile);
  modelLayout->addWidget(modelLabel);

  // Start, goal, robot and visibility.
  startX = Field("startX", "0");
  startY = Field("startY", "0");
  goalX = Field("goalX", "");
  goalY = Field("goalY", "");
  robot = Field("robot", "1");
  visibility = new QComboBox;
  visibility->setObjectName("visibility");
  visibility->addItem(Czech("obdélník (jako v okně antpath)"));
  visibility->addItem(Czech("přesná (blokuje jen vnitřek překážky)"));
  auto* endsBox = new QGroupBox(Czech("Úloha"));
  auto* ends = new QFormLayout(endsBox);
  ends->addRow(Czech("Start:"), PointRow(startX, startY));
  ends->addRow(Czech("Cíl:"), PointRow(goalX, goalY));
  ends->addRow(Czech("Velikost robota:"), robot);
  ends->addRow(Czech("Viditelnost:"), visibility);
  auto* hint = new QLabel(
      Czech("Na scéně nastaví levé tlačítko myši start a pravé cíl (celé jednotky modelu)."));
  WrapInRoom(hint);
  sceneMessage = new QLabel;
  sceneMessage->setObjectName("sceneMessage");
  WrapInRoom(sceneMessage);

  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(modelBox);
  layout->addWidget(endsBox);
  layout->addWidget(hint);
  layout->addWidget(sceneMessage);
  layout->addStretch();

  // Row 0 is the heading and opens nothing; row 3 opens model3.txt. The signal comes only from a
  // choice by the user, so filling the box anew opens no model.
  connect(savedModels, &QComboBox::activated, this, [this](int index) {
    if (index > 0) OpenModel(SavedModelFile(index));
  });
  connect(openFile, &QPushButton::clicked, this, &LabWindow::ChooseModelFile);
  // The signal comes on Enter or when the field loses the focus, not at each key, so a half-typed
  // number is not checked.
  for (QLineEdit* field : {startX, startY, goalX, goalY, robot})
    connect(field, &QLineEdit::editingFinished, this, &LabWindow::CheckAndShowScene);
  connect(visibility, &QComboBox::activated, this, &LabWindow::CheckAndShowScene);
  return panel;
}

QWidget* LabWindow::BuildColonyPanel() {
  // The list and what adds to it.
  colonyList = new QListWidget;
  colonyList->setObjectName("colonies");
  colonyList->setMaximumHeight(130);
  presets = new QComboBox;
  presets->setObjectName("presets");
  // Added in the order of ColonyPresets, because the button below uses the row of the box as an
  // index into it.
  for (const ColonyPreset& preset : ColonyPresets()) presets->addItem(preset.name);
  auto* addPreset = new QPushButton(Czech("Přidat"));
  addPreset->setObjectName("addPreset");
  auto* copy = new QPushButton(Czech("Kopie"));
  copy->setObjectName("copyColony");
  auto* remove = new QPushButton(Czech("Odebrat"));
  remove->setObjectName("removeColony");
  auto* listButtons = new QHBoxLayout;
  listButtons->addStretch();
  listButtons->addWidget(copy);
  listButtons->addWidget(remove);
  auto* presetRow = new QHBoxLayout;
  presetRow->addWidget(new QLabel(Czech("Předvolba:")));
  presetRow->addWidget(presets, 1);
  presetRow->addWidget(addPreset);

  // The editor of the chosen colony.
  colonyForm = new ColonyForm;
  auto* formBox = new QGroupBox(Czech("Vybraná kolonie"));
  auto* formLayout = new QVBoxLayout(formBox);
  formLayout->addWidget(colonyForm);

  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(new QLabel(Czech("Kolonie ke srovnání:")));
  layout->addWidget(colonyList);
  layout->addLayout(listButtons);
  layout->addLayout(presetRow);
  layout->addWidget(formBox);
  layout->addStretch();

  connect(addPreset, &QPushButton::clicked, this, [this] {
    const ColonyPreset& preset = ColonyPresets()[presets->currentIndex()];
    AddColony({preset.name, preset.variant});
  });
  connect(copy, &QPushButton::clicked, this, [this] {
    // The argument is passed by value, so the colony is copied before the push_back in AddColony
    // can move the storage it lies in.
    if (colonyList->currentRow() >= 0) AddColony(colonies[colonyList->currentRow()]);
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    const int row = colonyList->currentRow();
    if (row < 0) return;
    colonies.erase(colonies.begin() + row);
    delete colonyList->takeItem(row);
    ShowCurrentColony();
    OfferWatching();
  });
  // List and form are tied both ways: choosing a row fills the form, and an edit in the form goes
  // back to the chosen row.
  connect(colonyList, &QListWidget::currentRowChanged, this, &LabWindow::ShowCurrentColony);
  connect(colonyForm, &ColonyForm::colonyChanged, this, &LabWindow::TakeEditedColony);
  return panel;
}

QWidget* LabWindow::BuildStudyPanel() {
  // The colony settings of the window.
  ants = WholeBox("ants", 1, 65535, 15);
  alpha = Field("alpha", "3");
  beta = Field("beta", "2");
  evaporation = Field("evaporation", "1");
  auto* strategyRow = new QWidget;
  auto* strategyLayout = new QHBoxLayout(strategyRow);
  strategyLayout->setContentsMargins(0, 0, 0, 0);
  // The boxes are kept in ascending order, so strategies[0] is strategy 1. Options relies on this
  // when it turns a place into a number.
  for (int s = 1; s <= 5; ++s) {
    auto* box = new QCheckBox(QString::number(s));
    box->setObjectName(QString("strategy%1").arg(s));
    box->setChecked(s == 1);
    strategies.push_back(box);
    strategyLayout->addWidget(box);
  }
  auto* colonyBox = new QGroupBox(Czech("Kolonie"));
  auto* colonyLayout = new QFormLayout(colonyBox);
  colonyLayout->addRow(Czech("Počet mravenců:"), ants);
  colonyLayout->addRow(Czech("Alfa:"), alpha);
  colonyLayout->addRow(Czech("Beta:"), beta);
  colonyLayout->addRow(Czech("Strategie:"), strategyRow);
  colonyLayout->addRow(Czech("Koeficient odpařování:"), evaporation);

  // The stop criteria.
  cyclesOn = new QCheckBox(Czech("Maximální počet cyklů"));
  cyclesOn->setObjectName("cyclesOn");
  cyclesOn->setChecked(true);
  cycles = WholeBox("cycles", 1, 65535, 100);
  goalHitsOn = new QCheckBox(Czech("Maximální počet dosažení cíle"));
  goalHitsOn->setObjectName("goalHitsOn");
  goalHits = WholeBox("goalHits", 1, 65535, 1000);
  timeOn = new QCheckBox(Czech("Časový limit [ms]"));
  timeOn->setObjectName("timeOn");
  timeMs = WholeBox("timeMs", 1, 65535, 5000);
  auto* stopBox = new QGroupBox(Czech("Ukončení běhu"));
  auto* stopLayout = new QVBoxLayout(stopBox);
  // The first box was ticked above, so its limit starts enabled; the limits of the other two
  // criteria start disabled.
  stopLayout->addWidget(CriterionRow(cyclesOn, cycles));
  stopLayout->addWidget(CriterionRow(goalHitsOn, goalHits));
  stopLayout->addWidget(CriterionRow(timeOn, timeMs));

  // Runs, seeds and threads.
  runs = WholeBox("runs", 1, 1000000, 20);
  seedOn = new QCheckBox(Czech("Semínko"));
  seedOn->setObjectName("seedOn");
  seedOn->setChecked(true);
  seed = Field("seed", "1", 120);
  // The number of hardware threads may be reported as 0 when it is not known, which the maximum
  // turns into 1. A machine that reports 8 starts with 8.
  jobs = WholeBox("jobs", 1, 1024,
                  static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  auto* runBox = new QGroupBox(Czech("Běhy"));
  auto* runLayout = new QFormLayout(runBox);
  runLayout->addRow(Czech("Běhů každé strategie:"), runs);
  runLayout->addRow(seedOn, seed);
  runLayout->addRow(Czech("Současných běhů:"), jobs);

  // The same study on antpath-batch's command line.
  auto* copyCommand = new QPushButton(Czech("Kopírovat příkaz"));
  copyCommand->setObjectName("copyCommand");
  copyCommand->setToolTip(
      Czech("Vloží do schránky příkaz antpath-batch, který spustí tutéž studii; byl-li "
            "sledovaný běh změněn, příkaz, který jej i se změnami zopakuje"));
  commandLabel = new QLabel;
  commandLabel->setObjectName("command");
  WrapInRoom(commandLabel);
  commandLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  commandLabel->setStyleSheet("font-family: monospace; color: #37474f;");

  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(colonyBox);
  layout->addWidget(stopBox);
  layout->addWidget(runBox);
  layout->addWidget(copyCommand);
  layout->addWidget(commandLabel);
  layout->addStretch();

  // As with the criteria, the first state is set by hand and the signal keeps it up to date
  // afterwards.
  seed->setEnabled(seedOn->isChecked());
  connect(seedOn, &QCheckBox::toggled, seed, &QWidget::setEnabled);
  connect(copyCommand, &QPushButton::clicked, this, &LabWindow::CopyCommand);
  for (QLineEdit* field : {alpha, beta, evaporation})
    connect(field, &QLineEdit::editingFinished, this, &LabWindow::CheckAndShowScene);
  // Connected only after the first tick was set, so building the panel starts no check of a scene.
  for (QCheckBox* box : strategies)
    connect(box, &QCheckBox::toggled, this, &LabWindow::CheckAndShowScene);
  for (QCheckBox* box : {cyclesOn, goalHitsOn, timeOn})
    connect(box, &QCheckBox::toggled, this, &LabWindow::CheckAndShowScene);
  // These wait until the edit is finished, since each check reads the scene and prepares the study
  // anew.
  for (QSpinBox* box : {ants, cycles, goalHits, timeMs})
    connect(box, &QSpinBox::editingFinished, this, &LabWindow::CheckAndShowScene);
  // Runs, seed and threads change neither the scene nor the watching.
  for (QSpinBox* box : {runs, jobs})
    connect(box, &QSpinBox::valueChanged, this, &LabWindow::OfferStudy);
  connect(seedOn, &QCheckBox::toggled, this, &LabWindow::OfferStudy);
  // Passed on at each key, even while the text is no number; Options then leaves the seed out.
  connect(seed, &QLineEdit::textChanged, this, &LabWindow::OfferStudy);
  return panel;
}

void LabWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(Czech("&Soubor"));
  file->addAction(Czech("&Otevřít model…"), QKeySequence::Open, this, &LabWindow::ChooseModelFile);
  file->addSeparator();
  file->addAction(Czech("&Uložit nastavení…"), QKeySequence::Save, this,
                  &LabWindow::ChooseSetupToSave);
  file->addAction(Czech("Otevřít &nastavení…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
                  this, &LabWindow::ChooseSetupToOpen);
  file->addSeparator();
  const std::pair<const char*, StudyPanel::Output> outputs[] = {
      {"Export studie: &CSV…", StudyPanel::Output::kCsv},
      {"Export studie: &průběh (trace)…", StudyPanel::Output::kTrace},
      {"Export studie: &graf PNG…", StudyPanel::Output::kPlot},
      {"Export studie: &mapa feromonu PNG…", StudyPanel::Output::kMap}};
  for (const auto& [text, output] : outputs) {
    // The output is copied into the lambda, because the loop's variable is gone by the time the
    // action is triggered.
    QAction* action = file->addAction(Czech(text), this,
                                      [this, kind = output] { studyPanel->AskAndExport(kind); });
    if (output == StudyPanel::Output::kCsv) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  }
  file->addSeparator();
  file->addAction(Czech("&Konec"), QKeySequence::Quit, this, &QWidget::close);
  QMenu* watching = menuBar()->addMenu(Czech("S&ledování"));
  // This action and the next are kept as members because eventFilter compares pressed keys with
  // their shortcuts. A shortcut changed here is followed there by itself.
  playAction =
      watching->addAction(Czech("&Přehrát / pozastavit"), QKeySequence(Qt::Key_Space), this,
                          [this] { watch->Playing() ? watch->Pause() : watch->Play(); });
  stepAction = watching->addAction(Czech("&Jeden cyklus"), QKeySequence(Qt::CTRL | Qt::Key_Right),
                                   this, [this] { watch->StepForward(); });
  watching->addSeparator();
  watching->addAction(Czech("Uložit s&cénu běhu…"), this, [this] { watch->AskAndSaveScene(); });
  watching->addAction(Czech("Uložit &změny běhu…"), this, [this] { watch->AskAndSaveChanges(); });
  watching->addAction(Czech("Uložit průběh &běhu…"), this, [this] { watch->AskAndSaveTrace(); });
  QMenu* editing = menuBar()->addMenu(Czech("Ú&pravy"));
  editing->addAction(Czech("&Zpět (změna scény běhu)"), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                     [this] { watch->Undo(); });
  editing->addAction(Czech("Z&novu (změna scény běhu)"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this,
                     [this] { watch->Redo(); });
  QMenu* study = menuBar()->addMenu(Czech("S&tudie"));
  study->addAction(Czech("&Spustit studii"), QKeySequence(Qt::Key_F5), this, [this] {
    // A key or a menu does not make a field finish its edit, so a number just typed might not have
    // been taken yet. This must come before the start, or the study would run with the former
    // settings.
    TakeFocusedField();
    views->setCurrentWidget(studyPanel);
    studyPanel->Start();
  });
  study->addAction(Czech("&Zrušit studii"), QKeySequence(Qt::Key_Escape), this,
                   [this] { studyPanel->Cancel(); });
  study->addAction(Czech("&Kopírovat příkaz antpath-batch"),
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this, &LabWindow::CopyCommand);
  QMenu* help = menuBar()->addMenu(Czech("&Nápověda"));
  help->addAction(Czech("&Jak kolonie hledá"), QKeySequence(Qt::Key_F1), this,
                  [this] { ShowColonyHelp(this); });
  help->addAction(Czech("&O programu"), this, [this] { ShowAbout(this); });
}

QWidget* LabWindow::BuildView() {
  // The scene, where the watched run's frames are shown, between the watching's controls and
  // the watched run's curve.
  sceneView = new SceneWidget;
  watchCurve = new CurvePlot;
  watchCurve->setObjectName("watchCurve");
  watchCurve->SetTitle(Czech("Nejlepší délka po cyklech sledovaného běhu"));
  watchCurve->setFixedHeight(190);
  // The panel is given the scene view and the curve, so both have to be made before it.
  watch = new WatchPanel(sceneView, watchCurve);
  auto* watching = new QWidget;
  auto* watchingLayout = new QVBoxLayout(watching);
  watchingLayout->setContentsMargins(0, 0, 0, 0);
  watchingLayout->addWidget(watch);
  // The scene gets the height that is left over, while the curve below keeps its fixed height.
  watchingLayout->addWidget(sceneView, 1);
  watchingLayout->addWidget(watchCurve);
  views = new QTabWidget;
  views->setObjectName("views");
  views->addTab(watching, Czech("Scéna a sledování"));
  studyPanel = new StudyPanel;
  views->addTab(studyPanel, Czech("Studie v pozadí"));
  sideBySide = new SideBySide;
  views->addTab(sideBySide, Czech("Porovnat vedle sebe"));
  connect(
      studyPanel, &StudyPanel::watchRequested, this,
      [this](std::optional<size_t> colony, size_t strategy, uint64_t seed, RecordedRun recorded) {
        // Tab 0 is the watching, because it was added first; a tab put before it would have to
        // change this number.
        views->setCurrentIndex(0);
        watch->Open(colony, strategy, seed, recorded);
      });
  // Either pick ends in SetEnd and differs only in the pair of fields it fills, so a click counts
  // as if the point had been typed.
  connect(sceneView, &SceneWidget::startPicked, this,
          [this](QPoint point) { SetEnd(startX, startY, point); });
  connect(sceneView, &SceneWidget::goalPicked, this,
          [this](QPoint point) { SetEnd(goalX, goalY, point); });
  return views;
}

bool LabWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // The modifiers are part of the comparison: Ctrl+Right makes a step, while Right alone still
    // moves the cursor in the field.
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (QAction* action : {playAction, stepAction})
      if (action->shortcut() == pressed) {
        // The key is used up here, so pressing Space plays or pauses and does not put a space into
        // the field.
        action->trigger();
        return true;
      }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Makes a field with an unfinished edit hand over its value: losing the focus sends
// editingFinished, whose slots take the value before clearFocus returns. The focus then goes back,
// so the user can go on typing.
void LabWindow::TakeFocusedField() {
  QWidget* focused = focusWidget();
  // With no focused widget both casts give null and the function returns; a button or a list keeps
  // its focus undisturbed.
  if (!qobject_cast<QLineEdit*>(focused) && !qobject_cast<QAbstractSpinBox*>(focused)) return;
  focused->clearFocus();
  focused->setFocus();
}

// ---------------------------------------------------------------------------------------------
// The scene

void LabWindow::FillSavedModels() {
  // Emptied first, so that a second call does not list the models twice. The heading must be the
  // first entry, because the row of each model serves as its number.
  savedModels->clear();
  savedModels->addItem(Czech("Uložené modely…"));
  const uint16_t count = SavedModelCount();
  for (int n = 1; n <= count; ++n) savedModels->addItem(QString("model%1.txt").arg(n));
}

void LabWindow::ChooseModelFile() {
  const QString file = QFileDialog::getOpenFileName(
      this, Czech("Otevřít model"), QString::fromStdString((ProgramFolder() / "model").string()),
      Czech("Modely a mapy (*.txt *.map *.yaml *.yml);;Všechny soubory (*)"));
  // The name is empty when the dialog was cancelled, and the present model then stays.
  if (!file.isEmpty()) OpenModel(file.toStdString());
}

// Opening the same file again reads it anew but keeps the goal. For another file the goal is
// cleared, and the first check serves to learn the size of the model.
void LabWindow::OpenModel(const std::filesystem::path& file) {
  // A goal of another scene need not lie in this one: its far corner is taken instead.
  if (file != modelFile) {
    goalX->clear();
    goalY->clear();
  }
  modelFile = file;
  modelLabel->setText(QString::fromStdString(file.string()));
  CheckAndShowScene();
  // Without a model there is no size to take, and the goal stays blank. For a model of 100 by 80
  // the goal becomes 100 and 80, and a second check is needed, since the first one ran with no
  // goal.
  if (scene->model && goalX->text().isEmpty() && goalY->text().isEmpty()) {
    goalX->setText(QString::number(scene->model->sizeX));
    goalY->setText(QString::number(scene->model->sizeY));
    CheckAndShowScene();
  }
}

// Setting a text from the program sends no editingFinished, so the check is called here, once for
// both coordinates and not with only one of them replaced.
void LabWindow::SetEnd(QLineEdit* x, QLineEdit* y, QPoint point) {
  x->setText(QString::number(point.x()));
  y->setText(QString::number(point.y()));
  CheckAndShowScene();
}

void LabWindow::CheckAndShowScene() {
  // A new object is made each time instead of changing the old one, so whoever still shares the
  // former check keeps it as it was. With no file chosen the check is skipped and an empty one
  // stands in.
  scene = std::make_shared<SceneCheck>(modelFile.empty() ? SceneCheck() : CheckScene(Options()));
  // For the markers only: 12 gives a coordinate, while 12.5 or a blank gives no point at all. The
  // check above does not depend on this, as it gets the texts themselves.
  const auto point = [](const QLineEdit* x, const QLineEdit* y) -> std::optional<QPoint> {
    bool xOk = false, yOk = false;
    const int px = x->text().trimmed().toInt(&xOk), py = y->text().trimmed().toInt(&yOk);
    if (!xOk || !yOk) return std::nullopt;
    return QPoint(px, py);
  };
  // The view is given a bare pointer and the former check may be gone by now, so it gets the new
  // one right after the exchange.
  sceneView->ShowScene(scene.get(), point(startX, startY), point(goalX, goalY));
  PrepareStudy();
  // An accepted scene has an empty refusal, which clears the former message and its colour.
  sceneMessage->setText(QString::fromStdString(scene->refusal));
  sceneMessage->setStyleSheet(scene->refusal.empty() ? "" : "color: #b00020;");
}

void LabWindow::PrepareStudy() {
  // Both views are given no study before the former one is released and the next one is built.
  // OfferWatching at the end gives them the new one, or none again if the scene has no graph.
  watch->SetStudy(nullptr, {}, {}, 0);
  sideBySide->SetStudy(nullptr, {}, {}, 0);
  prepared.reset();
  if (scene->graph)
    prepared = std::make_shared<PreparedStudy>(*scene->model, scene->inputs, Options().visibility);
  OfferWatching();
}

void LabWindow::OfferWatching() {
  const StudyOptions options = Options();
  // The text was made from the value of a spin box between 1 and 65535, so reading it back cannot
  // fail. 0 tells the views that the number of cycles is not limited.
  const int cycleLimit = options.cycles ? std::stoi(*options.cycles) : 0;
  watch->SetStudy(prepared, options.colonies, options.strategies, cycleLimit);
  sideBySide->SetStudy(prepared, options.colonies, options.strategies, cycleLimit);
  // The study panel gets the check itself, even a refused one, while the two views get the
  // prepared study.
  studyPanel->SetStudy(scene, options);
}

// Leaves the watching and the side-by-side view alone, so raising the number of runs does not
// disturb a run being watched.
void LabWindow::OfferStudy() {
  studyPanel->SetStudy(scene, Options());
}

// ---------------------------------------------------------------------------------------------
// The colonies

void LabWindow::AddColony(StudyColony colony) {
  // Each attempt starts from the name as given, so a second and a third colony called rule become
  // rule-2 and rule-3, not rule-2-3. A copy of rule-2 becomes rule-2-2.
  const std::string base = colony.name;
  for (int n = 2; !std::none_of(colonies.begin(), colonies.end(),
                                [&](const StudyColony& c) { return c.name == colony.name; });
       ++n)
    colony.name = base + "-" + std::to_string(n);
  // The colony goes into the vector before its row is chosen, because setCurrentRow calls
  // ShowCurrentColony, which reads the colony at that row.
  colonies.push_back(colony);
  colonyList->addItem(QString::fromStdString(colony.name));
  colonyList->setCurrentRow(static_cast<int>(colonies.size()) - 1);
  OfferWatching();
}

void LabWindow::ShowCurrentColony() {
  const int row = colonyList->currentRow();
  // With no row chosen the form is disabled but keeps its last contents.
  colonyForm->setEnabled(row >= 0);
  if (row < 0) return;
  // The names come first, so that when the colony arrives the form already holds the names taken
  // by the others.
  colonyForm->SetTakenNames(NamesBesideCurrent());
  colonyForm->SetColony(colonies[row]);
}

void LabWindow::TakeEditedColony() {
  const int row = colonyList->currentRow();
  if (row < 0) return;
  // A row of the list is also the place in the vector, so the two must stay in the same order. The
  // name may have been edited too, so the text in the list is set again.
  colonies[row] = colonyForm->Colony();
  colonyList->item(row)->setText(QString::fromStdString(colonies[row].name));
  OfferWatching();
}

// The chosen colony is left out, or its own unchanged name would count as taken. With no row
// chosen all the names are returned.
std::vector<std::string> LabWindow::NamesBesideCurrent() const {
  std::vector<std::string> names;
  for (int i = 0; i < static_cast<int>(colonies.size()); ++i)
    if (i != colonyList->currentRow()) names.push_back(colonies[i].name);
  return names;
}

// ---------------------------------------------------------------------------------------------
// The study's options and the command

StudyOptions LabWindow::Options() const {
  StudyOptions options;
  options.modelFile = modelFile;
  // The numbers are handed on as typed, without conversion, so a wrong one is not lost or changed
  // here.
  options.startX = TextOf(startX);
  options.startY = TextOf(startY);
  options.goalX = TextOf(goalX);
  options.goalY = TextOf(goalY);
  options.robot = TextOf(robot);
  options.ants = std::to_string(ants->value());
  options.alpha = TextOf(alpha);
  options.beta = TextOf(beta);
  options.evaporation = TextOf(evaporation);
  // Cleared, so that only ticked boxes count: with the first and the third ticked the list is 1,
  // 3.
  options.strategies.clear();
  for (size_t s = 0; s < strategies.size(); ++s)
    if (strategies[s]->isChecked()) options.strategies.push_back(std::to_string(s + 1));
  // With no box ticked the study uses strategy 1, although the boxes do not show it.
  if (options.strategies.empty()) options.strategies.push_back("1");
  options.visibility =
      visibility->currentIndex() == 1 ? Visibility::kExact : Visibility::kRectangle;
  // A criterion that is not ticked is not set at all, whatever number stands beside it.
  if (cyclesOn->isChecked()) options.cycles = std::to_string(cycles->value());
  if (goalHitsOn->isChecked()) options.goalHits = std::to_string(goalHits->value());
  if (timeOn->isChecked()) options.timeMs = std::to_string(timeMs->value());
  options.runs = static_cast<uint32_t>(runs->value());
  bool seedRead = false;
  const qulonglong seedValue = seed->text().trimmed().toULongLong(&seedRead);
  // A ticked box beside a blank or unreadable text counts as no seed. The text is read as a 64-bit
  // number, so it may exceed the int of a spin box.
  if (seedOn->isChecked() && seedRead) options.seed = seedValue;
  options.jobs = static_cast<unsigned>(jobs->value());
  // The options get a copy of the list, so later edits of a colony do not reach options already
  // handed out.
  options.colonies = colonies;
  return options;
}

std::string LabWindow::BatchCommandLine() const {
  // The separator goes along because the options hold real numbers as the user typed them.
  return CopiedCommand(BatchProgram(), Options(), UserLocale().decimalSeparator);
}

std::optional<std::string> LabWindow::ReplayCommandLine() {
  const std::optional<WatchPanel::Choice> run = watch->Watched();
  // The order of the tests matters: the changes are looked into only when there are any. A run
  // without changes gives no command here, and CopyCommand falls back to that of the study.
  if (!run || watch->Changes() == nullptr || watch->Changes()->Schedule().empty())
    return std::nullopt;
  const std::filesystem::path folder = ProgramFolder() / "zmeny";
  std::error_code error;
  // A folder that already exists is no error, so this can run on each call.
  std::filesystem::create_directories(folder, error);
  if (error) Refuse("Nelze vytvořit složku " + folder.string() + ": " + error.message());
  std::filesystem::path file;
  // The empty path forces a first pass. If zmeny1.txt and zmeny2.txt exist, the loop stops at
  // zmeny3.txt. No earlier file is chosen again, so commands copied before keep the changes they
  // name.
  for (int n = 1; file.empty() || std::filesystem::exists(file); ++n)
    file = folder / ("zmeny" + std::to_string(n) + ".txt");
  WriteChangeSchedule(file, watch->Changes()->Schedule());
  // Colony, strategy and seed come from the watched run, the other settings from the fields as
  // they are now. The file is written before this, since the command refers to it.
  return ReplayCommand(BatchProgram(), Options(), run->colony, run->strategy, run->seed, file,
                       UserLocale().decimalSeparator);
}

void LabWindow::CopyCommand() {
  std::optional<std::string> replay;
  try {
    replay = ReplayCommandLine();
  } catch (const AppError& error) {
    // On a failure the message takes the place of the command, and the clipboard keeps what it
    // held.
    commandLabel->setText(QString::fromStdString(error.what()));
    return;
  }
  // A changed run takes precedence over the study. The label then shows exactly the text that went
  // to the clipboard.
  const QString command = QString::fromStdString(replay ? *replay : BatchCommandLine());
  QApplication::clipboard()->setText(command);
  commandLabel->setText(command);
}

}  // namespace antpath
