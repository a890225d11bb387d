#include "study/run/records_space.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <vector>

#include "app/antarium.h"
#include "files/jpeg.h"
#include "platform/free_space.h"
#include "platform/locale.h"
#include "platform/number_text.h"
#include "render/canvas.h"
#include "render/scene_backdrop.h"
#include "search/antarium.h"
#include "search/shortest_path.h"
#include "study/run/refuse.h"
#include "study/run/study_run.h"

namespace antpath {

namespace {

/// The raw pixels of a snapshot. Its JPEG, a drawing of thin lines and short labels on a plain
/// ground, takes a fraction of them (under a quarter on the densest scene of 255 obstacles): a
/// study whose records fit at this size is let through without a snapshot drawn to measure.
constexpr uint64_t kRawSnapshotBytes = uint64_t{kImageWidth} * kImageHeight * 3;
/// A report without the lines of its walk, whatever the scene and the settings, is shorter.
constexpr uint64_t kReportBytesBesideWalk = 1024;
/// A line of the walk: "1021: Souradnice:  [-65,535.500;-65,535.500], vrchol c.: 1021" and CR LF.
constexpr uint64_t kReportBytesPerNode = 64;
/// A line of res.txt: "65,535.000 65535 65535 65535" and CR LF.
constexpr uint64_t kSummaryLineBytes = 32;

uint64_t WholeBlocks(uint64_t bytes, uint64_t blockSize) {
  return (bytes + blockSize - 1) / blockSize * blockSize;
}

/// The record of one run: its snapshot and its report of a best walk of `walkNodes` nodes, each
/// in whole blocks, and its line of res.txt, which grows in one file.
uint64_t RecordBytes(uint64_t snapshotBytes, uint64_t walkNodes, uint64_t blockSize) {
  return WholeBlocks(snapshotBytes, blockSize) +
         WholeBlocks(kReportBytesBesideWalk + walkNodes * kReportBytesPerNode, blockSize) +
         kSummaryLineBytes;
}

/// The most nodes a graph of the model's obstacles can have, and so a walk, on which an ant
/// visits a node once: four corners of each obstacle, the start and the goal.
uint64_t MostNodes(const tYard& model) {
  return 4 * uint64_t{model.blockCount} + 2;
}

/// The record of a run of the study, measured on one drawn and encoded as the runs draw and
/// encode theirs: the scene, its graph and, for the best walk, the graph's shortest walk. The
/// records of a study differ in their best walks alone, a few lines over a picture made mostly
/// of the graph and a line of the report per node. On the densest scene the runs stopped after
/// their first cycle walk up to 6 times the nodes of the shortest walk (180 of 30), and their
/// snapshots take up to 1.7 % more (297.6 kB of 292.7 kB): the record is taken with a snapshot
/// a twentieth larger and a walk of 8 times the nodes, at most every node.
uint64_t MeasuredRecordBytes(const tYard& model, const SearchInputs& inputs, Visibility visibility,
                             uint64_t blockSize) {
  tAntarium colony = ColonyFor(model, inputs, visibility);
  tYard& graph = *colony.yard;
  BuildGraphWithoutMatrices(graph, colony.startX, colony.startY, colony.goalX, colony.goalY);
  std::vector<tNode*> walk;
  for (const uint32_t node : ShortestStartGoalPath(graph)) walk.push_back(graph.nodes[node].get());
  const SceneBackdrop backdrop(graph, colony.startX, colony.startY, colony.goalX, colony.goalY,
                               !walk.empty());
  Canvas snapshot = backdrop.Drawn();
  backdrop.PaintRun(snapshot, walk);
  const uint64_t bytes = EncodeJpeg(snapshot.Picture()).size();
  return RecordBytes(bytes + bytes / 20, std::min<uint64_t>(8 * walk.size(), graph.nodeCount),
                     blockSize);
}

std::string FilesText(uint64_t files) {
  return FormatWhole(static_cast<int64_t>(files));
}

}  // namespace

RecordsSize EstimatedRecords(const tYard& model, const SearchInputs& inputs, Visibility visibility,
                             uint64_t runs, uint64_t blockSize) {
  return {runs * MeasuredRecordBytes(model, inputs, visibility, blockSize), 2 * runs + 1};
}

void RefuseRecordsBeyondFreeSpace(const tYard& model, const SearchInputs& inputs,
                                  Visibility visibility, uint64_t runs,
                                  const std::filesystem::path& folder) {
  const std::optional<FreeSpace> space = FreeSpaceAt(folder);
  if (!space) return;
  const uint64_t files = 2 * runs + 1;
  const bool roomForFiles = !space->files || *space->files >= files;
  if (roomForFiles &&
      space->bytes >= runs * RecordBytes(kRawSnapshotBytes, MostNodes(model), space->blockSize))
    return;
  const RecordsSize records = EstimatedRecords(model, inputs, visibility, runs, space->blockSize);
  const std::string& separator = UserLocale().decimalSeparator;
  const std::string wayOut = ": zvolte --records none, méně běhů nebo jinou složku --out";
  if (records.bytes > space->bytes)
    Refuse("Záznamy běhů by zabraly asi " + ByteSizeText(records.bytes, separator) +
           ", ve složce " + folder.string() + " je volných " +
           ByteSizeText(space->bytes, separator) + wayOut);
  if (!roomForFiles)
    Refuse("Záznamy běhů by vytvořily " + FilesText(files) + " souborů, ve složce " +
           folder.string() + " lze vytvořit jen " + FilesText(*space->files) + wayOut);
}

std::string ByteSizeText(uint64_t bytes, std::string_view decimalSeparator) {
  static constexpr const char* kUnits[] = {"B", "kB", "MB", "GB", "TB", "PB", "EB"};
  if (bytes < 1000) return FormatWhole(static_cast<int64_t>(bytes)) + " B";
  double value = static_cast<double>(bytes);
  size_t unit = 0;
  // 999.5 of a unit would round to 1000 of it: it is 1.00 of the next.
  for (; value >= 999.5 && unit + 1 < std::size(kUnits); ++unit) value /= 1000;
  const int decimals = value < 9.995 ? 2 : value < 99.95 ? 1 : 0;
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
  std::string text(digits, end);
  if (const size_t point = text.find('.'); point != std::string::npos)
    text.replace(point, 1, decimalSeparator);
  return text + " " + kUnits[unit];
}

}  // namespace antpath
