/*
 * Turns a continuous position into drawn frames: the whole part picks the step, the fraction how
 * far it has come. BeginCycle rewinds, Advance and NextStep move on, and Over tells when the run
 * may make its next cycle.
 */
#include "lab/step_view.h"

#include <cmath>

#include "study/pictures/step_frame.h"
#include "study/run/watched_run.h"

namespace antpath {

StepPlayback::StepPlayback(WatchedRun& run) : run(run) {
  run.KeepSteps();
}

StepPlayback::~StepPlayback() = default;

void StepPlayback::BeginCycle() {
  begun = true;
  position = 0;
}

void StepPlayback::Advance(double steps) {
  position += steps;
}

void StepPlayback::NextStep() {
  // From 2 and from 2.3 alike this goes to 3.
  position = std::floor(position) + 1;
}

size_t StepPlayback::StepCount() const {
  return run.Steps()->Steps().size();
}

bool StepPlayback::Over() const {
  // With 5 steps, positions from 5 up to 6 show the cycle's end.
  return !begun || position >= static_cast<double>(StepCount() + 1);
}

bool StepPlayback::AtCycleEnd() const {
  return begun && position >= static_cast<double>(StepCount());
}

const QImage& StepPlayback::Frame(QSize size, FrameZoom zoom, std::string_view decimalSeparator) {
  if (!frames || size != frameSize || zoom != frameZoom) {
    frames = std::make_unique<StepFrames>(run, size, decimalSeparator, zoom);
    frameSize = size;
    frameZoom = zoom;
  }
  const double whole = std::floor(position);
  return frames->Draw(static_cast<size_t>(whole), position - whole);
}

std::string StepPlayback::Readout() const {
  return StepReadout(run, static_cast<size_t>(position));
}

}  // namespace antpath
