#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

namespace antpath {

/// One curve of a plot: a value per cycle, cycle 1 first, none where it has none yet; and
/// optionally a band round it, the same length, such as the interquartile range of many runs.
struct Curve {
  QString label;
  QColor color;
  std::vector<std::optional<double>> values;
  std::vector<std::optional<double>> low, high;  ///< empty: no band
};

/// The points a curve's line is drawn through, as indices of `values`, in order: every value but
/// those inside a run of equal values, which lie on the straight line between the run's first and
/// last. A best length holds for long stretches: at cycle 20 000 of a run this leaves a few
/// hundred points of the 20 000, and the same picture.
std::vector<size_t> LinePoints(const std::vector<std::optional<double>>& values);

/// Best length per cycle as curves that grow while runs go on: the cycle along x, up to the
/// longest curve or the cycles expected, whichever is more; the length along y, from the
/// optimum (dashed) or the least value up to the greatest; a legend of the curves and the
/// optimum.
class CurvePlot : public QWidget {
  Q_OBJECT

 public:
  explicit CurvePlot(QWidget* parent = nullptr);

  /// `expectedCycles`: the x axis reaches at least this far, so that a growing curve does not
  /// rescale the axis every cycle; 0 for none.
  void SetCurves(std::vector<Curve> curves, std::optional<double> optimum, int expectedCycles);
  void SetTitle(const QString& title);
  /// The plot as a picture of that size, as the widget paints it.
  QImage Picture(QSize size) const;

  QSize sizeHint() const override { return {600, 220}; }

  /// The colour of curve `index` of a plot: distinct for the first ten.
  static QColor Colour(size_t index);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Paint(QPainter& painter, QRect box) const;

  QString title;
  std::vector<Curve> curves;
  std::optional<double> optimum;
  int expectedCycles = 0;
};

}  // namespace antpath
