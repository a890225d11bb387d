/*
 * Runs a study on background workers and shows its results as they come in. Workers call Received,
 * which puts each result in the inbox under a mutex; on the window's thread the poll timer calls
 * Refresh, which moves the inbox into soFar and redraws the progress, plot and table from it.
 * SetStudy only sets what comes next: Start copies it to ran and ranScene, and the results are
 * read against these copies. Once the study is over, Refresh stops the timer, shows the outcome
 * and emits studyOver, and the exports open.
 */
#include "lab/study_panel.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <chrono>

#include <sys/resource.h>
#include <unistd.h>

#include "lab/animation_export.h"
#include "lab/animation_saving.h"
#include "lab/curve_plot.h"
#include "lab/czech.h"
#include "lab/elided_label.h"
#include "lab/scene_check.h"
#include "lab/study_so_far.h"
#include "platform/app_error.h"
#include "platform/locale.h"
#include "study/background_study.h"
#include "study/outputs/study_report.h"
#include "study/run/progress.h"
#include "study/statistics/statistics.h"
#include "study/study.h"

namespace antpath {

namespace {

// Results that come in within one interval share a single redraw, however many runs finish in it.
constexpr int kPollMs = 100;

/// The seed of run 1 when the study names none: from the clock, so that every run can still be
/// replayed from its seed.
uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

/// A nice value the study's workers take: 10 steps below the window's 0 gets them about a tenth
/// of a core's time while the window needs it.
constexpr int kWorkerNice = 10;

/// Gives the calling worker a lower priority than the window's, so that on a study at every
/// core the window's events are handled at once rather than after a worker's time slice.
void YieldToTheWindow() {
  // One flag per thread, so each worker makes the system call once and not for every run.
  thread_local bool yielded = false;
  if (yielded) return;
  // On Linux a nice value belongs to a thread, so passing the thread's own id lowers this worker
  // alone and leaves the window's thread as it was.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
  yielded = true;
}

// What the panel needs to offer one output: the button's text, the file name and filter the dialog
// starts with, and the StudyFiles member that takes the chosen path.
struct OutputFile {
  const char* button;
  const char* name;
  const char* filter;
  std::optional<std::filesystem::path> StudyFiles::*file;
};

/// In the order of StudyPanel::Output.
const OutputFile kOutputs[] = {
    {"CSV…", "studie.csv", "CSV (*.csv)", &StudyFiles::csv},
    {"Průběh (trace)…", "prubeh.csv", "CSV (*.csv)", &StudyFiles::trace},
    {"Graf PNG…", "graf.png", "PNG (*.png)", &StudyFiles::plot},
    {"Mapa feromonu PNG…", "mapa.png", "PNG (*.png)", &StudyFiles::pheromoneMap},
    {"Animace GIF…", "median.gif", "GIF (*.gif)", &StudyFiles::animation},
};

}  // namespace

// BuildControls comes before ShowButtons, which uses the buttons made there. The timer is only set
// up here; Start sets it going.
StudyPanel::StudyPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("study");
  BuildControls();
  poll.setInterval(kPollMs);
  connect(&poll, &QTimer::timeout, this, &StudyPanel::Refresh);
  ShowButtons();
}

StudyPanel::~StudyPanel() = default;

