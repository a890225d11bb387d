#include "search/edge_list.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "search/yard.h"

namespace antpath {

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

std::shared_ptr<const EdgeList> EdgeList::Measured(const tYard& yard, float beta) {
  return Listed(yard, [&yard, beta](uint32_t from, uint32_t to) {
    const tNode &a = *yard.nodes[from], &b = *yard.nodes[to];
    return std::pair(RaisedToBeta(antpath::Desirability(EdgeLength(a, b)), beta), EdgeLength(b, a));
  });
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
  if (left == 0) return kNoSlot;
  while (left > 1) {
    const uint32_t half = left / 2;
    place += half * uint32_t{place[half - 1] < b};
    left -= half;
  }
  return *place == b ? static_cast<uint32_t>(place - to.data()) : kNoSlot;
}

}  // namespace antpath
