/*
 * Writes a run's animated GIF on a worker thread and estimates its frames and bytes beforehand.
 * Start launches Work, which reports by signals. The inputs are const, so the atomic `cancelled`
 * is the only member that one thread changes while the other reads it. Start may run once per
 * object, since assigning over a joinable std::thread terminates the program.
 */
#include "lab/animation_export.h"

#include <utility>

#include "lab/czech.h"
#include "platform/app_error.h"
#include "study/outputs/picture_output.h"
#include "study/pictures/run_animation.h"
#include "study/run/study_run.h"
#include "study/run/watched_run.h"

namespace antpath {

namespace {

std::unique_ptr<WatchedRun> Watched(const AnimatedRun& run) {
  return std::make_unique<WatchedRun>(*run.study, run.strategy, run.colony ? &*run.colony : nullptr,
                                      run.seed, run.recorded);
}

}  // namespace

AnimationEstimate EstimateAnimation(const AnimatedRun& run, uint16_t every, uint32_t cycles,
                                    std::string_view decimalSeparator) {
  return {AnimationFrames(cycles, every), AnimationFrameBytes(*Watched(run), decimalSeparator)};
}

AnimationExport::AnimationExport(AnimatedRun run, std::filesystem::path file, uint16_t every,
                                 std::string decimalSeparator)
    : run(std::move(run)),
      file(std::move(file)),
      every(every),
      decimalSeparator(std::move(decimalSeparator)) {}

AnimationExport::~AnimationExport() {
  Cancel();
  // Work uses this object's members, so it must finish before they go. The thread is not joinable
  // if Start was never called.
  if (thread.joinable()) thread.join();
}

void AnimationExport::Start() {
  thread = std::thread(&AnimationExport::Work, this);
}

void AnimationExport::Work() {
  const std::unique_ptr<WatchedRun> animated = Watched(run);
  // The return value tells RunAnimation whether to go on; the frame just finished is signalled
  // even after a cancel.
  const AnimationProgress progress = [this](uint32_t frames) {
    emit framesDone(static_cast<int>(frames));
    return !cancelled;
  };
  try {
    PictureOutput gif(file);
    bool whole = false;
    gif.PrepareWritten([&](const ByteSink& sink) {
      whole = RunAnimation(*animated, every, decimalSeparator, sink, progress);
    });
    // The prepared file goes with the output unless committed.
    if (!whole) {
      emit ended(false, Czech("Animace zrušena, soubor nevznikl."));
      return;
    }
    // Commit stays inside the try, so an AppError from it is also reported as a refusal, and
    // success is signalled only afterwards.
    gif.Commit();
  } catch (const AppError& error) {
    emit ended(false, QString::fromStdString(std::string(error.what()) + "."));
    return;
  }
  emit ended(true, Czech("Animace uložena: ") + QString::fromStdString(file.string()));
}

}  // namespace antpath
