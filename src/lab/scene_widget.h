#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lab/area_mapping.h"
#include "lab/view_zoom.h"
#include "search/scene_change.h"
#include "study/pictures/frame_canvases.h"

class tYard;

namespace antpath {

class EditDrag;
struct SceneCheck;

/// The scene as the lab shows it before a run: the area filling the widget, the obstacles and
/// the grown obstacles, the graph's edges and nodes, start and goal, and the shortest walk
/// dashed with its length; or the batch's refusal over the bare model. A left click sets the
/// start, a right click the goal, in whole model units. While a run is watched the widget shows
/// the run's frames instead, scaled to fit. Either picture zooms with the wheel around the
/// cursor and pans by dragging with the middle button; Home or 0 (or the wheel zoomed all the
/// way out) shows the whole again. A model of another size starts whole. A watched run's scene
/// can be edited on its frames: a drag with the left button moves the start, the goal or a box,
/// or draws a new box (EditDrag), Delete or the context menu removes the box under the cursor;
/// the widget only asks for the change (editRequested), showing what a drag would do and,
/// in red, why it would be refused.
class SceneWidget : public QWidget {
  Q_OBJECT

 public:
  explicit SceneWidget(QWidget* parent = nullptr);
  ~SceneWidget() override;

  /// `scene` must live until the next call; start and goal as typed, when they are numbers.
  void ShowScene(const SceneCheck* scene, std::optional<QPoint> start, std::optional<QPoint> goal);
  /// Shows a frame of a watched run, drawn zoomed as `drawnAt` zooms the view (ZoomOfFrame): at
  /// the view's zoom it is shown as it is drawn; an empty image goes back to the scene.
  void ShowFrame(const QImage& frame, const ViewZoom& drawnAt = {});
  /// The pixels of a frame to show in the view: its own, or, for a view narrower than a frame's
  /// readout and legend need, a frame of the view's proportions as wide as they need, shown
  /// smaller.
  QSize FrameSize() const;
  /// How a frame of `frameSize` pixels is zoomed to show sharp what the view's zoom shows of it.
  FrameZoom ZoomOfFrame(QSize frameSize) const;
  /// The scene the frames show can be edited: that of `graph` (its boxes, and its start and goal
  /// as the last two nodes), which must live until the next call; none: not at all.
  void EditScene(const tYard* graph);
  /// Why a change would be refused; empty when it would not. Without one nothing is refused.
  void SetEditCheck(std::function<std::string(const SceneChange&)> check);
  /// Where the area lies in the widget now, zoomed and panned, on a frame as the frame draws
  /// it; none without a model.
  std::optional<AreaMapping> Mapping() const;
  const ViewZoom& Zoom() const { return zoom; }
  /// Zooms and pans as `shown`, as far as the view allows; zoomChanged when it changes.
  void SetZoom(const ViewZoom& shown);

  QSize sizeHint() const override { return {760, 640}; }

 signals:
  void startPicked(QPoint modelPoint);
  void goalPicked(QPoint modelPoint);
  /// A drag, Delete or the context menu asks for this change of the scene being edited.
  void editRequested(antpath::SceneChange change);
  /// The view has zoomed or panned: a frame drawn zoomed is to be drawn again.
  void zoomChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PaintBackdrop();
  void ShowWhole();
  void PaintEnds(QPainter& painter, const AreaMapping& mapping) const;
  void PaintOptimum(QPainter& painter, const AreaMapping& mapping) const;
  void PaintCaption(QPainter& painter) const;
  void PaintCaptionText(QPainter& painter, const QString& caption, QColor color) const;
  /// What the drag under way would do, and its refusal.
  void PaintEditPreview(QPainter& painter) const;
  /// The box of the scene edited under the pixel; none when none is.
  std::optional<uint32_t> EditedBoxAt(QPointF pixel) const;
  void RequestRemoval(QPointF pixel);

  const SceneCheck* scene = nullptr;
  std::optional<QPoint> start, goal;
  QImage frame;
  ViewZoom frameZoom;  ///< the zoom the frame was drawn at
  ViewZoom zoom;
  std::optional<QPointF> dragFrom;  ///< the last pixel of a pan under way
  const tYard* edited = nullptr;    ///< the scene the frames show, when it can be edited
  std::function<std::string(const SceneChange&)> editCheck;
  std::unique_ptr<EditDrag> editDrag;  ///< a drag under way that edits the scene
  QPointF hover;                       ///< the last pixel the mouse was seen at
  QPixmap backdrop;  ///< the area, obstacles and graph at the widget's size; null when stale
  /// The zoom the backdrop was drawn at: a pan under way shows it moved, and draws it anew
  /// only once the button is let go.
  ViewZoom backdropZoom;
};

}  // namespace antpath
