#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "search/visibility.h"

/// One graph node, in model units.
class tNode {
 public:
  tNode(float x, float y);

  float x;
  float y;
  uint32_t index = 0;   ///< position in tYard::nodes; the matrices are addressed by it
  uint32_t degree = 0;  ///< number of nodes joined to this one
};

/// One axis-aligned obstacle as entered, and the box grown by the robot margin.
class tblock {
 public:
  tblock(float x1, float y1, float x2, float y2);

  float x1, y1, x2, y2;                                      ///< left, bottom, right, top edge
  float outerX1 = 0, outerY1 = 0, outerX2 = 0, outerY2 = 0;  ///< grown box; set by BuildGraph
};

/// The environment model: the area, its obstacles and, once built, the visibility graph.
/// Coordinates are model units with the origin at the lower-left corner, y upwards.
class tYard {
 public:
  /// The most obstacles a yard holds: one for every cell of a 512 x 512 grid map. The model
  /// file and the window hold fewer (kModelMaxBlocks in files/model_store.h).
  static constexpr uint32_t kMaxBlocks = 512 * 512;

  tYard(uint16_t sizeX, uint16_t sizeY);

  /// Appends an obstacle; a yard that already holds kMaxBlocks obstacles stays unchanged.
  void AddBlock(float x1, float y1, float x2, float y2);
  /// Destroys the last obstacle; at least one must exist.
  void RemoveLastBlock();
  void AddNode(float x, float y);
  /// Grows the obstacles by robotMargin, makes their free corners nodes, appends the start and
  /// the goal as the last two nodes and joins every pair that no grown box blocks, by the rule
  /// of `visibility`. Called once, on a yard without nodes.
  void BuildGraph(uint16_t startX, uint16_t startY, uint16_t goalX, uint16_t goalY);
  /// Raises every positive desirability to the power beta.
  void ApplyBeta(float beta);

  float sizeX, sizeY;
  uint32_t nodeCount = 0;
  uint32_t blockCount = 0;
  float robotMargin = 0;  ///< model units each obstacle grows on every side
  antpath::Visibility visibility = antpath::Visibility::kRectangle;  ///< read by BuildGraph
  /// Read by BuildGraph; kTangent only under Visibility::kExact.
  antpath::GraphEdges graphEdges = antpath::GraphEdges::kAll;
  std::vector<std::unique_ptr<tNode>> nodes;
  std::vector<std::unique_ptr<tblock>> blocks;
  /// nodeCount x nodeCount, rows x columns. pheromone > 0 marks an edge.
  std::vector<std::vector<float>> pheromone, distance, desirability;
  /// For every node, the indices of the nodes joined to it, ascending; built with the graph.
  std::vector<std::vector<uint32_t>> neighbours;
};

namespace antpath {

/// The length of the edge between two nodes, as the graph's distance matrix holds it.
float EdgeLength(const tNode& a, const tNode& b);
/// The desirability of an edge of that length before beta: 1 over the length rounded to a whole
/// number above 1, 1 over the length itself up to 1, 0 for a length of 0.
float Desirability(float length);
/// A desirability raised to the power beta as ApplyBeta raises it: only above 0.
float RaisedToBeta(float desirability, float beta);

/// The pheromone of every edge of a graph as built.
constexpr float kBuiltPheromone = 1.0f;

/// The nodes BuildGraph makes on the yard's obstacles by the rule of its visibility, in node
/// order and with their indices: the free corners of the grown obstacles, then the start and the
/// goal. Reads the obstacles, the robot margin and the rule only; no graph is needed.
std::vector<tNode> GraphNodes(const tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX,
                              uint16_t goalY);

/// The graph of BuildGraph, nodes, degrees and neighbour lists, without its matrices, for runs
/// that read the edges from an edge list (search/edge_list.h); every edge's pheromone is
/// kBuiltPheromone.
void BuildGraphWithoutMatrices(tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX,
                               uint16_t goalY);

}  // namespace antpath
