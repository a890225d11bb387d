#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

#include "lab/curve.h"
#include "lab/plot_frame.h"
#include "lab/plot_view.h"

class QComboBox;
class QToolButton;

namespace antpath {

/// The points a curve's line is drawn through, as indices of `values`, in order: every value but
/// those inside a run of equal values, which lie on the straight line between the run's first and
/// last. A best length holds for long stretches: at cycle 20 000 of a run this leaves a few
/// hundred points of the 20 000, and the same picture.
std::vector<size_t> LinePoints(const std::vector<std::optional<double>>& values);

/// Best length per cycle as curves that grow while runs go on: the cycle along x, up to the
/// longest curve or the cycles expected, whichever is more; the length along y, from the
/// optimum (dashed) or the least value up to the greatest, or the gap to the optimum on a
/// logarithmic axis; a legend of the curves and the optimum. The mouse wheel zooms the cycles
/// round the cursor, with Ctrl the y axis; a double click or "Celý graf" shows it all again; a
/// click on a curve's legend entry hides or shows that curve.
class CurvePlot : public QWidget {
  Q_OBJECT

 public:
  explicit CurvePlot(QWidget* parent = nullptr);

  /// `expectedCycles`: the x axis reaches at least this far, so that a growing curve does not
  /// rescale the axis every cycle; 0 for none.
  void SetCurves(std::vector<Curve> curves, std::optional<double> optimum, int expectedCycles);
  /// Lines across the plot at the cycles of changes to the run, labelled; none by default.
  void SetMarks(std::vector<CurveMark> marks);
  void SetTitle(const QString& title);
  /// The plot as a picture of that size, as the widget paints it, without its controls.
  QImage Picture(QSize size) const;

  /// The mapping of the plot as the widget shows it, in widget pixels; none while no visible
  /// curve has a value.
  std::optional<PlotFrame> ShownFrame() const;
  /// Where curve `index`'s legend entry is in the widget: a click there hides or shows it.
  QRectF LegendEntry(size_t index) const;

  QSize sizeHint() const override { return {600, 220}; }

  /// The colour of curve `index` of a plot: distinct for the first ten.
  static QColor Colour(size_t index);
  /// The colour of the lines of the marks.
  static QColor MarkColour() { return {230, 81, 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QWidget* BuildControls();
  void Paint(QPainter& painter, QRect box) const;
  /// The widget's room for the plot, below its controls.
  QRect PlotArea() const;
  void ShowView();

  QString title;
  std::vector<Curve> curves;
  std::vector<CurveMark> marks;
  std::optional<double> optimum;
  int expectedCycles = 0;
  PlotView view;
  QComboBox* scaleChoice = nullptr;
  QToolButton* showAll = nullptr;
  QWidget* controls = nullptr;
};

}  // namespace antpath
