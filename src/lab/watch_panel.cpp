/*
 * Turns button clicks, timer ticks and edits on the scene into cycles, changes and pictures of one
 * WatchedRun. StepOnce is where the run goes one cycle on; it records the cycle's figures and has
 * ShowRun redraw frame, readout and curve. In the step mode the cycle is still computed whole, and
 * a StepPlayback then shows its ant steps tick by tick. Frames, steps, changes and the scene's
 * editing are tied to the run, so opening, closing and changing it drop or rebuild them in a set
 * order.
 */
#include "lab/watch_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "files/change_schedule.h"
#include "files/map_scene.h"
#include "files/scene_file.h"
#include "lab/animation_export.h"
#include "lab/animation_saving.h"
#include "lab/curve_plot.h"
#include "lab/czech.h"
#include "lab/elided_label.h"
#include "lab/live_knobs.h"
#include "lab/run_changes.h"
#include "lab/scene_widget.h"
#include "lab/step_view.h"
#include "lab/watched_trace.h"
#include "platform/app_error.h"
#include "platform/file_io.h"
#include "platform/locale.h"
#include "study/pictures/run_animation.h"
#include "study/pictures/watch_frame.h"
#include "study/run/figures.h"
#include "study/run/refuse.h"
#include "study/run/study_run.h"
#include "study/run/watched_run.h"

