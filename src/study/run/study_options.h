#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "search/scene_change.h"
#include "search/visibility.h"
#include "study/run/colony_option.h"
#include "study/run/part_of_study.h"

namespace antpath {

/// What a study runs and writes. The inputs of the search stay texts, exactly as typed: they are
/// read and checked by the window's own rules later, like the window's edit fields.
struct StudyOptions {
  std::filesystem::path modelFile;
  std::string startX, startY, goalX, goalY;
  std::string robot = "1";
  std::string ants = "15";
  std::string alpha = "3";
  std::string beta = "2";
  std::string evaporation = "1";
  std::vector<std::string> strategies = {"1"};          ///< run one after the other, in this order
  Visibility visibility = Visibility::kRectangle;       ///< of every run's graph
  std::optional<std::string> cycles, goalHits, timeMs;  ///< a criterion is on when given
  uint32_t runs = 1;                                    ///< per strategy, of this process
  std::optional<uint64_t> seed;  ///< run r (from 1) of every strategy uses seed + r - 1
  /// The whole study when this process runs a part of it (runs and seed are then the part's);
  /// its fields end every row of the CSV.
  std::optional<PartOfStudy> part;
  unsigned jobs = 1;
  std::optional<std::filesystem::path> out, csv, trace, plot;
  /// Every run records itself in Reseni/ of --out (--records all); false: no run does and the
  /// folder is not made (--records none).
  bool records = true;
  /// The colonies compared, one after the other, each on every strategy and seed; none: the
  /// system's own colony alone, with the outputs of a study without colonies.
  std::vector<StudyColony> colonies;
  std::optional<std::filesystem::path> pheromoneMap;
  /// An animated GIF of the first colony's median run of the first strategy, made again from
  /// its seed, a frame every `animationEvery` cycles; needs a seed.
  std::optional<std::filesystem::path> animation;
  uint16_t animationEvery = 1;
  /// The changes of the world made in every run (--changes), read from `changesFile`; a study
  /// with changes records no run and draws neither maps nor animations.
  std::optional<std::filesystem::path> changesFile;
  ChangeSchedule changes;
};

constexpr uint32_t kMaxRuns = 1'000'000;
constexpr unsigned kMaxJobs = 1024;

}  // namespace antpath