void StudyPanel::BuildControls() {
  // Start, cancel and progress.
  start = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), Czech("Spustit studii"));
  start->setObjectName("studyStart");
  start->setToolTip(Czech("Běhy všech kolonií, strategií a semínek na všech jádrech (F5)"));
  cancel = new QPushButton(Czech("Zrušit"));
  cancel->setObjectName("studyCancel");
  cancel->setToolTip(Czech("Zastaví studii; dokončené běhy zůstanou"));
  progress = new QProgressBar;
  progress->setObjectName("studyProgress");
  progress->setFormat(Czech("%v / %m běhů"));
  progress->setMinimumWidth(220);
  progressText = new ElidedLabel;
  progressText->setObjectName("studyProgressText");
  auto* top = new QHBoxLayout;
  top->addWidget(start);
  top->addWidget(cancel);
  top->addWidget(progress, 1);
  top->addWidget(progressText, 1);

  // The convergence plot above the summary table.
  plot = new CurvePlot;
  plot->setObjectName("studyPlot");
  plot->SetTitle(Czech("Medián nejlepší délky po cyklech, pás: mezikvartilové rozpětí"));
  table = new QTableWidget;
  table->setObjectName("studyTable");
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->hide();
  table->setToolTip(Czech("Dvojklik na řádek otevře mediánový běh kolonie ke sledování"));
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(plot);
  split->addWidget(table);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);

  // Exports, three to a row so that a projector's screen has room for them.
  auto* bottom = new QGridLayout;
  bottom->addWidget(new QLabel(Czech("Export studie:")), 0, 0);
  // The index serves as Output value, object name and grid place at once: 4 is the animation,
  // named export4, in row 1 and column 2, column 0 being the label's.
  for (size_t i = 0; i < std::size(kOutputs); ++i) {
    auto* button = new QPushButton(Czech(kOutputs[i].button));
    button->setObjectName(QString("export%1").arg(i));
    exports.push_back(button);
    bottom->addWidget(button, static_cast<int>(i / 3), static_cast<int>(1 + i % 3));
    connect(button, &QPushButton::clicked, this,
            [this, i] { AskAndExport(static_cast<Output>(i)); });
  }
  // Column 4 holds no button and takes the spare width, so that the buttons stay together on the
  // left.
  bottom->setColumnStretch(4, 1);
  animation = new AnimationSaving("studyAnimation");
  message = new QLabel;
  message->setObjectName("studyMessage");
  // A file's path breaks nowhere: the message is cut rather than widening the window.
  message->setWordWrap(true);
  // Ignored lets the layout make the label narrower than its text asks for, and height for width
  // gives the wrapped lines their room.
  QSizePolicy wrapped(QSizePolicy::Ignored, QSizePolicy::Preferred);
  wrapped.setHeightForWidth(true);
  message->setSizePolicy(wrapped);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(split, 1);
  layout->addWidget(message);
  layout->addLayout(bottom);
  layout->addWidget(animation);

  connect(start, &QPushButton::clicked, this, &StudyPanel::Start);
  connect(cancel, &QPushButton::clicked, this, &StudyPanel::Cancel);
  connect(table, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { WatchMedianOfRow(row); });
  connect(animation, &AnimationSaving::ended, this, &StudyPanel::EndAnimation);
}

// Leaves ran and ranScene alone, so the next study can be set while one is running.
void StudyPanel::SetStudy(std::shared_ptr<const SceneCheck> checked, StudyOptions newOptions) {
  scene = std::move(checked);
  options = std::move(newOptions);
  ShowButtons();
}

void StudyPanel::Start() {
  if (!scene || !scene->graph || Running()) return;
  // The old study goes before the inbox is emptied: a result left over from it would be counted in
  // the new one under an index that means another run.
  background.reset();
  inbox.clear();
  ranScene = scene;
  ran = options;
  message->clear();
  // The clock's seed goes into ran and not into options, so the next Start without a seed takes a
  // new one, and the number shown is the one this study runs with.
  if (!ran.seed) {
    ran.seed = ClockSeed();
    message->setText(Czech("Bez pevného semínka: běh 1 má semínko z hodin, ") +
                     QString::number(*ran.seed));
  }
  try {
    std::optional<CheckedStudy> checked = CheckStudy(ran);
    if (!checked) return;
    // The first argument is the number of runs in a group of one colony and strategy, the second
    // the total that the progress bar counts up to.
    soFar = std::make_unique<StudySoFar>(ran.runs, RunCount(ran, ran.strategies.size()));
    background = std::make_unique<BackgroundStudy>(
        ran, std::move(*checked),
        [this](size_t index, const RunResult& result, const StudyProgress&) {
          Received(index, result);
        });
  } catch (const AppError& error) {
    message->setText(QString::fromStdString(std::string(error.what()) + "."));
    return;
  }
  ranFor.start();
  progress->setRange(0, static_cast<int>(soFar->Total()));
  poll.start();
  // Refresh draws the figures only when it has taken results, so this call is what replaces the
  // last study's curves and rows before the first run finishes.
  ShowFigures();
  Refresh();
}

