#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "search/scene_change.h"
#include "study/pictures/frame_canvases.h"
#include "study/run/colony_option.h"
#include "study/run/recorded_run.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;

namespace antpath {

struct AnimationEstimate;
struct AnimatedRun;
class AnimationSaving;
class CurvePlot;
class LiveKnobs;
class PreparedStudy;
class RunChanges;
class SceneWidget;
class StepPlayback;
class WatchFrames;
class WatchedRun;

/// The watching of one run of the study, cycle by cycle: which colony, strategy
/// and seed; play, pause, one cycle forward, back to the start, and the speed
/// in cycles per second up to as fast as the frames can be drawn. Every cycle
/// the frame goes to the scene, the best length to the curve below it, and the
/// run's figures to the readout. The run can be changed between two cycles
/// while it is watched: its scene on the frames (SceneWidget), undone and
/// redone, and its colony settings by the knobs; the curve marks every change,
/// and the changes are recorded so that antpath-batch can replay the run.
class WatchPanel : public QWidget {
  Q_OBJECT

 public:
  /// Shows the frames on `scene` and the curve on `curve`, both owned by the
  /// window.
  WatchPanel(SceneWidget* scene, CurvePlot* curve, QWidget* parent = nullptr);
  ~WatchPanel() override;

  /// The study whose runs are watched, shared with an animation being written;
  /// none: nothing can be watched. Its colonies and strategies fill the
  /// choices; a run being watched ends.
  void SetStudy(std::shared_ptr<const PreparedStudy> study, std::vector<StudyColony> colonies,
                std::vector<std::string> strategies, int cycleLimit);
  /// Opens the run of that colony (none: the system's own), strategy and seed
  /// at cycle 0; with `recorded`, the replay of the study's run recorded so,
  /// which ends where that run ended.
  void Open(std::optional<size_t> colony, size_t strategy, uint64_t seed,
            std::optional<RecordedRun> recorded = std::nullopt);
  /// Ends the watched run: the scene shows the set-up again and takes clicks.
  void Close();
  /// Makes the next cycle and shows it; false when the run is over or none is
  /// open.
  bool StepOnce();
  /// What Krok +1 does: pauses, then makes the next cycle, or in the step mode
  /// goes one ant step on.
  void StepForward();
  void Play();
  void Pause();
  bool Playing() const { return ticks.isActive(); }
  /// The run watched; none before the first is opened.
  const WatchedRun* Run() const { return run.get(); }

  /// The chosen colony (none: the system's own), strategy and seed.
  struct Choice {
    std::optional<size_t> colony;
    size_t strategy;
    uint64_t seed;
    bool operator==(const Choice&) const = default;
  };
  /// The run open now; none while none is.
  std::optional<Choice> Watched() const;
  /// Makes `change` to the run open before its next cycle and shows the run
  /// changed; false, with the refusal in the readout and nothing changed, when
  /// it is refused or no run is open.
  bool MakeChange(const SceneChange& change);
  /// Takes back the last change of the open run's scene, or makes again the
  /// last taken back.
  void Undo();
  void Redo();
  /// The changes made to the run open so far; none while none is open.
  const RunChanges* Changes() const { return changes.get(); }
  /// Writes the open run's scene as it stands now as a scene file, its changes
  /// as a change schedule, or its trace with the optimum of every cycle
  /// (WatchedTraceCsv); refused with an AppError.
  void SaveScene(const std::filesystem::path& file) const;
  void SaveChanges(const std::filesystem::path& file) const;
  void SaveTrace(const std::filesystem::path& file) const;
  /// Pauses, asks for a file and saves into it, the refusal shown in the
  /// readout.
  void AskAndSaveScene();
  void AskAndSaveChanges();
  void AskAndSaveTrace();
  /// Cycles per second while playing; 0: as fast as the frames can be drawn.
  void SetSpeed(int cyclesPerSecond);
  /// Shows the ants' steps one by one, on their way along the edges, from the
  /// next cycle on: Přehrát plays them at the step speed, Krok +1 goes one ant
  /// step on; or, without, shows whole cycles again.
  void SetStepMode(bool on);
  /// Ant steps per second in the step mode.
  void SetStepSpeed(int stepsPerSecond);
  /// Starts writing the animated GIF of the chosen run from cycle 0 to its end
  /// in the background, a frame every `every` cycles, as antpath-batch's
  /// --animation draws it, a recorded run opened last replayed as Open replays
  /// it; its frames so far fill a progress bar beside a button that cancels it.
  /// False when there is nothing to animate or an animation is being written.
  bool ExportAnimation(const std::filesystem::path& file, uint16_t every);
  /// An animation is being written.
  bool Exporting() const;
  /// Stops the animation being written between two frames: no file is left, and
  /// what stood under its name stays.
  void CancelAnimation();
  /// What the animation of the chosen run, a frame every `every` cycles, will
  /// take; none when there is nothing to animate.
  std::optional<AnimationEstimate> EstimateAnimation(uint16_t every) const;

