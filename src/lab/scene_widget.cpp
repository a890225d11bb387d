/*
 * Draws a study's scene and turns mouse and keyboard into picks, zooms and edits. Without a frame
 * it paints the scene itself, and clicks pick start and goal; with a frame of a watched run it
 * shows that image, and drags edit the run's scene. Mapping gives the one conversion between model
 * and pixels for either state, zoom included; clicks, previews and the scene's own painting go
 * through it. The widget changes neither scene nor run: it emits signals and is told the outcome
 * through ShowScene, ShowFrame and EditScene.
 */
#include "lab/scene_widget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "lab/edit_drag.h"
#include "lab/scene_check.h"
#include "platform/locale.h"
#include "search/yard.h"
#include "study/pictures/watch_frame.h"
#include "study/run/figures.h"

namespace antpath {

namespace {

constexpr double kMargin = 34;  // pixels round the area, for the axis numbers
/// Pixels from the area's edge to its axis numbers: past a start or goal marker on the edge.
constexpr double kNumberGap = 11;
/// Pixels the left margin has besides kMargin, for numbers kNumberGap away.
constexpr double kLeftNumbers = 12;
const QColor kEditColor(121, 85, 72, 130), kEditRefusedColor(176, 0, 32, 110);
const QColor kAreaColor(250, 250, 246), kGrownColor(255, 224, 178), kBlockColor(121, 85, 72),
    kEdgeColor(96, 125, 139, 60), kNodeColor(38, 50, 56), kStartColor(46, 125, 50),
    kGoalColor(198, 40, 40), kRefusalColor(176, 0, 32);

/// A round step for about `count` axis numbers over `span` units: 1, 2 or 5 times a power of 10;
/// an axis of no length is numbered as one of a unit.
double AxisStep(double span, int count) {
  // A side of 100 units with 7 numbers gives 14.3: 10 is too small and 20 is enough, so the
  // numbers stand 20 apart.
  const double raw = std::max(span, 1.0) / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * power >= raw) return factor * power;
  return 10 * power;
}

void PaintAxes(QPainter& painter, const AreaMapping& mapping, const tYard& model) {
  painter.setPen(QColor(90, 90, 90));
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  const QRectF area = mapping.AreaRect();
  const double stepX = AxisStep(model.sizeX, std::max(2, static_cast<int>(area.width() / 70)));
  for (double x = 0; x <= model.sizeX + 1e-9; x += stepX) {
    const QPointF at = mapping.ToPixel(x, 0);
    painter.drawLine(at, at + QPointF(0, 4));
    painter.drawText(QRectF(at.x() - 30, at.y() + kNumberGap, 60, 14), Qt::AlignHCenter,
                     QString::number(x));
  }
  const double stepY = AxisStep(model.sizeY, std::max(2, static_cast<int>(area.height() / 50)));
  for (double y = 0; y <= model.sizeY + 1e-9; y += stepY) {
    const QPointF at = mapping.ToPixel(0, y);
    painter.drawLine(at, at - QPointF(4, 0));
    painter.drawText(QRectF(at.x() - kNumberGap - 40, at.y() - 7, 40, 14),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(y));
  }
}

// Model y grows upwards and pixel rows downwards, so the upper left corner is x1 with y2.
QRectF BoxRect(const AreaMapping& mapping, double x1, double y1, double x2, double y2) {
  return QRectF(mapping.ToPixel(x1, y2), mapping.ToPixel(x2, y1)).normalized();
}

void PaintGraph(QPainter& painter, const AreaMapping& mapping, const tYard& graph) {
  painter.setPen(QPen(kEdgeColor, 1));
  // Takes each edge from its lower-numbered node, so one listed at both ends is drawn once; drawn
  // twice, its translucent line would come out darker.
  for (size_t i = 0; i < graph.neighbours.size(); ++i)
    for (const uint32_t j : graph.neighbours[i])
      if (j > i)
        painter.drawLine(mapping.ToPixel(graph.nodes[i]->x, graph.nodes[i]->y),
                         mapping.ToPixel(graph.nodes[j]->x, graph.nodes[j]->y));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kNodeColor);
  for (const auto& node : graph.nodes)
    painter.drawEllipse(mapping.ToPixel(node->x, node->y), 2.2, 2.2);
}