// Touches no widget, as Qt allows that only on the window's thread. A worker's priority drops with
// its first result and stays low for its later runs.
void StudyPanel::Received(size_t index, const RunResult& result) {
  YieldToTheWindow();
  const std::lock_guard<std::mutex> lock(inboxAccess);
  inbox.emplace_back(index, result);
}

// Blocks the window until the workers have ended. The Refresh that follows takes the results they
// left and shows the study as over without waiting for the timer.
void StudyPanel::Cancel() {
  if (!background) return;
  background->Cancel();
  background->Wait();
  Refresh();
}

// A study that is over stays in background, as Export writes its files from there.
bool StudyPanel::Running() const {
  return background && !background->Over();
}

bool StudyPanel::CanExport() const {
  return soFar && soFar->FinishedCount() > 0 && !Running();
}

void StudyPanel::Refresh() {
  if (!background) return;
  // Read before the inbox is emptied: once the study is over, the swap below gets the last
  // results. The other way round, a run finishing between the two could stay in the inbox with the
  // timer already stopped.
  const bool over = background->Over();
  std::vector<std::pair<size_t, RunResult>> taken;
  {
    // The lock covers the swap alone, so workers never wait for the sorting and drawing below.
    const std::lock_guard<std::mutex> lock(inboxAccess);
    taken.swap(inbox);
  }
  for (auto& [index, result] : taken) soFar->Finished(index, std::move(result));
  ShowProgress(over);
  // The results have been moved out, but their entries remain, so taken still tells whether any
  // came in.
  if (!taken.empty()) ShowFigures();
  if (over) {
    // Without this, each later tick would emit studyOver again.
    poll.stop();
    // A failure is shown ahead of the count of runs, as a study that failed may also have finished
    // fewer than its total.
    const std::string failure = background->Wait();
    if (!failure.empty())
      message->setText(QString::fromStdString(failure));
    else if (soFar->FinishedCount() < soFar->Total())
      message->setText(Czech("Studie zrušena: dokončené běhy zůstaly."));
    else
      message->setText(Czech("Studie dokončena."));
    emit studyOver();
  }
  ShowButtons();
}

void StudyPanel::ShowProgress(bool over) {
  const size_t done = soFar->FinishedCount(), total = soFar->Total();
  progress->setValue(static_cast<int>(done));
  std::string text;
  if (over) {
    // A cancelled study runs none of the runs it had to go.
    text = "Běhy: " + std::to_string(done) + "/" + std::to_string(total) +
           (done < total ? ", zrušeno" : ", hotovo");
  } else {
    // With 12 of 40 runs done after 30000 ms, ProgressLine gets 12, 40 and 30.0, and the text adds
    // that 28 are left.
    text = ProgressLine(done, total, ranFor.elapsed() / 1000.0) + " (" +
           std::to_string(total - done) + " běhů zbývá)";
  }
  progressText->setText(QString::fromStdString(text));
}