namespace antpath {

namespace {

/// The slider's last notch: as fast as the frames can be drawn.
constexpr int kFastest = 61;
/// Milliseconds between two frames of the ants on their way in the step mode.
constexpr int kStepFrameMs = 40;

/// Gives `widget` the width of the widest of `texts`, so that what stands
/// beside it stays in place whichever it shows.
template <typename Widget>
void KeepWidthOfWidest(Widget* widget, const QStringList& texts) {
  // The widget is left with the last of `texts`, so its real text has to be set afterwards;
  // ShowButtons and SetSpeed do that here.
  int width = 0;
  for (const QString& text : texts) {
    widget->setText(text);
    width = std::max(width, widget->sizeHint().width());
  }
  widget->setFixedWidth(width);
}

}  // namespace

// The controls are built before anything else, since SetStudy at the end runs Close, ShowKnobs and
// ShowButtons, which use them without a null test.
WatchPanel::WatchPanel(SceneWidget* scene, CurvePlot* curve, QWidget* parent)
    : QWidget(parent), scene(scene), curve(curve) {
  setObjectName("watch");
  BuildControls();
  connect(&ticks, &QTimer::timeout, this, &WatchPanel::Tick);
  connect(scene, &SceneWidget::zoomChanged, this, &WatchPanel::ShowZoomed);
  connect(scene, &SceneWidget::editRequested, this, &WatchPanel::MakeChange);
  // The check looks at `changes` when it is called, so one registration serves the runs opened
  // later; with no run open it gives an empty refusal.
  scene->SetEditCheck([this](const SceneChange& change) {
    return changes ? changes->Refusal(change) : std::string();
  });
  SetStudy(nullptr, {}, {}, 0);
}

// Defined here because the header only declares the types its unique_ptr members hold. Members go
// in reverse order of declaration, so steps, frames and changes are destroyed before the run they
// belong to.
WatchPanel::~WatchPanel() = default;

// The widgets are created without a parent and come to belong to the panel through the layouts.
// The signals are connected after the starting values are set, so those values call no slot.
void WatchPanel::BuildControls() {
  // What to watch.
  colonyChoice = new QComboBox;
  colonyChoice->setObjectName("watchColony");
  colonyChoice->setMinimumWidth(110);
  colonyChoice->setMaximumWidth(220);
  strategyChoice = new QComboBox;
  strategyChoice->setObjectName("watchStrategy");
  seed = new QSpinBox;
  seed->setObjectName("watchSeed");
  // The upper end still fits an int, the spin box's value type; Open cuts the seed it displays to
  // the same number.
  seed->setRange(0, 2'000'000'000);
  seed->setValue(1);
  open = new QPushButton(Czech("Nový běh"));
  open->setObjectName("watchOpen");
  open->setToolTip(Czech("Otevře běh zvolené kolonie, strategie a semínka od cyklu 0"));

  // How it goes on.
  play = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QString());
  play->setObjectName("watchPlay");
  step = new QPushButton(Czech("Krok +1"));
  step->setObjectName("watchStep");
  step->setToolTip(Czech("Jeden cyklus vpřed"));
  close = new QPushButton(Czech("Zpět na scénu"));
  close->setObjectName("watchClose");
  close->setToolTip(Czech("Ukončí sledovaný běh; na scéně lze znovu klikat"));
  animation = new QPushButton(Czech("Animace GIF…"));
  animation->setObjectName("watchAnimation");
  animation->setToolTip(Czech("Uloží zvolený běh od cyklu 0 do konce jako animovaný GIF"));
  animationEvery = new QSpinBox;
  animationEvery->setObjectName("watchAnimationEvery");
  animationEvery->setRange(1, 1000);
  animationEvery->setPrefix(Czech("cyklů na snímek: "));
  animationSaving = new AnimationSaving("watchAnimation");
  speed = new QSlider(Qt::Horizontal);
  speed->setObjectName("watchSpeed");
  // Notches 1 to 60 are cycles per second; the last one, 61, stands for no limit.
  speed->setRange(1, kFastest);
  speed->setValue(10);
  speed->setMinimumWidth(140);
  speedLabel = new QLabel;
  stepMode = new QCheckBox(Czech("Po &krocích mravenců"));
  stepMode->setObjectName("watchStepMode");
  stepMode->setToolTip(
      Czech("Ukáže kroky mravenců v cyklu jeden po druhém: "
            "výběr ruletou, slepou uličku, krok "
            "zpět a na konci cyklu uložení feromonu; Krok +1 "
            "posune o jeden krok mravence"));
  stepSpeed = new QSlider(Qt::Horizontal);
  stepSpeed->setObjectName("watchStepSpeed");
  stepSpeed->setRange(1, 100);
  stepSpeed->setValue(stepsPerSecond);
  stepSpeed->setMinimumWidth(100);
  stepSpeedLabel = new QLabel;
  KeepWidthOfWidest(stepSpeedLabel, {Czech("100 kroků/s")});
  // The run changed while it goes on.
  knobs = new LiveKnobs;
  knobs->setEnabled(false);
  // The run's scene, changes and trace, by one button's menu: the row keeps its width while an
  // animation's bar stands in it too.
  saveRun = new QToolButton;
  saveRun->setObjectName("watchSave");
  saveRun->setText(Czech("Uložit běh"));
  saveRun->setPopupMode(QToolButton::InstantPopup);
  saveRun->setToolTip(
      Czech("Uloží scénu sledovaného běhu, jak ji změny zanechaly, jeho změny "
            "jako rozvrh pro antpath-batch --changes, nebo jeho průběh"));
  auto* saveMenu = new QMenu(saveRun);
  saveMenu->setToolTipsVisible(true);
  saveScene =
      saveMenu->addAction(Czech("Scénu jako soubor scény…"), this, &WatchPanel::AskAndSaveScene);
  saveChanges =
      saveMenu->addAction(Czech("Změny jako rozvrh změn…"), this, &WatchPanel::AskAndSaveChanges);
  saveTrace = saveMenu->addAction(Czech("Průběh (trace) s optimem po cyklech…"), this,
                                  &WatchPanel::AskAndSaveTrace);
  saveRun->setMenu(saveMenu);
  readout = new ElidedLabel;
  readout->setObjectName("watchReadout");
  readout->setStyleSheet("color: #263238;");
  KeepWidthOfWidest(play, {Czech("Přehrát"), Czech("Pozastavit")});
  KeepWidthOfWidest(speedLabel, {Czech("co nejrychleji"), Czech("60 cyklů/s")});

  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(Czech("Kolonie:")));
  choices->addWidget(colonyChoice);
  choices->addWidget(new QLabel(Czech("Strategie:")));
  choices->addWidget(strategyChoice);
  choices->addWidget(new QLabel(Czech("Semínko:")));
  choices->addWidget(seed);
  choices->addWidget(open);
  choices->addStretch();
  auto* playing = new QHBoxLayout;
  playing->addWidget(play);
  playing->addWidget(step);
  playing->addWidget(close);
  playing->addSpacing(10);
  playing->addWidget(new QLabel(Czech("Rychlost:")));
  playing->addWidget(speed);
  playing->addWidget(speedLabel);
  playing->addStretch();
  auto* stepping = new QHBoxLayout;
  stepping->addWidget(stepMode);
  stepping->addWidget(stepSpeed);
  stepping->addWidget(stepSpeedLabel);
  stepping->addStretch();
  auto* saving = new QHBoxLayout;
  saving->addWidget(saveRun);
  saving->addWidget(animationEvery);
  saving->addWidget(animation);
  saving->addWidget(animationSaving, 1);
  saving->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->addLayout(choices);
  layout->addLayout(playing);
  layout->addLayout(stepping);
  layout->addWidget(knobs);
  layout->addWidget(readout);
  layout->addLayout(saving);

