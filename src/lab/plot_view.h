#pragma once

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "lab/curve.h"
#include "lab/plot_frame.h"

namespace antpath {

/// What the user chose to see of a plot: the y axis' scale, a zoomed stretch of either axis and
/// the curves hidden (by label, so that a curve stays hidden while it grows).
class PlotView {
 public:
  /// The scale asked for; the length whenever there is no optimum to measure a gap from.
  YScale Scale() const { return scale; }
  /// Another scale shows the whole y axis again.
  void SetScale(YScale chosen);

  bool Hidden(const QString& label) const { return hidden.contains(label); }
  void ToggleHidden(const QString& label);

  /// The frame in `box` that holds all of the visible curves and bands, and the optimum on a
  /// scale of lengths; none when no visible curve has a value yet.
  std::optional<PlotFrame> Whole(QRectF box, const std::vector<Curve>& curves,
                                 std::optional<double> optimum, int expectedCycles) const;
  /// `whole` narrowed to the zoomed stretches.
  PlotFrame Shown(PlotFrame whole) const;

  /// Zooms by `factor` (below 1 in, above 1 out) round pixel `at` of the frame `whole` gives.
  void ZoomCycles(const PlotFrame& whole, QPointF at, double factor);
  void ZoomY(const PlotFrame& whole, QPointF at, double factor);
  /// Back to the whole of both axes.
  void ShowAll();
  bool Zoomed() const { return cycles || y; }

 private:
  YScale scale = YScale::Length;
  std::optional<AxisRange> cycles, y;  ///< none: the whole axis
  QSet<QString> hidden;
};

}  // namespace antpath
