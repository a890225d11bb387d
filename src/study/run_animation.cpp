/*
 * Draws a run into a GIF: the run is stepped to its end, frames are drawn from its current state,
 * and each is handed to the encoder, which writes to the sink. The caller's run is advanced in
 * place, so it can't be animated a second time from the same start.
 */
#include "study/run_animation.h"

#include <algorithm>
#include <cassert>

#include "search/yard.h"
#include "study/gif_animation.h"
#include "study/watch_frame.h"

namespace antpath {

namespace {

constexpr uint16_t kFrameCs = 10, kLastFrameCs = 300;  // hundredths of a second
constexpr int kMinAreaHeight = 200;                    // pixels

}  // namespace

QSize AnimationSize(const tYard& graph) {
  const int areaWidth = kAnimationWidth - 20;
  // A side counts as at least 1, so an empty graph causes no division by zero. A 100 x 50 graph
  // gives 0.5, hence an area 440 high before the clamp.
  const double proportion = std::max<double>(graph.sizeY, 1) / std::max<double>(graph.sizeX, 1);
  const int areaHeight = std::clamp(static_cast<int>(areaWidth * proportion), kMinAreaHeight,
                                    kAnimationWidth - kFrameBand - 20);
  return {kAnimationWidth, areaHeight + kFrameBand + 20};
}

void RunAnimation(WatchedRun& run, uint16_t every, std::string_view decimalSeparator,
                  const ByteSink& sink) {
  assert(every > 0);
  const QSize size = AnimationSize(run.Graph());
  WatchFrames frames(run, size, decimalSeparator);
  GifAnimation animation(size, GifPalette(FrameColours()), sink);
  while (run.Step()) {
    // Leaving before the periodic frame keeps a final cycle that is a multiple of `every` from
    // being drawn twice: it appears once, with the long delay.
    if (run.Over()) break;
    if (run.Cycle() % every == 0) animation.Add(frames.Draw(), kFrameCs);
  }
  if (run.Cycle() > 0) animation.Add(frames.Draw(), kLastFrameCs);
  animation.Finish();
}

}  // namespace antpath
