#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "study/run/recorded_run.h"
#include "study/run/run_result.h"
#include "study/run/study_options.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace antpath {

struct AnimatedRun;
class AnimationSaving;
class BackgroundStudy;
class CurvePlot;
struct SceneCheck;
class StudySoFar;

/// A study of every colony, strategy and seed in the background (the study's BackgroundStudy):
/// started and cancelled here, with a progress bar of the runs done and to go and the time
/// left; while it runs the convergence plot grows (the median of each colony and strategy with
/// its interquartile band) and the summary table fills in with antpath-batch's columns. A row
/// of the table opens its colony's median run for watching; the study's files are exported as
/// antpath-batch writes them.
class StudyPanel : public QWidget {
  Q_OBJECT

 public:
  explicit StudyPanel(QWidget* parent = nullptr);
  ~StudyPanel() override;

  /// The study that Start runs next: the checked scene and the options; a scene without a graph
  /// runs none. A running study goes on with what it was started with.
  void SetStudy(std::shared_ptr<const SceneCheck> scene, StudyOptions options);
  void Start();
  /// Stops the study and waits for its workers; its finished runs stay.
  void Cancel();
  bool Running() const;
  /// The options of the study started last, as it runs them.
  const StudyOptions& Started() const { return ran; }
  /// The finished runs of the last study; none before the first.
  const StudySoFar* SoFar() const { return soFar.get(); }
  /// Takes what the workers have finished and shows it; the panel's timer calls it.
  void Refresh();

  enum class Output { kCsv, kTrace, kPlot, kMap, kAnimation };
  /// Writes an output of the finished runs of a study that is over; false, with the message
  /// shown, when there is none or it cannot be written. The animation, of the first colony's
  /// median run of the first strategy as antpath-batch draws it, is written in the background
  /// (true once it has started), its frames so far in a bar beside a button that cancels it.
  bool Export(Output output, const std::filesystem::path& file);
  /// Asks for the file in a dialog and writes the output there; for the animation, asks first
  /// whether to write what it will take.
  void AskAndExport(Output output);
  /// The animation is being written.
  bool ExportingAnimation() const;

 signals:
  /// The median run of a colony (none: the system's own) and strategy, by its seed, and what the
  /// study recorded of it.
  void watchRequested(std::optional<size_t> colony, size_t strategy, uint64_t seed,
                      RecordedRun recorded);
  /// A study has ended, finished or cancelled.
  void studyOver();
  /// The animation has ended, written whole or not (cancelled, or refused with the message
  /// shown).
  void animationEnded(bool written);

 private:
  void BuildControls();
  /// The runs done and, while the study runs, the time left.
  void ShowProgress(bool over);
  void ShowFigures();
  void ShowButtons();
  /// Some runs have finished and no study runs: the exports are open.
  bool CanExport() const;
  void WatchMedianOfRow(int row);
  /// The run the study's animation shows.
  AnimatedRun AnimatedMedian() const;
  bool ExportAnimation(const std::filesystem::path& file);
  void EndAnimation(bool written, const QString& text);
  /// Called on a worker thread by the study for every finished run.
  void Received(size_t index, const RunResult& result);

  /// What Start runs next.
  std::shared_ptr<const SceneCheck> scene;
  StudyOptions options;
  /// The study started last.
  std::shared_ptr<const SceneCheck> ranScene;
  StudyOptions ran;
  QElapsedTimer ranFor;
  std::unique_ptr<StudySoFar> soFar;
  std::mutex inboxAccess;                           ///< guards inbox
  std::vector<std::pair<size_t, RunResult>> inbox;  ///< finished, not taken yet
  std::unique_ptr<BackgroundStudy> background;      ///< after the inbox it fills
  QTimer poll;

  QPushButton *start = nullptr, *cancel = nullptr;
  QProgressBar* progress = nullptr;
  QLabel* progressText = nullptr;
  CurvePlot* plot = nullptr;
  QTableWidget* table = nullptr;
  QLabel* message = nullptr;
  std::vector<QPushButton*> exports;
  AnimationSaving* animation = nullptr;
};

}  // namespace antpath
