/*
 * Runs the ticked colonies next to each other on one study, with the same strategy and seed, each
 * in its own ColonyView. SetStudy fills the choices and drops the old views, Open builds new ones,
 * and the timer or the step button moves them all through StepAll. ShowButtons brings the buttons
 * into line after these changes, and a zoom in one view is passed on to the others.
 */
#include "lab/side_by_side.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "lab/colony_view.h"
#include "lab/czech.h"
#include "lab/scene_widget.h"
#include "study/run/study_run.h"
#include "study/run/watched_run.h"

namespace antpath {

namespace {

/// The slider's last notch: as fast as the frames can be drawn.
constexpr int kFastest = 61;

}  // namespace

SideBySide::SideBySide(QWidget* parent) : QWidget(parent) {
  setObjectName("sideBySide");
  BuildControls();
  connect(&ticks, &QTimer::timeout, this, [this] {
    // StepAll returns false once no view could step, which stops the timer when the last run is
    // over.
    if (!StepAll()) Pause();
  });
  // Must follow BuildControls, since it fills the lists and sets the buttons created there.
  SetStudy(nullptr, {}, {}, 0);
}

SideBySide::~SideBySide() = default;

void SideBySide::BuildControls() {
  // What to compare.
  colonyList = new QListWidget;
  colonyList->setObjectName("compareColonies");
  colonyList->setMaximumHeight(80);
  colonyList->setMinimumWidth(190);
  colonyList->setToolTip(Czech("Zaškrtněte aspoň dvě kolonie, které poběží vedle sebe"));
  strategyChoice = new QComboBox;
  strategyChoice->setObjectName("compareStrategy");
  strategyChoice->setToolTip(Czech("Strategie ukládání feromonu, stejná pro všechny kolonie"));
  seed = new QSpinBox;
  seed->setObjectName("compareSeed");
  // QSpinBox holds an int, so the upper bound stays below 2 147 483 647.
  seed->setRange(0, 2'000'000'000);
  seed->setValue(1);
  seed->setToolTip(Czech("Semínko náhody, stejné pro všechny kolonie"));
  open = new QPushButton(Czech("Nové běhy"));
  open->setObjectName("compareOpen");
  open->setToolTip(Czech("Otevře běhy zaškrtnutých kolonií se stejným semínkem od cyklu 0"));

  // How they go on, together.
  play = new QPushButton;
  play->setObjectName("comparePlay");
  play->setToolTip(Czech("Spustí nebo pozastaví všechny kolonie zároveň"));
  step = new QPushButton(Czech("Krok +1"));
  step->setObjectName("compareStep");
  step->setToolTip(Czech("Každá kolonie o jeden cyklus vpřed"));
  speed = new QSlider(Qt::Horizontal);
  speed->setObjectName("compareSpeed");
  speed->setRange(1, kFastest);
  speed->setValue(10);
  speed->setMinimumWidth(120);
  speed->setToolTip(Czech("Cyklů za sekundu pro každou kolonii; vpravo co nejrychleji"));
  speedLabel = new QLabel;
  message = new QLabel;
  message->setObjectName("compareMessage");
  message->setWordWrap(true);
  row = new QSplitter(Qt::Horizontal);
  row->setObjectName("compareViews");

  // The views keep their widths side by side and scroll rather than widen the window.
  auto* rowArea = new QScrollArea;
  rowArea->setWidgetResizable(true);
  rowArea->setWidget(row);

  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(Czech("Kolonie:")));
  choices->addWidget(colonyList, 1);
  auto* seedRow = new QHBoxLayout;
  seedRow->addWidget(new QLabel(Czech("Strategie:")));
  seedRow->addWidget(strategyChoice);
  seedRow->addWidget(new QLabel(Czech("Semínko:")));
  seedRow->addWidget(seed);
  seedRow->addWidget(open);
  seedRow->addStretch();
  auto* playing = new QHBoxLayout;
  playing->addWidget(play);
  playing->addWidget(step);
  playing->addWidget(new QLabel(Czech("Rychlost:")));
  playing->addWidget(speed);
  playing->addWidget(speedLabel);
  playing->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->addLayout(choices);
  layout->addLayout(seedRow);
  layout->addLayout(playing);
  layout->addWidget(message);
  layout->addWidget(rowArea, 1);

  connect(open, &QPushButton::clicked, this, &SideBySide::Open);
  connect(play, &QPushButton::clicked, this, [this] { Playing() ? Pause() : Play(); });
  connect(step, &QPushButton::clicked, this, [this] {
    // The timer stops first, so the step stays a single cycle and no tick adds more.
    Pause();
    StepAll();
  });
  connect(speed, &QSlider::valueChanged, this, &SideBySide::SetSpeed);
  // The slider got its value before the signal was connected, so the timer's interval and the
  // label are set here by hand.
  SetSpeed(speed->value());
}

void SideBySide::SetStudy(std::shared_ptr<const PreparedStudy> compared,
                          std::vector<StudyColony> colonies, std::vector<std::string> strategies,
                          int limit) {
  Pause();
  // The views were built from the old study, so they are deleted while this object still holds it.
  CloseViews();
  study = std::move(compared);
  cycleLimit = limit;
  // Entry 0 has no colony and stands for the program's own. Row i of the list is offered[i], which
  // Open relies on, so both must be filled in the same order.
  offered.assign(1, std::nullopt);
  for (StudyColony& colony : colonies) offered.emplace_back(std::move(colony));
  colonyList->clear();
  for (size_t i = 0; i < offered.size(); ++i) {
    auto* item = new QListWidgetItem(offered[i] ? QString::fromStdString(offered[i]->name)
                                                : Czech("vlastní kolonie programu"));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The study's first two colonies, or the system's own beside the only one.
    const bool checked = offered.size() > 2 ? i == 1 || i == 2 : true;
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    colonyList->addItem(item);
  }
  strategyChoice->clear();
  for (const std::string& strategy : strategies)
    strategyChoice->addItem(QString::fromStdString(strategy));
  message->setText(study == nullptr ? Czech("Porovnávat lze, až scéna projde kontrolou.")
                                    : Czech("Zaškrtněte kolonie a zvolte Nové běhy."));
  ShowButtons();
}

bool SideBySide::Open() {
  if (study == nullptr) return false;
  Pause();
  std::vector<size_t> chosen;
  for (int i = 0; i < colonyList->count(); ++i)
    if (colonyList->item(i)->checkState() == Qt::Checked) chosen.push_back(static_cast<size_t>(i));
  // Checked before CloseViews, so a refused choice pauses the views already open but keeps them.
  if (chosen.size() < 2) {
    message->setText(Czech("Vedle sebe poběží aspoň dvě kolonie: zaškrtněte další."));
    return false;
  }
  CloseViews();
  // currentIndex is -1 for an empty box; it becomes 0 rather than a huge size_t.
  const auto strategy = static_cast<size_t>(std::max(strategyChoice->currentIndex(), 0));
  for (const size_t i : chosen) {
    const StudyColony* colony = offered[i] ? &*offered[i] : nullptr;
    auto* view =
        new ColonyView(*study, colony, strategy, static_cast<uint64_t>(seed->value()), cycleLimit);
    // The connection is made from the view's own scene, so Qt drops it when that scene is
    // destroyed.
    connect(view->Scene(), &SceneWidget::zoomChanged, this, [this, view] { ShareZoom(view); });
    views.push_back(view);
    // The splitter becomes the view's parent and owner; `views` only points to it, so a view must
    // leave that list before it is deleted.
    row->addWidget(view);
  }
  message->setText(Czech("Stejná scéna, strategie a semínko; Přehrát nebo Krok +1."));
  ShowButtons();
  return true;
}

// The views closed first are gone from the list while the splitter resizes the others.
void SideBySide::CloseViews() {
  // Resizing can make a remaining view report a zoom change, and ShareZoom would then reach views
  // already deleted if they were still listed.
  const std::vector<ColonyView*> closed = std::move(views);
  views.clear();
  for (ColonyView* view : closed) delete view;
}

void SideBySide::ShareZoom(const ColonyView* from) {
  // SetZoom below may emit zoomChanged, which comes straight back here; the flag stops the views
  // from answering each other. A sender no longer in `views` is being closed and is ignored.
  if (sharingZoom || std::find(views.begin(), views.end(), from) == views.end()) return;
  sharingZoom = true;
  const SceneWidget& source = *from->Scene();
  for (ColonyView* view : views)
    if (view != from)
      view->Scene()->SetZoom(source.Zoom().Resized(source.size(), view->Scene()->size()));
  sharingZoom = false;
}

bool SideBySide::StepAll() {
  bool stepped = false;
  // Step stands on the left of || so that it runs for each view. The other way round, the first
  // view that stepped would keep all those after it standing still.
  for (ColonyView* view : views) stepped = view->Step() || stepped;
  ShowButtons();
  return stepped;
}

void SideBySide::Play() {
  // Without views, playing opens them first; if that fails, the message Open may have set stays
  // and the timer is not started.
  if (views.empty() && !Open()) return;
  ticks.start();
  ShowButtons();
}

void SideBySide::Pause() {
  ticks.stop();
  ShowButtons();
}

void SideBySide::SetSpeed(int cyclesPerSecond) {
  const bool fastest = cyclesPerSecond <= 0 || cyclesPerSecond >= kFastest;
  // Whole milliseconds: 10 cycles a second give 100 ms, 60 give 16 ms. An interval of 0 fires
  // whenever the event loop has nothing else to do, and the test for zero or less also keeps the
  // division valid.
  ticks.setInterval(fastest ? 0 : 1000 / cyclesPerSecond);
  speedLabel->setText(fastest ? Czech("co nejrychleji")
                              : QString::number(cyclesPerSecond) + Czech(" cyklů/s"));
}

void SideBySide::ShowButtons() {
  // With no views this is false, so stepping is disabled, while playing stays possible with a
  // study because Play opens the views itself.
  const bool anyGoesOn = std::any_of(views.begin(), views.end(),
                                     [](const ColonyView* view) { return !view->Run().Over(); });
  open->setEnabled(study != nullptr);
  play->setEnabled(study != nullptr && (views.empty() || anyGoesOn));
  step->setEnabled(anyGoesOn);
  play->setIcon(style()->standardIcon(Playing() ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
  play->setText(Playing() ? Czech("Pozastavit") : Czech("Přehrát"));
}

}  // namespace antpath
