#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>

class QProgressBar;
class QPushButton;

namespace antpath {

class AnimationExport;
struct AnimationEstimate;
struct AnimatedRun;

/// The animated GIF of a run written in the background (AnimationExport) as a panel shows it: a
/// bar of the frames written so far beside a button that cancels it, both hidden while none is
/// written.
class AnimationSaving : public QWidget {
  Q_OBJECT

 public:
  /// Its bar and its button are named `name` + "Progress" and `name` + "Cancel".
  explicit AnimationSaving(const QString& name, QWidget* parent = nullptr);
  ~AnimationSaving() override;

  /// Starts writing the animation of `run` into `file`, a frame every `every` cycles, of a run
  /// that ends after `lastCycle` cycles at the latest (0: not known, the bar has no end); false
  /// while another is written.
  bool Start(AnimatedRun run, const std::filesystem::path& file, uint16_t every,
             uint32_t lastCycle);
  bool Writing() const { return exporting != nullptr; }
  /// Stops the animation between two frames: no file is left, and what stood under its name
  /// stays.
  void Cancel();

 signals:
  /// The animation has ended, written whole or not (cancelled, or refused), as `message` says.
  void ended(bool written, QString message);

 private:
  void End(bool written, const QString& message);

  QProgressBar* progress = nullptr;
  QPushButton* cancel = nullptr;
  /// Last: its thread, which refers to the signals, ends first.
  std::unique_ptr<AnimationExport> exporting;
};

/// Asks in a box over `parent`, titled `title`, whether to write an animation of what `estimate`
/// says it takes; true on yes.
bool AgreeToAnimationSize(QWidget* parent, const QString& title, const AnimationEstimate& estimate);

}  // namespace antpath