  connect(open, &QPushButton::clicked, this, &WatchPanel::OpenChosen);
  connect(play, &QPushButton::clicked, this, [this] { Playing() ? Pause() : Play(); });
  connect(step, &QPushButton::clicked, this, &WatchPanel::StepForward);
  connect(close, &QPushButton::clicked, this, &WatchPanel::Close);
  connect(animation, &QPushButton::clicked, this, &WatchPanel::AskAndExportAnimation);
  connect(animationSaving, &AnimationSaving::ended, this, &WatchPanel::EndAnimation);
  connect(speed, &QSlider::valueChanged, this, &WatchPanel::SetSpeed);
  connect(stepMode, &QCheckBox::toggled, this, &WatchPanel::SetStepMode);
  connect(stepSpeed, &QSlider::valueChanged, this, &WatchPanel::SetStepSpeed);
  // A refused value needs no handling here: ShowChange sets the knobs back to the settings in
  // force.
  connect(knobs, &LiveKnobs::chosen, this, [this](ColonySetting setting, float value) {
    MakeChange(SettingChange(0, setting, value));
  });
  // Setting the sliders above reached no slot, so the timer's interval and both labels get their
  // first values here.
  SetSpeed(speed->value());
  SetStepSpeed(stepSpeed->value());
}

void WatchPanel::SetStudy(std::shared_ptr<const PreparedStudy> watched,
                          std::vector<StudyColony> newColonies, std::vector<std::string> strategies,
                          int limit) {
  // Comes first because the open run was built from the old study and colonies, which the next
  // lines replace.
  Close();
  study = std::move(watched);
  colonies = std::move(newColonies);
  cycleLimit = limit;
  colonyChoice->clear();
  for (const StudyColony& colony : colonies)
    colonyChoice->addItem(QString::fromStdString(colony.name));
  // One entry stands for the system's own colony, so the box is not blank; Chosen tells this case
  // by the empty `colonies`, not by the entry.
  if (colonies.empty()) colonyChoice->addItem(Czech("podle pravidla"));
  strategyChoice->clear();
  for (const std::string& strategy : strategies)
    strategyChoice->addItem(QString::fromStdString(strategy));
  bestPerCycle.clear();
  optimumPerCycle.clear();
  curve->SetCurves({}, std::nullopt, 0);
  ShowRun();
}

// An empty strategy box has index -1, which would become a huge number as size_t, so it is raised
// to 0.
WatchPanel::Choice WatchPanel::Chosen() const {
  const int colony = colonyChoice->currentIndex();
  return {colonies.empty() ? std::nullopt : std::optional<size_t>(colony),
          static_cast<size_t>(std::max(strategyChoice->currentIndex(), 0)),
          static_cast<uint64_t>(seed->value())};
}

void WatchPanel::OpenChosen() {
  const Choice chosen = Chosen();
  Open(chosen.colony, chosen.strategy, chosen.seed);
}

// The whole choice has to match: after a recorded run with seed 7 is opened, turning the seed to 8
// gives no record, and the animation is then made without one.
std::optional<RecordedRun> WatchPanel::RecordOfChosen() const {
  if (!replayed || replayed->first != Chosen()) return std::nullopt;
  return replayed->second;
}

AnimatedRun WatchPanel::ChosenAnimated() const {
  const Choice chosen = Chosen();
  std::optional<StudyColony> colony;
  // The colony is copied, not pointed to, so that it does not depend on `colonies`, which SetStudy
  // replaces.
  if (chosen.colony) colony = colonies[*chosen.colony];
  return {study, chosen.strategy, colony, chosen.seed, RecordOfChosen()};
}

std::optional<AnimationEstimate> WatchPanel::EstimateAnimation(uint16_t every) const {
  if (study == nullptr) return std::nullopt;
  const AnimatedRun animated = ChosenAnimated();
  // Without the namespace the name would find this member function, which hides the free one.
  return antpath::EstimateAnimation(animated, every, LastCycle(animated),
                                    UserLocale().decimalSeparator);
}