void StudyPanel::ShowFigures() {
  plot->SetCurves(soFar->Convergence(), ranScene->optimum, ran.cycles ? std::stoi(*ran.cycles) : 0);
  const std::vector<std::vector<std::string>> cells = StudyReportCells(
      soFar->Results(), ran.colonies, ranScene->optimum, UserLocale().decimalSeparator);
  // The first row of cells holds the headings, so cells[r] goes to table row r - 1, and that row
  // has to be there even when no run has finished.
  table->setColumnCount(static_cast<int>(cells.front().size()));
  table->setRowCount(static_cast<int>(cells.size()) - 1);
  for (size_t c = 0; c < cells.front().size(); ++c)
    table->setHorizontalHeaderItem(static_cast<int>(c),
                                   new QTableWidgetItem(QString::fromStdString(cells[0][c])));
  for (size_t r = 1; r < cells.size(); ++r)
    for (size_t c = 0; c < cells[r].size(); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[r][c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table owns its items and deletes the one it replaces, so redrawing everything leaks
      // nothing.
      table->setItem(static_cast<int>(r) - 1, static_cast<int>(c), item);
    }
  table->resizeColumnsToContents();
}

void StudyPanel::ShowButtons() {
  start->setEnabled(scene && scene->graph && !Running());
  cancel->setEnabled(Running());
  for (QPushButton* button : exports) button->setEnabled(CanExport());
  // Overrides the loop above for one button: only one animation is written at a time, while the
  // other outputs stay open meanwhile.
  exports[static_cast<size_t>(Output::kAnimation)]->setEnabled(CanExport() &&
                                                               !animation->Writing());
}

// The row is a place in Groups(), which leaves out groups without a finished run, so colony and
// strategy come from group.index and not from the row.
void StudyPanel::WatchMedianOfRow(int row) {
  if (!soFar) return;
  const std::vector<StudySoFar::Group> groups = soFar->Groups();
  if (row < 0 || static_cast<size_t>(row) >= groups.size()) return;
  const StudySoFar::Group& group = groups[static_cast<size_t>(row)];
  const size_t strategies = ran.strategies.size();
  const RunResult& median = MedianRun(group.runs);
  // Strategies vary fastest: with 3 of them, group 7 is colony 2 and strategy 1. Without colonies
  // of the study's own, the index is the strategy itself.
  emit watchRequested(
      ran.colonies.empty() ? std::nullopt : std::optional<size_t>(group.index / strategies),
      group.index % strategies, median.seed.value_or(0), RecordOf(median));
}

bool StudyPanel::Export(Output output, const std::filesystem::path& file) {
  if (!CanExport()) return false;
  if (output == Output::kAnimation) return ExportAnimation(file);
  StudyFiles files;
  // Sets only the path that belongs to this output, leaving the others unset.
  files.*kOutputs[static_cast<size_t>(output)].file = file;
  try {
    background->Export(files);
  } catch (const AppError& error) {
    message->setText(QString::fromStdString(std::string(error.what()) + "."));
    return false;
  }
  message->setText(Czech("Uloženo: ") + QString::fromStdString(file.string()));
  return true;
}

void StudyPanel::AskAndExport(Output output) {
  if (!CanExport()) return;
  const OutputFile& kind = kOutputs[static_cast<size_t>(output)];
  const QString file = QFileDialog::getSaveFileName(this, Czech("Export studie"), Czech(kind.name),
                                                    Czech(kind.filter));
  // The dialog gives an empty name when the user cancels it.
  if (file.isEmpty()) return;
  if (output == Output::kAnimation) {
    const AnimatedRun median = AnimatedMedian();
    // Uses the same run, interval and last cycle as ExportAnimation, so the user agrees to the
    // size of what will be written.
    const AnimationEstimate estimate = EstimateAnimation(
        median, ran.animationEvery, median.recorded->cycles, UserLocale().decimalSeparator);
    if (!AgreeToAnimationSize(this, Czech("Export studie"), estimate)) return;
  }
  Export(output, file.toStdString());
}

bool StudyPanel::ExportingAnimation() const {
  return animation->Writing();
}

// The first group's median run, of the first colony and strategy as antpath-batch animates it
// whichever group is first.
AnimatedRun StudyPanel::AnimatedMedian() const {
  // Groups() is empty until a run has finished, so callers check CanExport first.
  const RunResult& median = MedianRun(soFar->Groups().front().runs);
  std::optional<StudyColony> colony;
  if (!ran.colonies.empty()) colony = ran.colonies.front();
  return {background->Prepared(), 0, colony, median.seed.value_or(0), RecordOf(median)};
}

bool StudyPanel::ExportAnimation(const std::filesystem::path& file) {
  if (!background->Prepared() || animation->Writing()) return false;
  AnimatedRun median = AnimatedMedian();
  // Read before the move below, after which median.recorded can no longer be relied on.
  const uint32_t lastCycle = median.recorded->cycles;
  animation->Start(std::move(median), file, ran.animationEvery, lastCycle);
  ShowButtons();
  return true;
}

void StudyPanel::EndAnimation(bool written, const QString& text) {
  message->setText(text);
  ShowButtons();
  emit animationEnded(written);
}

}  // namespace antpath
