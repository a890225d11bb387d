/*
 * Draws the state a watched run stands in after a cycle, and supplies the palette for encoding
 * such pictures. The edges at the lowest pheromone are painted once into a background when the
 * drawer is built; each frame starts from a copy of it and adds the stronger edges, walks, ants
 * and the text band. The picture returned is the shared frame canvas, which the next drawing
 * overwrites.
 */
#include "study/pictures/watch_frame.h"

#include "search/yard.h"
#include "study/pictures/frame_drawing.h"
#include "study/run/figures.h"

namespace antpath {

namespace {

constexpr int kStuckHalf = 4;
constexpr int kKeyLeft = kMapLegendWidth + 20, kKeyLine = 40;  // of the ants' key, in the band

const QColor kRestart(200, 0, 0);

// Used for the ants on the map and for their key alike, so that the two cannot differ.
void WalkingAnt(Canvas& canvas, QPoint centre) {
  AntDisc(canvas, centre, kFrameAntRadius);
}

void StuckAnt(Canvas& canvas, QPoint centre) {
  DeadEndSquare(canvas, centre, kStuckHalf);
}

/// Every ant's walk as a thin line.
void DrawAntWalks(Canvas& canvas, const WatchedRun& run, const MapPlacement& placement) {
  const tYard& graph = run.Graph();
  const auto at = [&](uint32_t node) { return placement.Pixel(*graph.nodes[node]); };
  canvas.SetPenColor(kFrameAnt);
  for (size_t k = 0; k < run.AntCount(); ++k) {
    const AntPlace ant = run.Ant(k);
    for (size_t i = 1; i < ant.walk.size(); ++i)
      FrameLine(canvas, at(ant.walk[i - 1]), at(ant.walk[i]));
    // Where the walk does not end at the node the ant stands on, one more line joins them.
    if (!ant.walk.empty() && ant.walk.back() != ant.node)
      FrameLine(canvas, at(ant.walk.back()), at(ant.node));
  }
}

/// Every ant on its node: a disc, or a black square where it stands at a dead end.
void DrawAnts(Canvas& canvas, const WatchedRun& run, const MapPlacement& placement) {
  for (size_t k = 0; k < run.AntCount(); ++k) {
    const AntPlace ant = run.Ant(k);
    const QPoint centre = placement.Pixel(*run.Graph().nodes[ant.node]);
    if (ant.stuck)
      StuckAnt(canvas, centre);
    else
      WalkingAnt(canvas, centre);
  }
}

/// The key of the ants, its upper-left corner at `corner`.
void AntsKey(Canvas& canvas, QPoint corner) {
  // The rows are 24 pixels apart, and each mark is centred 7 pixels below the top of its text.
  const int x = corner.x(), y = corner.y();
  canvas.SetPenColor(kFrameAnt);
  FrameLine(canvas, {x, y + 7}, {x + kKeyLine, y + 7});
  WalkingAnt(canvas, {x + kKeyLine, y + 7});
  canvas.SetBrushClear();
  canvas.TextOut(x + kKeyLine + 10, y, "mravenec a jeho cesta v cyklu");
  StuckAnt(canvas, {x + kKeyLine, y + 31});
  canvas.SetBrushClear();
  canvas.TextOut(x + kKeyLine + 10, y + 24, "mravenec ve slepé uličce");
}

}  // namespace

WatchFrames::WatchFrames(const WatchedRun& run, QSize size, std::string_view decimalSeparator,
                         FrameZoom zoom)
    : run(run), separator(decimalSeparator), canvases(run.Graph(), size, zoom) {
  // On a large map most edges keep the smallest pheromone: a frame draws only the others.
  MapPainter(canvases.background, run.Graph(), canvases.placement).FaintEdges();
}

const QImage& WatchFrames::Draw() {
  Canvas& frame = canvases.frame;
  const MapPlacement& placement = canvases.placement;
  frame.RepaintFrom(canvases.background);
  // Pheromone all alike, as a restart leaves it, is no trail: drawn faint, not strong.
  const PheromoneScale scale(run.Pheromone(), 0);
  MapPainter painter(frame, run.Graph(), placement);
  // Relies on the faint edges already being in the background; without them the edges at the
  // bottom of the scale would be missing.
  painter.EdgesAboveBottom(run.Pheromone(), scale);
  painter.Nodes();
  DrawAntWalks(frame, run, placement);
  // The best walk is left out when the replay did not match the record, in line with the readout,
  // which then gives no lengths either.
  if (run.Reproduced()) painter.BestWalk(run.BestWalk());
  painter.DashedWalk(run.OptimumWalk());
  // Drawn after the walks, so that neither the ants' own lines nor the best and shortest walks
  // cover the marks.
  DrawAnts(frame, run, placement);
  canvases.ClearBand();
  const int bandTop = frame.Height() - kFrameBand;
  frame.SetBrushClear();
  frame.SetFontHeight(kFrameFontPixels);
  // Red marks both a restart and a run that could not be replayed.
  frame.SetFontColor(run.Restarted() || !run.Reproduced() ? kRestart : kFrameBlack);
  frame.TextOut(kFrameMargin, bandTop, Readout());
  painter.Legend({kFrameMargin, bandTop + 24}, scale, separator);
  AntsKey(frame, {kFrameMargin + kKeyLeft, bandTop + 24});
  return frame.Picture();
}

std::vector<QRgb> FrameColours() {
  constexpr size_t kGreys = 31;  // 8, 16, ... 248
  std::vector<QRgb> colours = {kFrameAnt.rgb(), kRestart.rgb()};
  // Fills what is left of the 256 colours a GIF palette can hold: 256 - 2 - 31 = 223. Another
  // fixed colour above shrinks this share by itself, but a change in the grey steps below must be
  // matched in kGreys.
  const std::vector<QRgb> map = MapColours(256 - colours.size() - kGreys);
  colours.insert(colours.end(), map.begin(), map.end());
  for (int level = 8; level < 256; level += 8) colours.push_back(qRgb(level, level, level));
  return colours;
}

std::string WatchFrames::Readout() const {
  if (!run.Reproduced())
    return "cyklus " + std::to_string(run.Cycle()) +
           ": běh nelze přehrát, jeho opakování ze semínka nenašlo, co studie zaznamenala";
  std::string text = "cyklus " + std::to_string(run.Cycle()) + ", příchodů " +
                     std::to_string(run.Arrivals()) + ", nejlepší délka ";
  text += run.Found() ? FixedText(run.BestLength(), 2, separator) : "–";
  // The ratio needs both a walk found and a known optimum. A best length of 110 against an optimum
  // of 100 reads as 1.100, with the user's decimal separator.
  if (run.Found() && run.Optimum())
    text += ", nejlepší / optimum " + FixedText(run.BestLength() / *run.Optimum(), 3, separator);
  if (run.Restarts() > 0) text += ", restartů " + std::to_string(run.Restarts());
  text += ", čas kolonie " + std::to_string(run.ColonyTimeMs()) + " ms";
  return text;
}

}  // namespace antpath
