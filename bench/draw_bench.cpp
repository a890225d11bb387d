#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <vector>

#include "render/canvas.h"
#include "scenes.h"
#include "search/antarium.h"

using namespace antpath;

namespace {

// A walk of fewest edges from the start to the goal (the last two nodes), start first.
std::vector<tNode*> FewestEdgesWalk(const tYard& yard) {
  const int start = yard.nodeCount - 2, goal = yard.nodeCount - 1;
  std::vector<int> previous(yard.nodeCount, -1);
  previous[start] = start;
  std::deque<int> queue{start};
  while (!queue.empty() && previous[goal] < 0) {
    const int node = queue.front();
    queue.pop_front();
    for (uint32_t next : yard.neighbours[node])
      if (previous[next] < 0) {
        previous[next] = node;
        queue.push_back(next);
      }
  }
  std::vector<tNode*> walk;
  if (previous[goal] < 0) return walk;
  for (int node = goal; node != start; node = previous[node])
    walk.insert(walk.begin(), yard.nodes[node].get());
  walk.insert(walk.begin(), yard.nodes[start].get());
  return walk;
}

// The drawing at the end of a run on the dense scene, on the window's 680 x 649 image: every
// edge twice, every node with its number; with `found` also the grid left out and a best path.
void DrawDense(benchmark::State& state, bool found) {
  Scene scene = DenseScene();
  BuildSceneGraph(scene);
  Canvas image(680, 649);
  tAntarium colony;
  colony.image = &image;
  PlaceScene(std::move(scene), colony);
  colony.runStarted = 1;
  if (found) {
    colony.found = 1;
    colony.bestPath = FewestEdgesWalk(*colony.yard);
  }
  for (auto _ : state) {
    colony.Draw();
    benchmark::DoNotOptimize(image.Picture().constBits());
  }
  state.counters["pathNodes"] = static_cast<double>(colony.bestPath.size());
}

void BM_DrawDenseRunning(benchmark::State& state) {
  DrawDense(state, false);
}
BENCHMARK(BM_DrawDenseRunning)->Unit(benchmark::kMillisecond);

void BM_DrawDenseFound(benchmark::State& state) {
  DrawDense(state, true);
}
BENCHMARK(BM_DrawDenseFound)->Unit(benchmark::kMillisecond);

// Lines of the pen width range(0) between random points of the window's image and a margin of
// 200 pixels around it, so that some cross an edge and some lie wholly outside.
void BM_Lines(benchmark::State& state) {
  constexpr int kLines = 4096;
  Canvas image(680, 649);
  image.SetPenWidth(static_cast<int>(state.range(0)));
  std::mt19937 generator(7);
  std::uniform_int_distribution<int> column(-200, 880), row(-200, 849);
  std::vector<QPoint> ends;
  for (int k = 0; k < 2 * kLines; ++k) ends.emplace_back(column(generator), row(generator));
  for (auto _ : state) {
    for (int k = 0; k < kLines; ++k) {
      image.MoveTo(ends[2 * k].x(), ends[2 * k].y());
      image.LineTo(ends[2 * k + 1].x(), ends[2 * k + 1].y());
    }
    benchmark::DoNotOptimize(image.Picture().constBits());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Lines)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

// Text needs a GUI application.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
