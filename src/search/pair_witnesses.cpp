#include "search/pair_witnesses.h"

#include <algorithm>

namespace antpath {

namespace {

/// Entries a list gains past twice its size at its last compaction before it is compacted again.
constexpr size_t kCompactionSlack = 1024;

}  // namespace

void PairWitnesses::Reserve(uint32_t slots) {
  if (slots <= capacity) return;
  const uint32_t grown = std::max(slots, capacity + capacity / 2);
  std::vector<uint32_t> larger(size_t{grown} * grown, kUnknown);
  for (uint32_t u = 0; u < capacity; ++u)
    std::copy_n(state.begin() + static_cast<ptrdiff_t>(Cell(u, 0)), capacity,
                larger.begin() + static_cast<ptrdiff_t>(size_t{u} * grown));
  state = std::move(larger);
  capacity = grown;
}

void PairWitnesses::Forget(uint32_t slot) {
  std::fill_n(state.begin() + static_cast<ptrdiff_t>(Cell(slot, 0)), capacity, kUnknown);
  for (uint32_t other = 0; other < capacity; ++other) state[Cell(other, slot)] = kUnknown;
}

void PairWitnesses::Join(uint32_t u, uint32_t v) {
  Set(u, v, kJoined);
}

void PairWitnesses::LeaveOut(uint32_t u, uint32_t v) {
  Set(u, v, kLeftOut);
}

void PairWitnesses::Block(uint32_t u, uint32_t v, uint32_t box) {
  Set(u, v, box);
  if (witnessed.size() <= box) {
    witnessed.resize(box + 1);
    compactedSize.resize(box + 1);
  }
  std::vector<Pair>& pairs = witnessed[box];
  pairs.push_back(Pair{std::min(u, v)} << 32 | std::max(u, v));
  if (pairs.size() > 2 * compactedSize[box] + kCompactionSlack) Compact(box);
}

std::vector<std::pair<uint32_t, uint32_t>> PairWitnesses::TakeBlockedBy(uint32_t box) {
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  if (box >= witnessed.size()) return pairs;
  // A pair taken becomes kUnknown, so that a second entry of it is left out.
  for (const Pair pair : witnessed[box]) {
    const auto u = static_cast<uint32_t>(pair >> 32), v = static_cast<uint32_t>(pair);
    if (Of(u, v) != box) continue;
    Set(u, v, kUnknown);
    pairs.emplace_back(u, v);
  }
  witnessed[box] = {};
  compactedSize[box] = 0;
  return pairs;
}

void PairWitnesses::Set(uint32_t u, uint32_t v, uint32_t value) {
  state[Cell(u, v)] = value;
  state[Cell(v, u)] = value;
}

void PairWitnesses::Compact(uint32_t box) {
  std::vector<Pair>& pairs = witnessed[box];
  // A pair kept is marked kUnknown while the list is read, so that a second entry of it is left
  // out, and then set back.
  std::erase_if(pairs, [&](Pair pair) {
    const auto u = static_cast<uint32_t>(pair >> 32), v = static_cast<uint32_t>(pair);
    if (Of(u, v) != box) return true;
    Set(u, v, kUnknown);
    return false;
  });
  for (const Pair pair : pairs)
    Set(static_cast<uint32_t>(pair >> 32), static_cast<uint32_t>(pair), box);
  compactedSize[box] = pairs.size();
}

}  // namespace antpath