void PaintMarker(QPainter& painter, QPointF at, QColor color, const QString& letter) {
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(color);
  painter.drawEllipse(at, 9, 9);
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRectF(at.x() - 9, at.y() - 9, 18, 18), Qt::AlignCenter, letter);
}

}  // namespace

SceneWidget::SceneWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("scene");
  setMinimumSize(320, 240);
  setMouseTracking(false);
  setCursor(Qt::CrossCursor);
  // For Home and 0; not in the tab chain.
  setFocusPolicy(Qt::ClickFocus);
}

SceneWidget::~SceneWidget() = default;

// Keeps the pointer only: the check must live until another is shown.
void SceneWidget::ShowScene(const SceneCheck* shown, std::optional<QPoint> newStart,
                            std::optional<QPoint> newGoal) {
  const auto areaOf = [](const SceneCheck* check) {
    return check != nullptr && check->model ? QSizeF(check->model->sizeX, check->model->sizeY)
                                            : QSizeF();
  };
  // Reads the check shown until now, so that one may be let go only after this call. The zoom
  // survives a new check of an area of the same size.
  if (areaOf(shown) != areaOf(scene)) zoom.Reset();
  scene = shown;
  start = newStart;
  goal = newGoal;
  backdrop = QPixmap();
  update();
}

void SceneWidget::ShowFrame(const QImage& shown, const ViewZoom& drawnAt) {
  frame = shown;
  frameZoom = drawnAt;
  if (frame.isNull()) editDrag.reset();
  setCursor(frame.isNull() ? Qt::CrossCursor : Qt::ArrowCursor);
  update();
}

void SceneWidget::EditScene(const tYard* graph) {
  edited = graph;
  // A drag begun on the graph before must not end as a change to this one.
  editDrag.reset();
  // For Delete, which removes the box under the cursor.
  setMouseTracking(graph != nullptr);
  update();
}

// Without a check the preview shows every edit as accepted. The check colours the preview and
// gives its caption only; a refused edit is still requested on release.
void SceneWidget::SetEditCheck(std::function<std::string(const SceneChange&)> check) {
  editCheck = std::move(check);
}

// The view shows the frame's pixel p, fitted, at p * s + t, zoomed at (p * s + t) * f + o: the
// frame zoomed by f with the offset ((f - 1) * t + o) / s shows the same, fitted.
QSize SceneWidget::FrameSize() const {
  // Counted in device pixels, so that the frame is sharp on a scaled screen.
  QSizeF view = QSizeF(size()) * devicePixelRatioF();
  // A narrow view is enlarged in proportion, so that the frame keeps its shape; a view of no width
  // would divide by zero.
  if (view.width() >= 1 && view.width() < kMinFrameWidth) view *= kMinFrameWidth / view.width();
  return view.toSize().expandedTo(QSize(kMinFrameWidth, kFrameBand + 100));
}

