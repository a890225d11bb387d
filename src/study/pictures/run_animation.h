#pragma once

#include <QSize>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "study/pictures/byte_sink.h"
#include "study/run/watched_run.h"

class tYard;

namespace antpath {

/// The size of a run's animation on `graph`: kAnimationWidth wide, the area in its proportions
/// above the readout and the legend, at most as high as it is wide.
QSize AnimationSize(const tYard& graph);

constexpr int kAnimationWidth = 900;  // pixels

/// Told the frames encoded so far after every frame; false stops the animation there.
using AnimationProgress = std::function<bool(uint32_t frames)>;

/// The animated GIF of `run` from where it stands to its end: a frame (WatchFrames) after every
/// `every` cycles and after the last, shown 0.1 s each, the last one 3 s. Colours are taken to
/// the nearest of FrameColours(), which holds every colour the frames draw but for the
/// edges of the letters and the pheromone between the scale's steps. The GIF's bytes go to `sink`
/// frame by frame as they are encoded. False when `progress` stopped it: then the bytes handed
/// to the sink are no whole GIF.
bool RunAnimation(WatchedRun& run, uint16_t every, std::string_view decimalSeparator,
                  const ByteSink& sink, const AnimationProgress& progress = {});

/// The frames of the animation of a run from cycle 0 that ends after `cycles` cycles.
uint32_t AnimationFrames(uint32_t cycles, uint16_t every);

/// The bytes a frame of the animation of `run` takes, estimated by the frame after its next
/// cycle encoded alone (with the GIF's header and palette, a kilobyte). Steps the run once.
size_t AnimationFrameBytes(WatchedRun& run, std::string_view decimalSeparator);

}  // namespace antpath
