#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "search/box_cells.h"
#include "search/exact_visibility.h"
#include "search/graph_change.h"
#include "search/pair_witnesses.h"

class tYard;

namespace antpath {

/// A scene's visibility graph kept up to date under edits of one obstacle, the start or the goal
/// at a time, faster than a build: after every edit Yard() holds exactly the graph that
/// BuildGraphWithoutMatrices gives on the edited scene (nodes in its order at its positions, its
/// degrees and neighbour lists; the distances and desirabilities follow from the positions by
/// EdgeLength and Desirability), and each edit tells what changed (GraphChange). Under both rules
/// of Visibility with GraphEdges::kAll, and under kExact with kTangent too.
///
/// Every pair of nodes not joined remembers one grown box that blocks it; an edit looks again
/// only at the pairs of the nodes it adds, at the edges a new box may block and at the pairs
/// that a box taken away blocked, and under kTangent at the pairs of the corners on the boxes
/// put in or taken away. That costs 4 bytes per pair of nodes (4 MiB at 1 022 nodes) and, to
/// build, one test per pair: it is meant for scenes of a model's size.
class EditableGraph {
 public:
  /// The graph of the yard's area, obstacles, robot margin and visibility rule, with that start
  /// and goal; the yard is read only here and needs no graph. Every obstacle, here and in the
  /// edits, has x1 <= x2 and y1 <= y2.
  EditableGraph(const tYard& scene, uint16_t startX, uint16_t startY, uint16_t goalX,
                uint16_t goalY);
  ~EditableGraph();

  /// Appends an obstacle, as tYard::AddBlock does; the scene must hold fewer than
  /// tYard::kMaxBlocks.
  GraphChange AddBox(float x1, float y1, float x2, float y2);
  /// Takes out obstacle i (0 to BoxCount() - 1); the later ones move up one place.
  GraphChange RemoveBox(size_t i);
  /// Gives obstacle i a new place and size; it keeps its place in the order.
  GraphChange MoveBox(size_t i, float x1, float y1, float x2, float y2);
  GraphChange MoveStart(uint16_t x, uint16_t y);
  GraphChange MoveGoal(uint16_t x, uint16_t y);

  /// The scene and its graph: obstacles with their grown boxes, nodes, degrees, neighbour lists;
  /// no matrices.
  const tYard& Yard() const { return *yard; }
  size_t BoxCount() const { return order.size(); }
  uint16_t StartX() const { return startX; }
  uint16_t StartY() const { return startY; }
  uint16_t GoalX() const { return goalX; }
  uint16_t GoalY() const { return goalY; }
  /// The length of the shortest start-goal walk, as of the last edit (or the build).
  std::optional<double> Optimum() const { return optimum; }

 private:
  /// What one edit changes before the graph follows: boxes by id, the ends moved.
  struct Edit {
    std::vector<uint32_t> removedBoxes, addedBoxes;
    bool startMoved = false, goalMoved = false;
  };
  /// A node's place in the graph's storage.
  struct Slot {
    Point at{0, 0};
    bool alive = false;
    Box reach{0, 0, 0, 0};  // the bounding box of the node and the nodes joined to it
    // Under kTangent, the sign pairs of the directions the node's edges may run on in beyond it
    // (search/tangents.h); all nine for the start and the goal.
    uint16_t signs = 0x1ff;
  };

  uint32_t NewBox(float x1, float y1, float x2, float y2);
  GraphChange Apply(const Edit& edit);
  /// The corners an edit may make nodes or take away: into `born` and `dead`, and into
  /// `turned` the nodes whose signs changed.
  void UpdateCorners(const Edit& edit, std::vector<uint32_t>& born, std::vector<uint32_t>& dead,
                     std::vector<uint32_t>& turned);
  void KeepCornersAt(Point p, std::vector<uint32_t>& born, std::vector<uint32_t>& dead,
                     std::vector<uint32_t>& turned);
  uint16_t SignsAt(Point p) const;
  uint32_t NewSlot(Point at);
  void Unjoin(uint32_t u, uint32_t v);
  void JoinOrBlock(uint32_t u, uint32_t v, uint32_t& hint, uint32_t alsoTry = BoxCells::kNone);
  void BlockByAddedBoxes(const std::vector<uint32_t>& added);
  void JoinBornSlots(const std::vector<uint32_t>& born);
  void Reexamine(uint32_t slot);
  bool Kept(uint32_t u, uint32_t v) const;
  void NumberNodes();
  void UpdateReach(uint32_t slot);
  bool Before(uint32_t u, uint32_t v) const;
  void PublishGraph(GraphChange& change, const std::vector<uint32_t>& oldIndexOfSlot,
                    const std::vector<uint32_t>& oldSlotOfIndex);

  std::unique_ptr<tYard> yard;
  uint16_t startX, startY, goalX, goalY;
  BoxCells cells;
  PairWitnesses witnesses;
  std::optional<double> optimum;

  // Obstacles by id, their grown boxes, which corners make nodes (a bit each), ids free again.
  std::vector<Box> grown;
  std::vector<uint8_t> keptCorners;
  std::vector<uint32_t> freeBoxIds;
  std::vector<uint32_t> order;       // ids in the obstacles' order
  std::vector<uint32_t> placeOfBox;  // by id, its place in `order`

  // Node slots; the start and the goal have the first two.
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> slotOfCorner;              // by id * 4 + corner, kNoSlot when none
  std::vector<std::vector<uint32_t>> joined;       // by slot, the slots joined to it
  std::vector<uint32_t> slotOfIndex, indexOfSlot;  // the graph's node numbers
  // Scratch of an edit, by slot: edges recorded as slot pairs.
  std::vector<std::pair<uint32_t, uint32_t>> edgesGone, edgesCome;
};

}  // namespace antpath
