#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "lab/area_mapping.h"
#include "lab/view_zoom.h"

namespace antpath {

struct SceneCheck;

/// The scene as the lab shows it before a run: the area filling the widget, the obstacles and
/// the grown obstacles, the graph's edges and nodes, start and goal, and the shortest walk
/// dashed with its length; or the batch's refusal over the bare model. A left click sets the
/// start, a right click the goal, in whole model units. While a run is watched the widget shows
/// the run's frames instead, scaled to fit. Either picture zooms with the wheel around the
/// cursor and pans by dragging with the middle button; Home or 0 (or the wheel zoomed all the
/// way out) shows the whole again. A model of another size starts whole.
class SceneWidget : public QWidget {
  Q_OBJECT

 public:
  explicit SceneWidget(QWidget* parent = nullptr);

  /// `scene` must live until the next call; start and goal as typed, when they are numbers.
  void ShowScene(const SceneCheck* scene, std::optional<QPoint> start, std::optional<QPoint> goal);
  /// Shows a frame of a watched run; an empty image goes back to the scene.
  void ShowFrame(const QImage& frame);
  /// Where the area lies in the widget now, zoomed and panned; none without a model.
  std::optional<AreaMapping> Mapping() const;
  const ViewZoom& Zoom() const { return zoom; }

  QSize sizeHint() const override { return {760, 640}; }

 signals:
  void startPicked(QPoint modelPoint);
  void goalPicked(QPoint modelPoint);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PaintBackdrop();
  void ShowWhole();
  void PaintEnds(QPainter& painter, const AreaMapping& mapping) const;
  void PaintOptimum(QPainter& painter, const AreaMapping& mapping) const;
  void PaintCaption(QPainter& painter) const;

  const SceneCheck* scene = nullptr;
  std::optional<QPoint> start, goal;
  QImage frame;
  ViewZoom zoom;
  std::optional<QPointF> dragFrom;  ///< the last pixel of a pan under way
  QPixmap backdrop;  ///< the area, obstacles and graph at the widget's size; null when stale
  /// The zoom the backdrop was drawn at: a pan under way shows it moved, and draws it anew
  /// only once the button is let go.
  ViewZoom backdropZoom;
};

}  // namespace antpath