// A record wins over the study's limit: a run recorded with 137 cycles gives 137 even when the
// limit is 500.
uint32_t WatchPanel::LastCycle(const AnimatedRun& animated) const {
  return animated.recorded ? animated.recorded->cycles : static_cast<uint32_t>(cycleLimit);
}

bool WatchPanel::ExportAnimation(const std::filesystem::path& file, uint16_t every) {
  if (study == nullptr) return false;
  AnimatedRun animated = ChosenAnimated();
  // Has to be worked out before the call below, which moves `animated` away.
  const uint32_t lastCycle = LastCycle(animated);
  if (!animationSaving->Start(std::move(animated), file, every, lastCycle)) return false;
  // The button for a new animation depends on Exporting, so it is brought up to date once the
  // writing has started.
  ShowButtons();
  return true;
}

bool WatchPanel::Exporting() const {
  return animationSaving->Writing();
}

void WatchPanel::CancelAnimation() {
  animationSaving->Cancel();
}

void WatchPanel::EndAnimation(bool written, const QString& message) {
  ShowButtons();
  readout->setText(message);
  emit animationEnded(written);
}

void WatchPanel::AskAndExportAnimation() {
  // The file dialog runs its own event loop, in which the ticks would go on making cycles.
  Pause();
  const QString file =
      QFileDialog::getSaveFileName(this, Czech("Animace běhu"), "beh.gif", Czech("GIF (*.gif)"));
  if (file.isEmpty()) return;
  // The spin box's range of 1 to 1000 fits into 16 bits.
  const auto every = static_cast<uint16_t>(animationEvery->value());
  const std::optional<AnimationEstimate> estimate = EstimateAnimation(every);
  if (!estimate || !AgreeToAnimationSize(this, Czech("Animace běhu"), *estimate)) return;
  ExportAnimation(file.toStdString(), every);
}

