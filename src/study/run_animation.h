#pragma once

#include <QSize>
#include <cstdint>
#include <string_view>

#include "study/byte_sink.h"
#include "study/watched_run.h"

class tYard;

namespace antpath {

/// The size of a run's animation on `graph`: kAnimationWidth wide, the area in its proportions
/// above the readout and the legend, at most as high as it is wide.
QSize AnimationSize(const tYard& graph);

constexpr int kAnimationWidth = 900;  // pixels

/// The animated GIF of `run` from where it stands to its end: a frame (WatchFrames) after every
/// `every` cycles and after the last, shown 0.1 s each, the last one 3 s. Colours are taken to
/// the nearest of FrameColours(), which holds every colour the frames draw but for the
/// edges of the letters and the pheromone between the scale's steps. The GIF's bytes go to `sink`
/// frame by frame as they are encoded.
void RunAnimation(WatchedRun& run, uint16_t every, std::string_view decimalSeparator,
                  const ByteSink& sink);

}  // namespace antpath