FrameZoom SceneWidget::ZoomOfFrame(QSize frameSize) const {
  const QSize fitted = frameSize.scaled(size(), Qt::KeepAspectRatio);
  if (fitted.isEmpty()) return {};
  const double scale = static_cast<double>(fitted.width()) / frameSize.width();
  // Whole-number halves, as paintEvent places the image, or the two could differ by half a pixel.
  const QPointF corner((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
  const double factor = zoom.Factor();
  // A frame of 1600 x 1000 in a view of 800 x 600 has scale 0.5 and corner (0, 50); factor 2 with
  // offset (-100, -80) becomes offset (-200, -60).
  return {factor, ((factor - 1) * corner + zoom.Offset()) / scale};
}

void SceneWidget::SetZoom(const ViewZoom& shown) {
  const ViewZoom before = zoom;
  zoom = shown;
  zoom.PanBy({}, size());
  // Compared after the pan, which may have changed the offset. An unchanged zoom emits nothing, so
  // two views that set each other's zoom come to rest.
  if (zoom.Factor() == before.Factor() && zoom.Offset() == before.Offset()) return;
  update();
  emit zoomChanged();
}

std::optional<AreaMapping> SceneWidget::Mapping() const {
  if (scene == nullptr || !scene->model) return std::nullopt;
  // Over a frame the area lies where the frame's picture has it, otherwise inside the widget's own
  // margins.
  if (!frame.isNull())
    return AreaMapping::OfFrame(scene->model->sizeX, scene->model->sizeY, frame.size(), size())
        .Zoomed(zoom);
  return AreaMapping(scene->model->sizeX, scene->model->sizeY,
                     QRectF(rect()).adjusted(kLeftNumbers, 0, 0, 0), kMargin)
      .Zoomed(zoom);
}

void SceneWidget::resizeEvent(QResizeEvent*) {
  zoom.PanBy({}, size());
  backdrop = QPixmap();
  emit zoomChanged();
}

void SceneWidget::ShowWhole() {
  zoom.Reset();
  update();
  emit zoomChanged();
}

void SceneWidget::PaintBackdrop() {
  // Remembered so that paintEvent can tell whether, and by how much, the zoom has moved on since.
  backdropZoom = zoom;
  backdrop = QPixmap(size() * devicePixelRatioF());
  backdrop.setDevicePixelRatio(devicePixelRatioF());
  backdrop.fill(Qt::white);
  const std::optional<AreaMapping> mapping = Mapping();
  if (!mapping) return;
  QPainter painter(&backdrop);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  painter.setBrush(kAreaColor);
  painter.drawRect(mapping->AreaRect());
  PaintAxes(painter, *mapping, *scene->model);
  // Grown obstacles and their nodes may reach past the area; the axis numbers stay clear, the
  // dots of the nodes on its edge whole.
  painter.setClipRect(mapping->AreaRect().adjusted(-3, -3, 3, 3));
  const tYard& shown = scene->graph ? *scene->graph : *scene->model;
  if (scene->graph) {
    painter.setPen(QPen(QColor(230, 160, 80), 1, Qt::DashLine));
    painter.setBrush(kGrownColor);
    // All grown outlines come before all blocks, so that the outline of one obstacle does not
    // cover its neighbour.
    for (const auto& block : shown.blocks)
      painter.drawRect(
          BoxRect(*mapping, block->outerX1, block->outerY1, block->outerX2, block->outerY2));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBlockColor);
  for (const auto& block : shown.blocks)
    painter.drawRect(BoxRect(*mapping, block->x1, block->y1, block->x2, block->y2));
  if (scene->graph) PaintGraph(painter, *mapping, *scene->graph);
}

void SceneWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!frame.isNull()) {
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // From the zoom the frame was drawn at to the zoom shown: none once it is drawn anew.
    const double ratio = zoom.Factor() / frameZoom.Factor();
    // A frame drawn at factor 2 and offset -100 has fitted point 80 at 60. Shown at factor 4 and
    // offset -300, the ratio is 2 and the shift -100, which puts it at 20, the same as 80 * 4 -
    // 300.
    painter.translate(zoom.Offset() - frameZoom.Offset() * ratio);
    painter.scale(ratio, ratio);
    const QSize fitted = frame.size().scaled(size(), Qt::KeepAspectRatio);
    painter.drawImage(
        QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
        frame);
    // The preview's mapping has the zoom in it already.
    painter.resetTransform();
    PaintEditPreview(painter);
    return;
  }
  const bool panned = backdropZoom.Offset() != zoom.Offset();
  // Another factor needs a new drawing. While the middle button drags, the old one is only
  // shifted, which is quick but leaves white at the edge it came from; the release has it drawn
  // anew.
  if (backdrop.isNull() || backdropZoom.Factor() != zoom.Factor() || (panned && !dragFrom))
    PaintBackdrop();
  painter.fillRect(rect(), Qt::white);
  painter.drawPixmap(zoom.Offset() - backdropZoom.Offset(), backdrop);
  painter.setRenderHint(QPainter::Antialiasing);
  if (const std::optional<AreaMapping> mapping = Mapping()) {
    PaintOptimum(painter, *mapping);
    PaintEnds(painter, *mapping);
  }
  PaintCaption(painter);
}