// Drops what is tied to the old run, then replaces the run, then builds changes, editing and step
// playback on the new one. ShowRun comes last because it uses both the run and its changes.
void WatchPanel::Open(std::optional<size_t> colony, size_t strategy, uint64_t runSeed,
                      std::optional<RecordedRun> recorded) {
  if (study == nullptr) return;
  Pause();
  if (colony) colonyChoice->setCurrentIndex(static_cast<int>(*colony));
  strategyChoice->setCurrentIndex(static_cast<int>(strategy));
  // Only the number displayed is limited, to the spin box's range; the run and `watched` get the
  // seed as it was passed.
  seed->setValue(static_cast<int>(std::min<uint64_t>(runSeed, 2'000'000'000)));
  frames.reset();
  // An earlier record is forgotten even when this run has none, so RecordOfChosen can only give
  // the record of the latest opening.
  replayed.reset();
  if (recorded) replayed.emplace(Choice{colony, strategy, runSeed}, *recorded);
  steps.reset();
  changes.reset();
  run = std::make_unique<WatchedRun>(*study, strategy, ColonyOf(colony), runSeed, recorded);
  watched = Choice{colony, strategy, runSeed};
  changes = std::make_unique<RunChanges>(*run);
  scene->EditScene(&run->Graph());
  ShowKnobs();
  if (stepMode->isChecked()) steps = std::make_unique<StepPlayback>(*run);
  bestPerCycle.clear();
  optimumPerCycle.clear();
  ShowRun();
}

// Can be called with no run open, as SetStudy does from the constructor. `replayed` is kept, so a
// recorded run that is closed can still be animated from its record.
void WatchPanel::Close() {
  Pause();
  frames.reset();
  steps.reset();
  // The scene was given a pointer to the run's graph, so it has to let go before the run is
  // destroyed.
  scene->EditScene(nullptr);
  changes.reset();
  run.reset();
  watched.reset();
  ShowKnobs();
  scene->ShowFrame({});
  bestPerCycle.clear();
  optimumPerCycle.clear();
  ShowRun();
}

std::optional<WatchPanel::Choice> WatchPanel::Watched() const {
  return watched;
}

// An empty string from RunChanges means the change was made; any other text is the refusal to
// show.
bool WatchPanel::MakeChange(const SceneChange& change) {
  if (!changes) return false;
  return ShowChange(changes->Make(change));
}

void WatchPanel::Undo() {
  if (changes) ShowChange(changes->Undo());
}

void WatchPanel::Redo() {
  if (changes) ShowChange(changes->Redo());
}

// The knobs are refreshed before the refusal is looked at, so that a knob turned to a refused
// value returns to the one in force. A refusal leaves frames, steps and curve untouched.
bool WatchPanel::ShowChange(const std::string& refusal) {
  ShowKnobs();
  if (!refusal.empty()) {
    readout->setText(QString::fromStdString(refusal));
    return false;
  }
  // The frames' background holds the obstacles, and the steps shown refer to
  // the graph's nodes.
  frames.reset();
  if (steps) steps = std::make_unique<StepPlayback>(*run);
  scene->EditScene(&run->Graph());
  ShowRun();
  return true;
}

// Alpha, beta and the ant count are read from the settings, rho and q0 from the variant. With no
// run the knobs are only disabled and keep their last values.
void WatchPanel::ShowKnobs() {
  knobs->setEnabled(run != nullptr);
  if (!run) return;
  const ColonySettings& settings = run->SettingsNow();
  knobs->Show(ColonySetting::kAlpha, settings.alpha);
  knobs->Show(ColonySetting::kBeta, settings.beta);
  knobs->Show(ColonySetting::kRho, run->VariantNow().persistence);
  knobs->Show(ColonySetting::kAnts, settings.antCount);
  knobs->Show(ColonySetting::kQ0, run->VariantNow().q0);
}

void WatchPanel::SaveScene(const std::filesystem::path& file) const {
  // Relies on Refuse throwing, since the next line dereferences the run.
  if (!run) Refuse("Není otevřen žádný běh");
  const tYard& graph = run->Graph();
  MapScene saved = SceneOfYard(graph);
  saved.robot = graph.robotMargin;
  const auto point = [](const tNode& node) {
    return ScenePoint{static_cast<uint16_t>(node.x), static_cast<uint16_t>(node.y)};
  };
  // The yard's last two nodes are the start and the goal, in that order: of 120 nodes, index 118
  // is the start and 119 the goal.
  saved.start = point(*graph.nodes[graph.nodes.size() - 2]);
  saved.goal = point(*graph.nodes.back());
  WriteSceneFile(file, saved);
}

void WatchPanel::SaveChanges(const std::filesystem::path& file) const {
  if (!changes) Refuse("Není otevřen žádný běh");
  WriteChangeSchedule(file, changes->Schedule());
}

void WatchPanel::SaveTrace(const std::filesystem::path& file) const {
  if (!run) Refuse("Není otevřen žádný běh");
  // The optimum column comes from the panel's own list, which StepOnce extends by one entry per
  // cycle, because the optimum can change with the scene.
  ReplaceFileAtomically(file, WatchedTraceCsv(run->Result(), optimumPerCycle));
}

void WatchPanel::AskAndSaveScene() {
  AskAndSave(Czech("Uložit scénu"), "scena.txt", Czech("Soubory scény (*.txt)"),
             &WatchPanel::SaveScene);
}

void WatchPanel::AskAndSaveChanges() {
  AskAndSave(Czech("Uložit změny"), "zmeny.txt", Czech("Rozvrhy změn (*.txt)"),
             &WatchPanel::SaveChanges);
}

void WatchPanel::AskAndSaveTrace() {
  AskAndSave(Czech("Uložit průběh"), "prubeh.csv", Czech("CSV (*.csv)"), &WatchPanel::SaveTrace);
}

// The three savers share this path and differ only in the member function passed. A refusal thrown
// as an AppError ends in the readout; other exceptions pass through.
void WatchPanel::AskAndSave(const QString& title, const QString& name, const QString& filter,
                            void (WatchPanel::*save)(const std::filesystem::path&) const) {
  Pause();
  const QString file = QFileDialog::getSaveFileName(this, title, name, filter);
  // The run is tested after the dialog, not before, because events handled while it is open may
  // have closed the run.
  if (file.isEmpty() || !run) return;
  try {
    (this->*save)(file.toStdString());
    readout->setText(Czech("Uloženo: ") + file);
  } catch (const AppError& error) {
    readout->setText(QString::fromStdString(error.what()));
  }
}

// Needs an open run. WatchFrames is kept from cycle to cycle and rebuilt only when the size or
// zoom differs, or when Open, Close or ShowChange has dropped it.
void WatchPanel::ShowFrame() {
  const QSize size = scene->FrameSize();
  const FrameZoom zoom = scene->ZoomOfFrame(size);
  if (!frames || size != frameSize || zoom != frameZoom) {
    // Frees the old frames first, so that two sets are not held in memory at once.
    frames.reset();
    frames = std::make_unique<WatchFrames>(*run, size, UserLocale().decimalSeparator, zoom);
    frameSize = size;
    frameZoom = zoom;
  }
  scene->ShowFrame(frames->Draw(), scene->Zoom());
}

void WatchPanel::ShowZoomed() {
  if (!run) return;
  // Halfway through a cycle the picture is the ants' step; otherwise, and at the cycle's end, it
  // is the frame of the whole run.
  if (steps && !steps->Over() && !steps->AtCycleEnd())
    ShowStep();
  else
    ShowFrame();
}

bool WatchPanel::StepOnce() {
  if (!run && study != nullptr) OpenChosen();
  // Step gives false once the run is over; nothing is recorded then, and the callers take false as
  // the sign to stop.
  if (!run || !run->Step()) {
    ShowButtons();
    return false;
  }
  // Both lists grow together, one entry per cycle, so entry k belongs to the cycle made as number
  // k + 1. A cycle before any path is found gets an empty entry, not a zero.
  bestPerCycle.push_back(run->Found() ? std::optional<double>(run->BestLength()) : std::nullopt);
  optimumPerCycle.push_back(run->Optimum());
  ShowRun();
  // Sent after ShowRun, so receivers find the cycle already on the screen.
  emit cycleShown();
  return true;
}

void WatchPanel::StepForward() {
  Pause();
  // Opened first, so that in the step mode the first cycle too is shown step by
  // step.
  if (!run && study != nullptr) OpenChosen();
  if (steps)
    NextAntStep();
  else
    StepOnce();
}

void WatchPanel::Play() {
  if (study == nullptr) return;
  // Opening pauses: the run is opened before the ticks start.
  if (!run) OpenChosen();
  // With a study present OpenChosen leaves a run open, hence no null test. A finished run does not
  // start the ticks.
  if (run->Over()) return;
  ticks.start();
  ShowButtons();
}

// The timer is stopped before the buttons are refreshed, since the play button's icon and text
// follow Playing.
void WatchPanel::Pause() {
  ticks.stop();
  ShowButtons();
}

// Integer division gives the interval: 10 cycles per second make 100 ms, 60 make 16 ms. Zero or
// less, and 61 or more, give interval 0, with which Qt fires as soon as pending events are
// handled; testing this first also avoids dividing by zero.
void WatchPanel::SetSpeed(int cyclesPerSecond) {
  const bool fastest = cyclesPerSecond <= 0 || cyclesPerSecond >= kFastest;
  ticks.setInterval(steps ? kStepFrameMs : fastest ? 0 : 1000 / cyclesPerSecond);
  speedLabel->setText(fastest ? Czech("co nejrychleji")
                              : QString::number(cyclesPerSecond) + Czech(" cyklů/s"));
}

void WatchPanel::SetStepMode(bool on) {
  // setChecked calls this method again through the toggled signal; the box then agrees with `on`,
  // so the calls go no deeper.
  if (stepMode->isChecked() != on) stepMode->setChecked(on);
  steps.reset();
  if (on && run) steps = std::make_unique<StepPlayback>(*run);
  // SetSpeed picks the interval by whether `steps` exists, so it has to follow the lines that drop
  // or create it.
  SetSpeed(speed->value());
  // Switching off may happen in the middle of a cycle, so the whole cycle's frame and figures are
  // put back.
  if (!on && run) ShowRun();
}

void WatchPanel::SetStepSpeed(int perSecond) {
  stepsPerSecond = perSecond;
  stepSpeedLabel->setText(QString::number(perSecond) + Czech(" kroků/s"));
}

void WatchPanel::Tick() {
  if (steps) {
    StepTick();
    return;
  }
  // The run's end is noticed by the first tick that can make no further cycle.
  if (!StepOnce()) Pause();
}

// Goes through three states: over, when the next cycle is made; steps still to show, when each
// tick draws; and standing at the cycle's end, when time passes without drawing.
void WatchPanel::StepTick() {
  if (steps->Over()) {
    if (!BeginStepCycle()) Pause();
    return;
  }
  const bool wasAtEnd = steps->AtCycleEnd();
  // Each tick moves the playback by a fraction of a step: 2 steps per second give 2 * 40 / 1000.0
  // = 0.08. Dividing by the integer 1000 would give 0 and never move.
  steps->Advance(stepsPerSecond * kStepFrameMs / 1000.0);
  // The end of the cycle is the watch frame, drawn once.
  if (!wasAtEnd) ShowStep();
}

void WatchPanel::NextAntStep() {
  // A click does not wait out the standing time at the cycle's end but goes straight to the next
  // cycle.
  if (steps->Over() || steps->AtCycleEnd()) {
    BeginStepCycle();
    return;
  }
  steps->NextStep();
  ShowStep();
}

// StepOnce computes the whole cycle first; only then does the playback have steps to begin with.
// When the run is over the playback is left as it was.
bool WatchPanel::BeginStepCycle() {
  if (!StepOnce()) return false;
  steps->BeginCycle();
  ShowStep();
  return true;
}

void WatchPanel::ShowStep() {
  // At the end of the cycle ShowRun brings back the run's frame together with its figures, which
  // the step readout had replaced.
  if (steps->AtCycleEnd()) {
    ShowRun();
    return;
  }
  const QSize size = scene->FrameSize();
  scene->ShowFrame(steps->Frame(size, scene->ZoomOfFrame(size), UserLocale().decimalSeparator),
                   scene->Zoom());
  readout->setText(QString::fromStdString(steps->Readout()));
}

// Redraws everything from the run's present state, so it can be repeated without a new cycle, as
// after a change. Without a run it clears the curve and says why nothing is shown.
void WatchPanel::ShowRun() {
  ShowButtons();
  if (!run) {
    readout->setText(study == nullptr ? Czech("Sledovat lze, až scéna projde kontrolou.")
                                      : Czech("Běh ještě nezačal: Přehrát nebo Krok."));
    curve->SetMarks({});
    curve->SetCurves({}, std::nullopt, 0);
    return;
  }
  ShowFrame();
  size_t standing = 0;
  for (size_t k = 0; k < run->AntCount(); ++k) standing += run->Ant(k).stuck ? 1 : 0;
  std::string text = "Restartů feromonu: " + std::to_string(run->Restarts()) +
                     "   mravenců ve slepé uličce: " + std::to_string(standing);
  const ColonySettings& now = run->SettingsNow();
  const std::string separator = UserLocale().decimalSeparator;
  text += "   v platnosti: alfa " + FixedText(now.alpha, 1, separator) + ", beta " +
          FixedText(now.beta, 1, separator) + ", rho " +
          FixedText(run->VariantNow().persistence, 2, separator) + ", mravenců " +
          std::to_string(now.antCount) + ", q0 " + FixedText(run->VariantNow().q0, 2, separator);
  if (run->Restarted()) text += "   — v tomto cyklu restart";
  // A replay that departed from its record is reported in place of the ordinary ending, even if
  // the run is over as well.
  if (!run->Reproduced())
    text +=
        "   — běh nelze přehrát: jeho opakování ze semínka nenašlo, co "
        "studie zaznamenala";
  else if (run->Over())
    text += "   — běh skončil po " + std::to_string(run->Cycle()) + " cyklech";
  readout->setText(QString::fromStdString(text));
  // `changes` needs no test: Open creates it together with the run before calling ShowRun, and
  // Close drops both.
  curve->SetMarks(changes->Marks(separator));
  curve->SetCurves({{Czech("nejlepší délka"), CurvePlot::Colour(0), bestPerCycle, {}, {}}},
                   run->Optimum(), cycleLimit);
}

// Works out every state anew from study, run, changes and timer, so it can be called at any time
// after BuildControls.
void WatchPanel::ShowButtons() {
  // A study without a run is enough, because Play and StepForward open the chosen run themselves.
  const bool canGoOn = study != nullptr && !(run && run->Over());
  play->setEnabled(canGoOn);
  step->setEnabled(canGoOn);
  open->setEnabled(study != nullptr);
  animation->setEnabled(study != nullptr && !Exporting());
  close->setEnabled(run != nullptr);
  saveRun->setEnabled(run != nullptr);
  saveChanges->setEnabled(changes != nullptr && !changes->Schedule().empty());
  // The style's icons, since not every font has the media glyphs.
  play->setIcon(style()->standardIcon(Playing() ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
  play->setText(Playing() ? Czech("Pozastavit") : Czech("Přehrát"));
}

}  // namespace antpath
