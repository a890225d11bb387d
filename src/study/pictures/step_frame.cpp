/*
 * Draws one moment within a cycle by replaying the recorded ant steps up to it and placing the
 * next step part of the way. Each frame is rebuilt from the background, with no state carried over
 * from the previous one, so moments can be drawn in any order. The run must hold recorded steps,
 * which are read without a check.
 */
#include "study/pictures/step_frame.h"

#include <QPoint>
#include <vector>

#include "search/yard.h"
#include "study/pictures/frame_drawing.h"
#include "study/pictures/watch_frame.h"
#include "study/run/ant_steps.h"

namespace antpath {

namespace {

constexpr int kMovingRadius = 7, kStuckHalf = 5;

void Square(Canvas& canvas, QPoint centre) {
  DeadEndSquare(canvas, centre, kStuckHalf);
}

// `part` 0 gives `from` and 1 gives `to` exactly. In between, the offset is cut towards zero:
// halfway from 10 to 15 is 12, halfway from 15 to 10 is 13.
QPoint Between(QPoint from, QPoint to, double part) {
  return {from.x() + static_cast<int>((to.x() - from.x()) * part),
          from.y() + static_cast<int>((to.y() - from.y()) * part)};
}

std::string KindText(StepKind kind) {
  switch (kind) {
    case StepKind::kStep:
      return "ruleta vybrala další uzel";
    case StepKind::kArrival:
      return "došel do cíle";
    case StepKind::kDeadEnd:
      return "slepá ulička, stojí do konce cyklu";
    case StepKind::kBackToStart:
      return "slepá ulička, začíná znovu ze startu";
    case StepKind::kStepBack:
      return "slepá ulička, krok zpět";
    case StepKind::kShortened:
      return "lokální hledání zkrátilo jeho cestu";
  }
  return {};
}

}  // namespace

StepFrames::StepFrames(const WatchedRun& run, QSize size, std::string_view decimalSeparator,
                       FrameZoom zoom)
    : run(run), separator(decimalSeparator), canvases(run.Graph(), size, zoom) {}

const QImage& StepFrames::Draw(size_t done, double part) {
  const CycleSteps& cycle = *run.Steps();
  const std::vector<AntStep>& steps = cycle.Steps();
  const tYard& graph = run.Graph();
  const MapPlacement& placement = canvases.placement;
  const auto at = [&](uint32_t node) { return placement.Pixel(*graph.nodes[node]); };
  // `done` may be at most the number of steps, as `first` requires; at that number no next step is
  // drawn.
  const std::vector<ReplayedAnt> ants = ReplaySteps(std::span(steps).first(done), run.AntCount(),
                                                    static_cast<uint32_t>(graph.nodeCount - 2));
  Canvas& frame = canvases.frame;
  frame.RepaintFrom(canvases.background);
  // Position 0 for pheromone that is all alike draws its edges at the bottom of the scale, thin
  // and pale, not as strong trails.
  const PheromoneScale scale(cycle.PheromoneBefore(), 0);
  MapPainter painter(frame, graph, placement);
  painter.Edges(cycle.PheromoneBefore(), scale);
  painter.Nodes();
  frame.SetPenColor(kFrameAnt);
  for (const ReplayedAnt& ant : ants) {
    for (size_t i = 1; i < ant.walk.size(); ++i)
      FrameLine(frame, at(ant.walk[i - 1]), at(ant.walk[i]));
    // Where the recorded walk does not end at the ant's node, one more line joins the two.
    if (!ant.walk.empty() && ant.walk.back() != ant.node)
      FrameLine(frame, at(ant.walk.back()), at(ant.node));
  }
  painter.BestWalk(cycle.BestWalkBefore());
  painter.DashedWalk(run.OptimumWalk());
  // The ants follow all the walks, so that no line crosses their marks.
  for (const ReplayedAnt& ant : ants) {
    if (ant.stuck)
      Square(frame, at(ant.node));
    else
      AntDisc(frame, at(ant.node), kFrameAntRadius);
  }
  if (done < steps.size()) {
    const AntStep& next = steps[done];
    // Only these two kinds travel along an edge; for the others `part` has no effect and the mark
    // stays at the step's starting node.
    const bool moves = next.kind == StepKind::kStep || next.kind == StepKind::kStepBack;
    const QPoint place = moves ? Between(at(next.from), at(next.to), part) : at(next.from);
    frame.SetPenColor(kFrameAnt);
    FrameLine(frame, at(next.from), place);
    const bool deadEnd = next.kind == StepKind::kDeadEnd || next.kind == StepKind::kBackToStart;
    if (deadEnd)
      Square(frame, place);
    else
      AntDisc(frame, place, kMovingRadius);
  }
  canvases.ClearBand();
  const int bandTop = frame.Height() - kFrameBand;
  frame.SetBrushClear();
  frame.SetFontHeight(kFrameFontPixels);
  frame.SetFontColor(kFrameBlack);
  frame.TextOut(kFrameMargin, bandTop, StepReadout(run, done));
  painter.Legend({kFrameMargin, bandTop + 24}, scale, separator);
  return frame.Picture();
}

std::string StepReadout(const WatchedRun& run, size_t done) {
  const std::vector<AntStep>& steps = run.Steps()->Steps();
  std::string text = "cyklus " + std::to_string(run.Cycle()) + ", krok " +
                     std::to_string(std::min(done + 1, steps.size())) + " z " +
                     std::to_string(steps.size());
  if (done < steps.size())
    text +=
        ": mravenec " + std::to_string(steps[done].ant + 1) + " – " + KindText(steps[done].kind);
  else
    text += ": konec cyklu, feromon se odpařuje a ukládá";
  return text;
}

}  // namespace antpath
