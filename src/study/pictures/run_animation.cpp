/*
 * Plays a watched run forward and encodes its frames as a GIF, either whole into a sink or as a
 * single frame whose bytes are only counted. The frame drawer refers to the run, so each drawing
 * shows the state after the latest step.
 */
#include "study/pictures/run_animation.h"

#include <algorithm>
#include <cassert>

#include "search/yard.h"
#include "study/pictures/gif_animation.h"
#include "study/pictures/watch_frame.h"

namespace antpath {

namespace {

constexpr uint16_t kFrameCs = 10, kLastFrameCs = 300;  // hundredths of a second
constexpr int kMinAreaHeight = 200;                    // pixels

}  // namespace

// A graph of 100 x 50 units gets an area of 880 x 440 pixels. Sides below 1 count as 1, which
// avoids a division by zero, and the clamp holds the whole picture to 900 pixels in height.
QSize AnimationSize(const tYard& graph) {
  const int areaWidth = kAnimationWidth - 20;
  const double proportion = std::max<double>(graph.sizeY, 1) / std::max<double>(graph.sizeX, 1);
  const int areaHeight = std::clamp(static_cast<int>(areaWidth * proportion), kMinAreaHeight,
                                    kAnimationWidth - kFrameBand - 20);
  return {kAnimationWidth, areaHeight + kFrameBand + 20};
}

bool RunAnimation(WatchedRun& run, uint16_t every, std::string_view decimalSeparator,
                  const ByteSink& sink, const AnimationProgress& progress) {
  assert(every > 0);
  const QSize size = AnimationSize(run.Graph());
  WatchFrames frames(run, size, decimalSeparator);
  GifAnimation animation(size, GifPalette(FrameColours()), sink);
  uint32_t added = 0;
  const auto add = [&](uint16_t delayCs) {
    animation.Add(frames.Draw(), delayCs);
    return !progress || progress(++added);
  };
  while (run.Step()) {
    // Leaves the last cycle to the long frame below, so it is not drawn twice: 20 cycles with
    // `every` 10 give frames after 10 and 20, and 25 cycles give a third after 25.
    if (run.Over()) break;
    if (run.Cycle() % every == 0 && !add(kFrameCs)) return false;
  }
  if (run.Cycle() > 0 && !add(kLastFrameCs)) return false;
  animation.Finish();
  return true;
}

uint32_t AnimationFrames(uint32_t cycles, uint16_t every) {
  assert(every > 0);
  return cycles == 0 ? 0 : (cycles - 1) / every + 1;
}

size_t AnimationFrameBytes(WatchedRun& run, std::string_view decimalSeparator) {
  const QSize size = AnimationSize(run.Graph());
  WatchFrames frames(run, size, decimalSeparator);
  size_t bytes = 0;
  GifAnimation animation(size, GifPalette(FrameColours()),
                         [&bytes](std::string_view piece) { bytes += piece.size(); });
  run.Step();
  animation.Add(frames.Draw(), kFrameCs);
  animation.Finish();
  return bytes;
}

}  // namespace antpath
