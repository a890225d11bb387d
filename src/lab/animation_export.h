#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "study/run/colony_option.h"
#include "study/run/recorded_run.h"

namespace antpath {

class PreparedStudy;

/// The run an animation shows: as WatchedRun takes it, with the study shared, so that the window
/// can set up another study while the animation is written.
struct AnimatedRun {
  std::shared_ptr<const PreparedStudy> study;
  size_t strategy = 0;
  std::optional<StudyColony> colony;  ///< none: the system's own
  uint64_t seed = 0;
  std::optional<RecordedRun> recorded;
};

/// The animated GIF of a run (RunAnimation) written on a thread of its own, so that the window
/// stays responsive: the frames encoded so far are signalled as they come, and a cancel stops it
/// between two frames, leaving no file and whatever stood under the file's name as it was.
class AnimationExport : public QObject {
  Q_OBJECT

 public:
  /// The animation of `run` into `file`, a frame every `every` cycles, numbers with
  /// `decimalSeparator`.
  AnimationExport(AnimatedRun run, std::filesystem::path file, uint16_t every,
                  std::string decimalSeparator);
  /// Cancels the animation and waits for its thread.
  ~AnimationExport() override;

  /// Starts writing on the animation's thread, once the signals are connected.
  void Start();
  /// Stops the animation after the frame being encoded; returns at once.
  void Cancel() { cancelled = true; }

 signals:
  /// Emitted on the animation's thread after every frame, with the frames so far.
  void framesDone(int frames);
  /// Emitted on the animation's thread once it has ended: written whole, cancelled, or refused
  /// with the reason in `message`.
  void ended(bool written, QString message);

 private:
  void Work();

  const AnimatedRun run;
  const std::filesystem::path file;
  const uint16_t every;
  const std::string decimalSeparator;
  std::atomic<bool> cancelled = false;
  std::thread thread;
};

/// What an animation will take: its frames, none when the run's end cannot be told before (a
/// goal or time limit without a cycle limit), and the bytes of one.
struct AnimationEstimate {
  uint32_t frames = 0;  ///< at most; 0: not known
  size_t frameBytes = 0;
  size_t Bytes() const { return frames * frameBytes; }
};

/// The estimate for the animation of `run`, a frame every `every` cycles, of a run that ends after
/// `cycles` cycles at the latest (0: not known), by its frame after cycle 1 encoded alone: its
/// frames differ from the first in the walks and the pheromone's colours, not in their size.
AnimationEstimate EstimateAnimation(const AnimatedRun& run, uint16_t every, uint32_t cycles,
                                    std::string_view decimalSeparator);

}  // namespace antpath
