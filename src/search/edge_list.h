#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class tYard;

namespace antpath {

struct GraphChange;

/// The edges of a built graph as the ants read them, in contiguous arrays: the edges from node
/// r take the slots First(r) to First(r + 1) - 1, one per entry of the yard's neighbour list,
/// in its order. A list does not follow later changes of the yard's neighbours, distances or
/// desirabilities, which stay as built while ants walk.
class EdgeList {
 public:
  /// The edges of the yard's graph; its matrices and neighbour lists must be filled.
  static std::shared_ptr<const EdgeList> Of(const tYard& yard);
  /// The edges of a graph built without matrices (BuildGraphWithoutMatrices), measured from
  /// their nodes as the build measures them, each desirability raised to the power beta as
  /// ApplyBeta raises it: the list Of gives for the graph built and raised to beta.
  static std::shared_ptr<const EdgeList> Measured(const tYard& yard, float beta);
  /// The list Measured gives for `yard`, the graph an EditableGraph's edit `change` left, made
  /// from `before`, the list Measured (or Edited) gave with the same beta for the graph before
  /// it: the edges of a node that kept all its neighbours are taken over, the others measured.
  static std::shared_ptr<const EdgeList> Edited(const EdgeList& before, const GraphChange& change,
                                                const tYard& yard, float beta);

  uint32_t First(uint32_t node) const { return first[node]; }
  static constexpr uint32_t kNoSlot = UINT32_MAX;

  /// The slot of the edge from a to b, which must be joined.
  uint32_t Find(uint32_t a, uint32_t b) const;
  /// The slot of the edge from a to b, kNoSlot when b is not a neighbour of a.
  uint32_t SlotOf(uint32_t a, uint32_t b) const;
  /// The neighbour the slot leads to.
  uint32_t To(uint32_t slot) const { return to[slot]; }
  /// The neighbours the node's edges lead to, by slot from First(node) on.
  const uint32_t* Neighbours(uint32_t node) const { return to.data() + first[node]; }
  /// The desirability of the edge from the slot's node to its neighbour, as the yard holds it.
  float Desirability(uint32_t slot) const { return desirability[slot]; }
  /// What a move along the slot adds to a walk: the yard's distance from the neighbour back to
  /// the node the move left.
  float StepLength(uint32_t slot) const { return stepLength[slot]; }
  /// The yard's pheromone of every edge, in slot order.
  std::vector<float> PheromoneOf(const tYard& yard) const;
  /// The yard's pheromone of the edges from `node` into their slots of `bySlot`.
  void ReadPheromone(uint32_t node, const tYard& yard, std::vector<float>& bySlot) const;

  /// The largest number of edges at one node.
  uint32_t MaxDegree() const { return maxDegree; }
  uint32_t NodeCount() const { return static_cast<uint32_t>(first.size() - 1); }
  uint32_t SlotCount() const { return static_cast<uint32_t>(to.size()); }

 private:
  /// The list of the yard's neighbour lists, edge(from, to) giving the desirability and the step
  /// length of each edge.
  template <class Edge>
  static std::shared_ptr<const EdgeList> Listed(const tYard& yard, Edge edge);
  /// The desirability and the step length of the edge from `from` to `to`, as Measured gives
  /// them.
  static std::pair<float, float> Measure(const tYard& yard, uint32_t from, uint32_t to, float beta);

  std::vector<uint32_t> first;  ///< nodeCount + 1 entries
  std::vector<uint32_t> to;
  std::vector<float> desirability;
  std::vector<float> stepLength;
  uint32_t maxDegree = 0;
};

}  // namespace antpath
