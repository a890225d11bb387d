/*
 * Lays a yard's neighbour lists out as parallel arrays with one slot per directed edge, and finds
 * the slot of an edge again. The values come from the yard's matrices, from measuring its nodes,
 * or from an earlier list carried over a graph change. Each row must hold its neighbours in
 * ascending order, because SlotOf searches by halving. Pheromone is kept outside the list in
 * vectors indexed by slot, and an edit can shift slots, so such a vector fits only the list it was
 * made for.
 */
#include "search/edge_list.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "search/graph_change.h"
#include "search/yard.h"

namespace antpath {

// Each node closes its row by appending the running total of slots: degrees 2, 0 and 3 give first
// = 0, 2, 2, 5. The leading 0 and the final total let a row be read as first[r] to first[r + 1]
// without a special case for empty or last rows.
template <class Edge>
std::shared_ptr<const EdgeList> EdgeList::Listed(const tYard& yard, Edge edge) {
  auto list = std::make_shared<EdgeList>();
  list->first.reserve(yard.neighbours.size() + 1);
  list->first.push_back(0);
  for (size_t from = 0; from < yard.neighbours.size(); ++from) {
    const std::vector<uint32_t>& around = yard.neighbours[from];
    for (const uint32_t to : around) {
      const auto [desirability, stepLength] = edge(static_cast<uint32_t>(from), to);
      list->to.push_back(to);
      list->desirability.push_back(desirability);
      list->stepLength.push_back(stepLength);
    }
    list->first.push_back(static_cast<uint32_t>(list->to.size()));
    list->maxDegree = std::max(list->maxDegree, static_cast<uint32_t>(around.size()));
  }
  return list;
}

std::shared_ptr<const EdgeList> EdgeList::Of(const tYard& yard) {
  return Listed(yard, [&yard](uint32_t from, uint32_t to) {
    return std::pair(yard.desirability[from][to], yard.distance[to][from]);
  });
}

// The two lengths take their nodes in opposite order, matching Of, which reads
// desirability[from][to] but distance[to][from].
std::pair<float, float> EdgeList::Measure(const tYard& yard, uint32_t from, uint32_t to,
                                          float beta) {
  const tNode &a = *yard.nodes[from], &b = *yard.nodes[to];
  return {RaisedToBeta(antpath::Desirability(EdgeLength(a, b)), beta), EdgeLength(b, a)};
}

std::shared_ptr<const EdgeList> EdgeList::Measured(const tYard& yard, float beta) {
  return Listed(
      yard, [&yard, beta](uint32_t from, uint32_t to) { return Measure(yard, from, to, beta); });
}

namespace {

// The nodes of the graph after the change whose neighbours are not those of a node before it,
// renumbered: the new ones and the ends of the edges gone or come.
std::vector<uint8_t> Remeasured(const GraphChange& change, uint32_t nodeCount) {
  std::vector<uint8_t> remeasured(nodeCount, 0);
  for (const uint32_t node : change.addedNodes) remeasured[node] = 1;
  for (const auto& [a, b] : change.addedEdges) remeasured[a] = remeasured[b] = 1;
  // Removed edges carry the numbers from before the change, added ones those after it, so only
  // these go through oldToNew. An end that is itself gone has no row to mark.
  for (const auto& [a, b] : change.removedEdges)
    for (const uint32_t end : {change.oldToNew[a], change.oldToNew[b]})
      if (end != GraphChange::kGone) remeasured[end] = 1;
  return remeasured;
}

}  // namespace

std::shared_ptr<const EdgeList> EdgeList::Edited(const EdgeList& before, const GraphChange& change,
                                                 const tYard& yard, float beta) {
  constexpr uint32_t kNew = UINT32_MAX;
  // The inverse of oldToNew: 0, kGone, 1 with three nodes now gives 0, 2, kNew.
  std::vector<uint32_t> oldOf(yard.nodeCount, kNew);
  for (uint32_t old = 0; old < change.oldToNew.size(); ++old)
    if (change.oldToNew[old] != GraphChange::kGone) oldOf[change.oldToNew[old]] = old;
  const std::vector<uint8_t> remeasured = Remeasured(change, yard.nodeCount);
  auto list = std::make_shared<EdgeList>();
  list->first.reserve(yard.nodeCount + 1);
  list->first.push_back(0);
  // An upper bound: an added edge takes a slot at both its ends, and removed edges only free some.
  const size_t slots = before.to.size() + 2 * change.addedEdges.size();
  list->to.reserve(slots);
  list->desirability.reserve(slots);
  list->stepLength.reserve(slots);
  for (uint32_t from = 0; from < yard.nodeCount; ++from) {
    const uint32_t old = oldOf[from];
    // The test for kNew also keeps it from being used as an index into before.first below.
    if (remeasured[from] || old == kNew) {
      for (const uint32_t to : yard.neighbours[from]) {
        const auto [desirability, stepLength] = Measure(yard, from, to, beta);
        list->to.push_back(to);
        list->desirability.push_back(desirability);
        list->stepLength.push_back(stepLength);
      }
    } else {
      // Only the targets need renumbering. This relies on removedEdges naming the edges of removed
      // nodes too, so that no kGone is copied, and on kept nodes staying in their old relative
      // order, so that the row remains ascending.
      const uint32_t begin = before.first[old], end = before.first[old + 1];
      for (uint32_t slot = begin; slot < end; ++slot)
        list->to.push_back(change.oldToNew[before.to[slot]]);
      list->desirability.insert(list->desirability.end(), before.desirability.begin() + begin,
                                before.desirability.begin() + end);
      list->stepLength.insert(list->stepLength.end(), before.stepLength.begin() + begin,
                              before.stepLength.begin() + end);
    }
    list->first.push_back(static_cast<uint32_t>(list->to.size()));
    list->maxDegree = std::max(list->maxDegree, list->first.back() - list->first[from]);
  }
  return list;
}

std::vector<float> EdgeList::PheromoneOf(const tYard& yard) const {
  std::vector<float> values(to.size());
  for (uint32_t from = 0; from < NodeCount(); ++from) ReadPheromone(from, yard, values);
  return values;
}

// The slots of a node lie side by side; the yard's row holds the node's entries far apart.
void EdgeList::ReadPheromone(uint32_t node, const tYard& yard, std::vector<float>& bySlot) const {
  const float* row = yard.pheromone[node].data();
  for (uint32_t slot = first[node]; slot < first[node + 1u]; ++slot) bySlot[slot] = row[to[slot]];
}

// Where assertions are compiled out, an unjoined pair yields kNoSlot, which must not be used as an
// index.
uint32_t EdgeList::Find(uint32_t a, uint32_t b) const {
  const uint32_t slot = SlotOf(a, b);
  assert(slot != kNoSlot);
  return slot;
}

// A binary search whose steps take no branch on the comparisons, which follow no pattern: the
// part of the row left halves by arithmetic alone, down to the one place where b can be.
uint32_t EdgeList::SlotOf(uint32_t a, uint32_t b) const {
  const uint32_t* place = to.data() + first[a];
  uint32_t left = first[a + 1u] - first[a];
  // An empty row has no entry of its own for the final comparison to read.
  if (left == 0) return kNoSlot;
  // In the row 2, 5, 7, 9 with b = 7, 5 < 7 moves place on by two, then 7 < 7 leaves it, so the
  // third slot is found. For b = 6 it stops at the same place and the last comparison rejects it.
  while (left > 1) {
    const uint32_t half = left / 2;
    place += half * uint32_t{place[half - 1] < b};
    left -= half;
  }
  return *place == b ? static_cast<uint32_t>(place - to.data()) : kNoSlot;
}

}  // namespace antpath
