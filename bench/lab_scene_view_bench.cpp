#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWheelEvent>

#include "lab/scene_check.h"
#include "lab/scene_widget.h"
#include "lab_main.h"
#include "scenes.h"
#include "search/visibility.h"

using namespace antpath;

namespace {

// The lab's scene view of the 512 x 512 map of 10 000 random boxes with its tangent graph under
// the exact rule, painted at 900 x 700: with the backdrop drawn anew (the first picture, a zoom
// or the end of a pan), from the drawn backdrop (a repaint), and one step of a pan under way.

SceneCheck LargeCheck() {
  SceneCheck check;
  check.model = LargeRandomBoxScene(1, 10000).yard;
  Scene scene = LargeRandomBoxScene(1, 10000);
  scene.yard->visibility = Visibility::kExact;
  scene.yard->graphEdges = GraphEdges::kTangent;
  BuildSceneGraph(scene);
  check.graph = std::move(scene.yard);
  return check;
}

void Wheel(SceneWidget& widget, QPoint at, int notches) {
  QWheelEvent event(at, widget.mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

enum class Paint { kBackdrop, kRepaint, kPanStep };

void BM_LargeSceneView(benchmark::State& state) {
  const auto paint = static_cast<Paint>(state.range(0));
  static const SceneCheck check = LargeCheck();
  SceneWidget widget;
  widget.resize(900, 700);
  widget.ShowScene(&check, QPoint(0, 0), QPoint(512, 512));
  Wheel(widget, {450, 350}, 4);
  QPixmap picture(widget.size());
  widget.render(&picture);
  if (paint == Paint::kPanStep) QTest::mousePress(&widget, Qt::MiddleButton, {}, {450, 350});
  int step = 0;
  for (auto _ : state) {
    if (paint == Paint::kBackdrop) widget.ShowScene(&check, QPoint(0, 0), QPoint(512, 512));
    if (paint == Paint::kPanStep) QTest::mouseMove(&widget, {450 - (++step % 2), 350});
    widget.render(&picture);
    benchmark::DoNotOptimize(picture.cacheKey());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["nodes"] = check.graph->nodeCount;
}
BENCHMARK(BM_LargeSceneView)->ArgName("paint")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return antpath::RunLabBenchmarks(argc, argv);
}
