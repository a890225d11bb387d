/*
 * Carries one colony search from graph to written record, with the fields of the antarium as the
 * state its steps share. Run prepares the graph, draws it, walks the colony, copies the outcome
 * into the fields, draws again and writes the report. A yard and an image must be set before Run,
 * Draw or WriteReport.
 */
#include "app/antarium.h"

#include <cassert>
#include <utility>

#include "files/model_store.h"
#include "files/run_report.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "render/canvas.h"
#include "render/scene.h"

using namespace antpath;

void tAntarium::CreateYard(uint16_t sizeX, uint16_t sizeY) {
  yard = std::make_unique<tYard>(sizeX, sizeY);
}

uint16_t tAntarium::ModelCount() {
  return SavedModelCount();
}

void tAntarium::SaveModel() {
  assert(yard != nullptr);
  SaveNextModel(*yard);
}

void tAntarium::LoadModel(uint16_t n) {
  yard = LoadSavedModel(n);
}

void tAntarium::LoadModelFile(const std::filesystem::path& file) {
  // The qualifier picks the free function; without it the name would find this member, which
  // returns nothing.
  yard = antpath::LoadModelFile(file);
}

// The run takes its draws and its clock from the calling thread's sources.
void tAntarium::Run() {
  PrepareGraph(*yard, startX, startY, goalX, goalY, beta);
  // Set before drawing, as Draw shows the graph only when this is 1.
  runStarted = 1;
  Draw();
  ColonyRun run =
      RunColony(*yard, Settings(), RandomBelow, MillisecondOfDay, cycleObserver, endRequest);
  ants = std::move(run.ants);
  found = run.outcome.found ? 1 : 0;
  bestLength = run.outcome.bestLength;
  // The path points at nodes of yard, so replacing the yard leaves it dangling.
  bestPath = std::move(run.outcome.bestPath);
  cycle = run.outcome.cycle;
  startTimeMs = run.outcome.startTimeMs;
  endTimeMs = run.outcome.endTimeMs;
  Draw();
  // Written over the finished scene, since Draw would paint anew, and before the report, which
  // takes its picture from the image.
  if (found == 0) WriteNotFound(*image);
  WriteReport();
}

void tAntarium::WriteReport() {
  assert(yard != nullptr && image != nullptr);
  WriteRunRecord({*yard, Settings(), evaporation, Outcome(), image->Picture()});
}

void tAntarium::Draw() {
  assert(yard != nullptr && image != nullptr);
  DrawScene(*image, {.yard = *yard,
                     .graph = runStarted == 1,
                     .found = found == 1,
                     .startX = startX,
                     .startY = startY,
                     .goalX = goalX,
                     .goalY = goalY,
                     .bestPath = bestPath});
}

ColonySettings tAntarium::Settings() const {
  // The switches are bytes, and only the value 1 turns a criterion on.
  return {.antCount = antCount,
          .strategy = strategy,
          .alpha = alpha,
          .beta = beta,
          .useMaxCycles = useMaxCycles == 1,
          .useMaxGoalHits = useMaxGoalHits == 1,
          .useTimeLimit = useTimeLimit == 1,
          .maxCycles = maxCycles,
          .maxGoalHits = maxGoalHits,
          .timeLimitMs = timeLimitMs};
}

ColonyOutcome tAntarium::Outcome() const {
  return {.found = found == 1,
          .bestLength = bestLength,
          .bestPath = bestPath,
          .cycle = cycle,
          .startTimeMs = startTimeMs,
          .endTimeMs = endTimeMs};
}
