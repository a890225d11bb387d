#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace antpath {

/// For every pair of node slots of an editable graph, whether it is joined, left out or, when
/// blocked, the id of one box that blocks it, its witness; and for every box the pairs it
/// witnesses, so that a box taken away tells which pairs to look at again. Slots are small numbers
/// a graph hands out and takes back; a slot taken back is forgotten before it is handed out again.
class PairWitnesses {
 public:
  static constexpr uint32_t kJoined = UINT32_MAX;
  static constexpr uint32_t kUnknown = UINT32_MAX - 1;  ///< never set, or forgotten
  /// Not joined whatever the boxes, as a pair the graph of tangent edges leaves out.
  static constexpr uint32_t kLeftOut = UINT32_MAX - 2;

  /// Whether a state is the id of a box.
  static bool IsBox(uint32_t state) { return state < kLeftOut; }

  /// Makes room for the slots 0 to slots - 1; what is known of the pairs stays.
  void Reserve(uint32_t slots);
  /// Every pair of the slot becomes kUnknown.
  void Forget(uint32_t slot);

  /// kJoined, kLeftOut, kUnknown or the witness of the pair.
  uint32_t Of(uint32_t u, uint32_t v) const { return state[Cell(u, v)]; }
  void Join(uint32_t u, uint32_t v);
  void LeaveOut(uint32_t u, uint32_t v);
  void Block(uint32_t u, uint32_t v, uint32_t box);

  /// The pairs that `box` witnesses, each once, as (u, v) with u < v; the box witnesses none
  /// after, and its id may be handed to another box.
  std::vector<std::pair<uint32_t, uint32_t>> TakeBlockedBy(uint32_t box);

 private:
  using Pair = uint64_t;  // u << 32 | v, u < v

  size_t Cell(uint32_t u, uint32_t v) const { return size_t{u} * capacity + v; }
  void Set(uint32_t u, uint32_t v, uint32_t value);
  /// The box's list without the pairs it no longer witnesses, each once.
  void Compact(uint32_t box);

  uint32_t capacity = 0;
  std::vector<uint32_t> state;  // capacity x capacity, symmetric
  // By box id, the pairs set to it, also those changed or forgotten since: they are left out
  // when the list is read or grows well past its size at its last compaction.
  std::vector<std::vector<Pair>> witnessed;
  std::vector<size_t> compactedSize;
};

}  // namespace antpath
