/*
 * Runs one colony cycle by cycle and shows its current frame, its readout and the curve of its
 * best length. Step advances the run, adds one point to the curve and calls Show, which refreshes
 * all three; a zoom change calls ShowFrame alone. The WatchFrames is kept from cycle to cycle and
 * built again only for another size or zoom.
 */
#include "lab/colony_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "lab/curve_plot.h"
#include "lab/czech.h"
#include "lab/scene_widget.h"
#include "platform/locale.h"
#include "study/pictures/watch_frame.h"
#include "study/run/study_run.h"
#include "study/run/watched_run.h"

namespace antpath {

ColonyView::ColonyView(const PreparedStudy& study, const StudyColony* colony, size_t strategy,
                       uint64_t seed, int cycleLimit, QWidget* parent)
    : QWidget(parent),
      study(study),
      cycleLimit(cycleLimit),
      run(std::make_unique<WatchedRun>(study, strategy, colony, seed)),
      scene(new SceneWidget),
      readout(new QLabel),
      curve(new CurvePlot) {
  setObjectName("colonyView");
  auto* name = new QLabel(colony == nullptr ? Czech("vlastní kolonie programu")
                                            : QString::fromStdString(colony->name));
  name->setStyleSheet("font-weight: bold;");
  readout->setObjectName("colonyViewReadout");
  readout->setWordWrap(true);
  curve->setFixedHeight(170);
  curve->SetTitle(Czech("Nejlepší délka po cyklech"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(name);
  layout->addWidget(scene, 1);
  layout->addWidget(readout);
  layout->addWidget(curve);
  connect(scene, &SceneWidget::zoomChanged, this, &ColonyView::ShowFrame);
  Show();
}

ColonyView::~ColonyView() = default;

bool ColonyView::Step() {
  if (!run->Step()) return false;
  // One entry for each cycle made, so that positions match cycles; a cycle with nothing found yet
  // is stored as empty, not left out.
  bestPerCycle.push_back(run->Found() ? std::optional<double>(run->BestLength()) : std::nullopt);
  Show();
  return true;
}

void ColonyView::Show() {
  // Must come first: the first call creates frames, which the next line dereferences.
  ShowFrame();
  readout->setText(QString::fromStdString(frames->Readout()));
  curve->SetCurves({{Czech("nejlepší délka"), CurvePlot::Colour(0), bestPerCycle, {}, {}}},
                   study.Optimum(), cycleLimit);
}

void ColonyView::ShowFrame() {
  // Asked for at each call, so a resized view gets its new WatchFrames with the next frame shown.
  const QSize size = scene->FrameSize();
  const FrameZoom zoom = scene->ZoomOfFrame(size);
  if (!frames || size != frameSize || zoom != frameZoom) {
    frames = std::make_unique<WatchFrames>(*run, size, UserLocale().decimalSeparator, zoom);
    frameSize = size;
    frameZoom = zoom;
  }
  scene->ShowFrame(frames->Draw(), scene->Zoom());
}

}  // namespace antpath