void SceneWidget::PaintOptimum(QPainter& painter, const AreaMapping& mapping) const {
  if (!scene->graph || scene->optimumPath.empty()) return;
  QPainterPath path;
  for (const uint32_t index : scene->optimumPath) {
    const tNode& node = *scene->graph->nodes[index];
    const QPointF at = mapping.ToPixel(node.x, node.y);
    if (path.elementCount() == 0)
      path.moveTo(at);
    else
      path.lineTo(at);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 2.5, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
}

void SceneWidget::PaintEnds(QPainter& painter, const AreaMapping& mapping) const {
  if (start) PaintMarker(painter, mapping.ToPixel(start->x(), start->y()), kStartColor, "S");
  if (goal) PaintMarker(painter, mapping.ToPixel(goal->x(), goal->y()), kGoalColor, "C");
}

void SceneWidget::PaintEditPreview(QPainter& painter) const {
  if (!editDrag) return;
  const std::optional<SceneChange> edit = editDrag->Change();
  const std::optional<AreaMapping> mapping = Mapping();
  if (!edit || !mapping) return;
  // Asked at every paint of the preview, so the verdict is that of the moment, and a slow check
  // would slow the drag.
  const std::string refusal = editCheck ? editCheck(*edit) : std::string();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = refusal.empty() ? kEditColor : kEditRefusedColor;
  if (edit->kind == ChangeKind::kMoveStart || edit->kind == ChangeKind::kMoveGoal) {
    const bool isStart = edit->kind == ChangeKind::kMoveStart;
    PaintMarker(painter, mapping->ToPixel(edit->point.x, edit->point.y),
                refusal.empty() ? (isStart ? kStartColor : kGoalColor) : kRefusalColor,
                isStart ? "S" : "C");
  } else {
    painter.setPen(QPen(refusal.empty() ? kBlockColor : kRefusalColor, 1.5, Qt::DashLine));
    painter.setBrush(color);
    painter.drawRect(BoxRect(*mapping, edit->box.x1, edit->box.y1, edit->box.x2, edit->box.y2));
  }
  if (!refusal.empty()) PaintCaptionText(painter, QString::fromStdString(refusal), kRefusalColor);
}

void SceneWidget::PaintCaption(QPainter& painter) const {
  QString caption;
  QColor color = Qt::black;
  // The refusal goes first: a refused study may have no model either, and the invitation to open
  // one would hide the reason.
  if (scene != nullptr && !scene->refusal.empty()) {
    caption = QString::fromStdString(scene->refusal);
    color = kRefusalColor;
  } else if (scene == nullptr || !scene->model) {
    caption = QString::fromUtf8("Otevřete model: soubor nebo uložený model vlevo.");
  } else if (scene->optimum) {
    caption = QString::fromUtf8("Optimum (Dijkstra, čárkovaně): ") +
              QString::fromStdString(FixedText(*scene->optimum, 2, UserLocale().decimalSeparator));
  }
  if (caption.isEmpty()) return;
  PaintCaptionText(painter, caption, color);
}

void SceneWidget::PaintCaptionText(QPainter& painter, const QString& caption, QColor color) const {
  QFont font = painter.font();
  font.setPixelSize(13);
  font.setBold(true);
  painter.setFont(font);
  // Measured with the bold font set above, wrapped 40 pixels short of either side; the margin of 8
  // and 5 pixels added here is taken off again when the text is drawn.
  const QRect box = painter.fontMetrics()
                        .boundingRect(QRect(0, 0, width() - 80, 200), Qt::TextWordWrap, caption)
                        .adjusted(-8, -5, 8, 5);
  const QRect placed = box.translated(40 - box.left(), 6 - box.top());
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 225));
  painter.drawRoundedRect(placed, 4, 4);
  painter.setPen(color);
  painter.drawText(placed.adjusted(8, 5, -8, -5), Qt::TextWordWrap, caption);
}