 signals:
  /// A cycle has been shown.
  void cycleShown();
  /// The animation has ended, written whole or not (cancelled, or refused with
  /// the message shown).
  void animationEnded(bool written);

 private:
  /// The colony chosen by its place, none for the system's own.
  const StudyColony* ColonyOf(std::optional<size_t> colony) const {
    return colony ? &colonies[*colony] : nullptr;
  }
  void BuildControls();
  void OpenChosen();
  Choice Chosen() const;
  /// Shows the run as a change has left it, or the refusal, and the settings in
  /// force.
  bool ShowChange(const std::string& refusal);
  void ShowKnobs();
  /// Asks for a file and saves into it by `save`, its refusal shown in the
  /// readout.
  void AskAndSave(const QString& title, const QString& name, const QString& filter,
                  void (WatchPanel::*save)(const std::filesystem::path&) const);
  /// What the study recorded of the chosen run, when it is the recorded run
  /// opened last.
  std::optional<RecordedRun> RecordOfChosen() const;
  AnimatedRun ChosenAnimated() const;
  /// The cycle the run animated ends after at the latest; 0 when its stop
  /// criteria cannot tell.
  uint32_t LastCycle(const AnimatedRun& animated) const;
  void AskAndExportAnimation();
  void EndAnimation(bool written, const QString& message);
  void ShowRun();
  /// The frame of the run now, drawn at the scene's size and zoom.
  void ShowFrame();
  /// The frame shown, the run's or the step's, drawn again at the scene's zoom.
  void ShowZoomed();
  void ShowButtons();
  void Tick();
  /// In the step mode: the showing one tick on, or the next cycle once it is
  /// over.
  void StepTick();
  /// In the step mode: one ant step on, or the next cycle once the last is
  /// shown.
  void NextAntStep();
  /// The next cycle, its steps shown from the first on; false when the run is
  /// over.
  bool BeginStepCycle();
  void ShowStep();

  SceneWidget* scene;
  CurvePlot* curve;
  std::shared_ptr<const PreparedStudy> study;
  std::vector<StudyColony> colonies;
  int cycleLimit = 0;
  std::unique_ptr<WatchedRun> run;
  std::optional<Choice> watched;        ///< the run's colony, strategy and seed
  std::unique_ptr<RunChanges> changes;  ///< of the run; refers to it
  /// The recorded run opened last, and which it is.
  std::optional<std::pair<Choice, RecordedRun>> replayed;
  std::unique_ptr<WatchFrames> frames;  ///< of the run, at frameSize
  QSize frameSize;
  FrameZoom frameZoom;
  std::vector<std::optional<double>> bestPerCycle;
  std::vector<std::optional<double>> optimumPerCycle;  ///< of the scene in force in that cycle
  QTimer ticks;
  std::unique_ptr<StepPlayback> steps;  ///< in the step mode; refers to the run
  int stepsPerSecond = 2;

  QComboBox *colonyChoice = nullptr, *strategyChoice = nullptr;
  QSpinBox* seed = nullptr;
  QPushButton *open = nullptr, *play = nullptr, *step = nullptr, *close = nullptr,
              *animation = nullptr;
  QSpinBox* animationEvery = nullptr;
  AnimationSaving* animationSaving = nullptr;
  QSlider* speed = nullptr;
  QLabel *speedLabel = nullptr, *readout = nullptr;
  QCheckBox* stepMode = nullptr;
  QSlider* stepSpeed = nullptr;
  QLabel* stepSpeedLabel = nullptr;
  LiveKnobs* knobs = nullptr;
  QToolButton* saveRun = nullptr;
  QAction *saveScene = nullptr, *saveChanges = nullptr, *saveTrace = nullptr;
};

}  // namespace antpath
