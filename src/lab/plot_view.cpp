/*
 * Works out which stretch of a plot is visible from the curves and the user's zoom. Whole fits a
 * frame to the visible curves, Shown narrows it, and the zooms start from what Shown gives, so
 * that they add up. A stretch without a value means the whole axis, which goes on growing with the
 * curves.
 */
#include "lab/plot_view.h"

#include <algorithm>
#include <cmath>

namespace antpath {

namespace {

/// The least and greatest of the values taken.
struct Extent {
  double low = INFINITY, high = -INFINITY;
  void Take(std::optional<double> value) {
    if (!value) return;
    low = std::min(low, *value);
    high = std::max(high, *value);
  }
  bool Empty() const { return low > high; }
};

/// The narrowest stretch a zoom shows: a few cycles, a thousandth of the whole y axis.
constexpr double kLeastCycles = 2;
constexpr double kLeastYShare = 1e-3;

}  // namespace

void PlotView::SetScale(YScale chosen) {
  // A stretch kept in the units of one scale means nothing in the other.
  if (chosen != scale) y.reset();
  scale = chosen;
}

void PlotView::ToggleHidden(const QString& label) {
  if (!hidden.remove(label)) hidden.insert(label);
}

std::optional<PlotFrame> PlotView::Whole(QRectF box, const std::vector<Curve>& curves,
                                         std::optional<double> optimum, int expectedCycles) const {
  PlotFrame frame;
  frame.box = box;
  frame.scale = optimum ? scale : YScale::Length;
  frame.optimum = optimum.value_or(1);
  double lastCycle = expectedCycles;
  Extent extent;
  const auto take = [&](const std::vector<std::optional<double>>& values) {
    for (const auto& value : values)
      if (value) extent.Take(frame.YOf(*value));
  };
  for (const Curve& curve : curves) {
    if (Hidden(curve.label)) continue;
    lastCycle = std::max(lastCycle, static_cast<double>(curve.values.size()));
    take(curve.values);
    take(curve.high);
    take(curve.low);
  }
  if (extent.Empty() || lastCycle < 1) return std::nullopt;
  // Taken after the test for emptiness, so that the optimum alone makes no frame.
  if (optimum && frame.scale == YScale::Length) extent.Take(*optimum);
  // Flat curves still need some height: values all at 40 give an axis of lengths from 39.5 to
  // 40.5.
  const double least = frame.scale == YScale::Length ? 0.5 : 0.05;
  const double pad = std::max((extent.high - extent.low) * 0.06, least);
  frame.cycles = {1, std::max(lastCycle, 2.0)};
  frame.y = {extent.low - pad, extent.high + pad};
  return frame;
}

PlotFrame PlotView::Shown(PlotFrame whole) const {
  whole.cycles = cycles.value_or(whole.cycles);
  // Without an optimum the frame falls back to lengths, where a stretch zoomed in logarithms must
  // not be used.
  if (whole.scale == scale) whole.y = y.value_or(whole.y);
  return whole;
}

void PlotView::ZoomCycles(const PlotFrame& whole, QPointF at, double factor) {
  const PlotFrame shown = Shown(whole);
  const auto zoomed = ZoomedAround(shown.cycles, shown.CycleAt(at.x()), factor, whole.cycles);
  // None goes back to the whole axis; too narrow a stretch is ignored and the zoom stays as it
  // was.
  if (!zoomed || zoomed->Span() >= kLeastCycles) cycles = zoomed;
}

void PlotView::ZoomY(const PlotFrame& whole, QPointF at, double factor) {
  const PlotFrame shown = Shown(whole);
  const auto zoomed = ZoomedAround(shown.y, shown.YAt(at.y()), factor, whole.y);
  if (!zoomed || zoomed->Span() >= whole.y.Span() * kLeastYShare) y = zoomed;
}

void PlotView::ShowAll() {
  cycles.reset();
  y.reset();
}

}  // namespace antpath