// The middle button pans in either state. Over a frame the left one begins an edit, if there is a
// graph to edit; otherwise left picks the start and right the goal.
void SceneWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
    return;
  }
  const std::optional<AreaMapping> mapping = Mapping();
  if (!mapping) return;
  if (!frame.isNull()) {
    if (event->button() == Qt::LeftButton && edited != nullptr) {
      editDrag = std::make_unique<EditDrag>(*edited, *mapping, event->position());
      update();
    }
    return;
  }
  const std::optional<QPoint> point = mapping->WholePointAt(event->position());
  if (!point) return;
  if (event->button() == Qt::LeftButton) emit startPicked(*point);
  if (event->button() == Qt::RightButton) emit goalPicked(*point);
}

void SceneWidget::mouseMoveEvent(QMouseEvent* event) {
  hover = event->position();
  if (editDrag) {
    editDrag->MoveTo(event->position());
    update();
  }
  if (!dragFrom) return;
  zoom.PanBy(event->position() - *dragFrom, size());
  dragFrom = event->position();
  update();
  emit zoomChanged();
}

void SceneWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && editDrag) {
    // The release may lie past the last move reported.
    editDrag->MoveTo(event->position());
    const std::optional<SceneChange> change = editDrag->Change();
    // The drag is gone before the signal, whose receiver may call ShowFrame or EditScene at once.
    editDrag.reset();
    update();
    if (change) emit editRequested(*change);
    return;
  }
  if (event->button() != Qt::MiddleButton || !dragFrom) return;
  // With the drag over, the update below draws a shifted backdrop anew.
  dragFrom.reset();
  setCursor(frame.isNull() ? Qt::CrossCursor : Qt::ArrowCursor);
  update();
}

void SceneWidget::wheelEvent(QWheelEvent* event) {
  // One notch of a common wheel is 120, so it counts as 1; a finer wheel's 30 counts as 0.25.
  zoom.ZoomAt(event->position(), event->angleDelta().y() / 120.0, size());
  update();
  emit zoomChanged();
}

void SceneWidget::keyPressEvent(QKeyEvent* event) {
  // Delete without a box under the cursor goes on to the base class, which leaves it to the
  // parent.
  if (event->key() == Qt::Key_Home || event->key() == Qt::Key_0)
    ShowWhole();
  else if (event->key() == Qt::Key_Delete && EditedBoxAt(hover))
    RequestRemoval(hover);
  else
    QWidget::keyPressEvent(event);
}

void SceneWidget::contextMenuEvent(QContextMenuEvent* event) {
  // None without a frame, so the right click that picks a goal opens no menu.
  if (!EditedBoxAt(event->pos())) return;
  QMenu menu(this);
  // The place of the click, not of the cursor, which moves while the menu is open.
  const QPointF at = event->pos();
  menu.addAction(QString::fromUtf8("Odebrat překážku"), this, [this, at] { RequestRemoval(at); });
  menu.exec(event->globalPos());
}

std::optional<uint32_t> SceneWidget::EditedBoxAt(QPointF pixel) const {
  const std::optional<AreaMapping> mapping = Mapping();
  if (frame.isNull() || edited == nullptr || !mapping) return std::nullopt;
  return BoxAt(*edited, mapping->ToModel(pixel));
}

void SceneWidget::RequestRemoval(QPointF pixel) {
  // Looked up again, as the scene may have changed while the menu was open; a box no longer there
  // is not requested.
  const std::optional<uint32_t> box = EditedBoxAt(pixel);
  if (!box) return;
  emit editRequested(RemoveBoxChange(0, *box));
}

}  // namespace antpath
