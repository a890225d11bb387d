#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "search/ant.h"
#include "search/colony.h"
#include "search/yard.h"

namespace antpath {
class Canvas;
}

/// The search context: the model, the parameters of one search, the ants and the result. An
/// antarium performs at most one run. Each operation hands its work to its layer: the colony
/// loop (search/colony.h), the drawing (render/scene.h), the saved models
/// (files/model_store.h) and the record of a run (files/run_report.h).
class tAntarium {
 public:
  /// A new yard of that size without obstacles; any previous yard is gone.
  void CreateYard(uint16_t sizeX, uint16_t sizeY);

  /// The number of saved models; creates the model folder when it is missing.
  uint16_t ModelCount();
  /// Saves the yard as the next numbered model and confirms it to the user.
  void SaveModel();
  /// Sets yard to saved model n, or to the model of defaults when the file is missing.
  void LoadModel(uint16_t n);
  /// Sets yard to the model stored in any file of the model format.
  void LoadModelFile(const std::filesystem::path& file);

  /// The colony run: builds the graph, walks cycles until a stop criterion holds, draws the
  /// result and writes the report.
  void Run();
  /// Records the finished run in the folder Reseni: snapshot, report, summary line.
  void WriteReport();
  /// Paints the whole scene on image.
  void Draw();

  /// The parameters of the run, as the fields hold them.
  antpath::ColonySettings Settings() const;
  /// The result of the run, as the fields hold it.
  antpath::ColonyOutcome Outcome() const;

  std::unique_ptr<tYard> yard;
  uint16_t startX = 0, startY = 0, goalX = 0, goalY = 0;  ///< whole model units
  uint16_t antCount = 0;
  uint8_t strategy = 0;   ///< pheromone deposit strategy 1..5
  float evaporation = 0;  ///< 0 < value <= 1; reported, not applied by the search
  float alpha = 0, beta = 0;
  uint16_t cycle = 0;  ///< cycles performed by the run
  uint16_t maxCycles = 0;
  uint16_t maxGoalHits = 0;
  uint32_t timeLimitMs = 0;
  uint32_t maxPathLength = 0;  ///< reserved for a fourth stop criterion; unused
  uint8_t useMaxCycles = 0, useMaxGoalHits = 0, useTimeLimit = 0;
  uint8_t useMaxPathLength = 0;  ///< reserved; unused
  uint8_t runStarted = 0;        ///< 1 once the run has built the graph
  uint8_t found = 0;             ///< 1 once an ant reached the goal
  float bestLength = 0;
  uint32_t startTimeMs = 0, endTimeMs = 0;  ///< milliseconds of the day
  std::vector<std::unique_ptr<tAnt>> ants;
  std::vector<tNode*> bestPath;      ///< the shortest walk, start first; refers to yard's nodes
  antpath::Canvas* image = nullptr;  ///< the drawing surface, owned by the window
  /// Called by Run at the end of every cycle with what the run has found so far; it only
  /// watches. Unset for the window.
  antpath::CycleObserver cycleObserver;
  /// Once it holds true, Run ends the colony loop as a reached time limit would and records the
  /// run; unset, the run ends by its criteria alone.
  const std::atomic<bool>* endRequest = nullptr;
};
