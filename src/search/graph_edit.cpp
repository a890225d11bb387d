#include "search/graph_edit.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <span>
#include <tuple>

#include "search/pair_blocking.h"
#include "search/sign_pairs.h"
#include "search/start_goal_search.h"
#include "search/yard.h"

namespace antpath {

namespace {

constexpr uint32_t kStartSlot = 0, kGoalSlot = 1;
constexpr uint32_t kNoSlot = UINT32_MAX;
/// The cells are laid for at least this many boxes, so that a scene begun with few boxes and
/// filled by edits keeps finding them quickly.
constexpr size_t kLeastBoxesForCells = 64;

// The corners of a grown box in the build's order: lower left, lower right, upper right, upper
// left.
std::array<Point, 4> CornersOf(const Box& box) {
  return {{{box.x1, box.y1}, {box.x2, box.y1}, {box.x2, box.y2}, {box.x1, box.y2}}};
}

Point PointAt(uint16_t x, uint16_t y) {
  return {static_cast<double>(x), static_cast<double>(y)};
}

bool IsUpper(size_t corner) {
  return corner >= 2;
}

bool Same(Point a, Point b) {
  return a.x == b.x && a.y == b.y;
}

bool InClosed(Point p, const Box& box) {
  return box.x1 <= p.x && p.x <= box.x2 && box.y1 <= p.y && p.y <= box.y2;
}

// The obstacle grown by the margin in 32-bit floats, as the build grows it.
Box Grown(float x1, float y1, float x2, float y2, float margin) {
  return {x1 - margin, y1 - margin, x2 + margin, y2 + margin};
}

Box Hull(const Box& a, const Box& b) {
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

bool Meet(const Box& a, const Box& b) {
  return a.x2 >= b.x1 && a.x1 <= b.x2 && a.y2 >= b.y1 && a.y1 <= b.y2;
}

// Whether the closed bounding box of the pair meets the closed box: else no rule lets the box
// keep the pair apart.
bool MayMeet(Point a, Point b, const Box& box) {
  return std::max(a.x, b.x) >= box.x1 && std::min(a.x, b.x) <= box.x2 &&
         std::max(a.y, b.y) >= box.y1 && std::min(a.y, b.y) <= box.y2;
}

void SetOuter(tblock& block, const Box& box) {
  block.outerX1 = static_cast<float>(box.x1);
  block.outerY1 = static_cast<float>(box.y1);
  block.outerX2 = static_cast<float>(box.x2);
  block.outerY2 = static_cast<float>(box.y2);
}

void EraseOne(std::vector<uint32_t>& list, uint32_t value) {
  const auto at = std::find(list.begin(), list.end(), value);
  assert(at != list.end());
  *at = list.back();
  list.pop_back();
}

std::vector<NodePair> Numbered(const std::vector<NodePair>& slotPairs,
                               const std::vector<uint32_t>& indexOfSlot) {
  std::vector<NodePair> pairs;
  pairs.reserve(slotPairs.size());
  for (const auto& [u, v] : slotPairs)
    pairs.emplace_back(std::minmax(indexOfSlot[u], indexOfSlot[v]));
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

}  // namespace

EditableGraph::EditableGraph(const tYard& scene, uint16_t startX, uint16_t startY, uint16_t goalX,
                             uint16_t goalY)
    : yard(std::make_unique<tYard>(static_cast<uint16_t>(scene.sizeX),
                                   static_cast<uint16_t>(scene.sizeY))),
      startX(startX),
      startY(startY),
      goalX(goalX),
      goalY(goalY),
      cells(scene.sizeX, scene.sizeY, std::max(scene.blocks.size(), kLeastBoxesForCells)) {
  assert(scene.graphEdges == GraphEdges::kAll || scene.visibility == Visibility::kExact);
  yard->robotMargin = scene.robotMargin;
  yard->visibility = scene.visibility;
  yard->graphEdges = scene.graphEdges;
  slots.resize(2);
  joined.resize(2);
  witnesses.Reserve(2);
  slots[kStartSlot] = {PointAt(startX, startY), true};
  slots[kGoalSlot] = {PointAt(goalX, goalY), true};
  Edit edit{{}, {}, true, true};
  for (const auto& block : scene.blocks) {
    const uint32_t id = NewBox(block->x1, block->y1, block->x2, block->y2);
    placeOfBox[id] = static_cast<uint32_t>(order.size());
    order.push_back(id);
    yard->AddBlock(block->x1, block->y1, block->x2, block->y2);
    SetOuter(*yard->blocks.back(), grown[id]);
    edit.addedBoxes.push_back(id);
  }
  Apply(edit);
}

EditableGraph::~EditableGraph() = default;

GraphChange EditableGraph::AddBox(float x1, float y1, float x2, float y2) {
  assert(order.size() < tYard::kMaxBlocks);
  const uint32_t id = NewBox(x1, y1, x2, y2);
  placeOfBox[id] = static_cast<uint32_t>(order.size());
  order.push_back(id);
  yard->AddBlock(x1, y1, x2, y2);
  SetOuter(*yard->blocks.back(), grown[id]);
  return Apply({{}, {id}});
}

GraphChange EditableGraph::RemoveBox(size_t i) {
  assert(i < order.size());
  const uint32_t id = order[i];
  cells.Erase(id, grown[id]);
  order.erase(order.begin() + static_cast<ptrdiff_t>(i));
  for (size_t place = i; place < order.size(); ++place)
    placeOfBox[order[place]] = static_cast<uint32_t>(place);
  yard->blocks.erase(yard->blocks.begin() + static_cast<ptrdiff_t>(i));
  yard->blockCount = static_cast<uint32_t>(yard->blocks.size());
  return Apply({{id}, {}});
}

GraphChange EditableGraph::MoveBox(size_t i, float x1, float y1, float x2, float y2) {
  assert(i < order.size());
  const uint32_t old = order[i];
  cells.Erase(old, grown[old]);
  const uint32_t id = NewBox(x1, y1, x2, y2);
  order[i] = id;
  placeOfBox[id] = static_cast<uint32_t>(i);
  tblock& block = *yard->blocks[i];
  block = tblock(x1, y1, x2, y2);
  SetOuter(block, grown[id]);
  return Apply({{old}, {id}});
}

GraphChange EditableGraph::MoveStart(uint16_t x, uint16_t y) {
  startX = x;
  startY = y;
  slots[kStartSlot].at = PointAt(x, y);
  return Apply({{}, {}, true, false});
}

GraphChange EditableGraph::MoveGoal(uint16_t x, uint16_t y) {
  goalX = x;
  goalY = y;
  slots[kGoalSlot].at = PointAt(x, y);
  return Apply({{}, {}, false, true});
}

// A fresh id for the obstacle, its grown box filed in the cells; no corner makes a node yet.
uint32_t EditableGraph::NewBox(float x1, float y1, float x2, float y2) {
  assert(x1 <= x2 && y1 <= y2);
  uint32_t id;
  if (freeBoxIds.empty()) {
    id = static_cast<uint32_t>(grown.size());
    grown.emplace_back();
    keptCorners.push_back(0);
    placeOfBox.push_back(0);
    slotOfCorner.insert(slotOfCorner.end(), 4, kNoSlot);
  } else {
    id = freeBoxIds.back();
    freeBoxIds.pop_back();
  }
  grown[id] = Grown(x1, y1, x2, y2, yard->robotMargin);
  keptCorners[id] = 0;
  cells.Insert(id, grown[id]);
  return id;
}

GraphChange EditableGraph::Apply(const Edit& edit) {
  const std::vector<uint32_t> oldIndexOfSlot = indexOfSlot, oldSlotOfIndex = slotOfIndex;
  edgesGone.clear();
  edgesCome.clear();
  std::vector<uint32_t> born, dead, turned;
  UpdateCorners(edit, born, dead, turned);
  // A moved end keeps its slot; its pairs are found again as those of a new node.
  for (const auto& [moved, slot] :
       {std::pair{edit.startMoved, kStartSlot}, std::pair{edit.goalMoved, kGoalSlot}})
    if (moved) dead.push_back(slot);
  for (const uint32_t slot : dead) {
    while (!joined[slot].empty()) Unjoin(slot, joined[slot].back());
    witnesses.Forget(slot);
  }
  for (const uint32_t slot : dead)
    if (slot != kStartSlot && slot != kGoalSlot) slots[slot].alive = false;
  if (edit.startMoved) born.push_back(kStartSlot);
  if (edit.goalMoved) born.push_back(kGoalSlot);
  NumberNodes();

  BlockByAddedBoxes(edit.addedBoxes);
  for (const uint32_t slot : turned) Reexamine(slot);
  // Pairs in a box's list come mostly in rows of one node: the box that blocks one pair of a
  // row often blocks the next one too. A box moved a little still blocks many of them.
  uint32_t hint = BoxCells::kNone;
  const uint32_t movedTo = edit.addedBoxes.empty() ? BoxCells::kNone : edit.addedBoxes.front();
  for (const uint32_t box : edit.removedBoxes)
    for (const auto& [u, v] : witnesses.TakeBlockedBy(box)) JoinOrBlock(u, v, hint, movedTo);
  JoinBornSlots(born);

  for (const uint32_t box : edit.removedBoxes) freeBoxIds.push_back(box);
  for (const uint32_t slot : dead)
    if (slot != kStartSlot && slot != kGoalSlot) freeSlots.push_back(slot);
  GraphChange change;
  PublishGraph(change, oldIndexOfSlot, oldSlotOfIndex);
  return change;
}

// The corners whose keeping may change: those of every box that lie on the closed extent of a
// box taken out or put in. Whether a corner makes a node depends only on the boxes whose closed
// extent holds it.
void EditableGraph::UpdateCorners(const Edit& edit, std::vector<uint32_t>& born,
                                  std::vector<uint32_t>& dead, std::vector<uint32_t>& turned) {
  std::vector<Point> points;
  const auto collect = [&](const Box& region) {
    cells.FirstIn(region, [&](uint32_t id) {
      for (const Point corner : CornersOf(grown[id]))
        if (InClosed(corner, region)) points.push_back(corner);
      return false;
    });
  };
  for (const uint32_t id : edit.removedBoxes) {
    for (uint32_t& slot : std::span(slotOfCorner).subspan(size_t{id} * 4, 4))
      if (slot != kNoSlot) {
        dead.push_back(slot);
        slot = kNoSlot;
      }
    keptCorners[id] = 0;
    collect(grown[id]);
  }
  for (const uint32_t id : edit.addedBoxes) collect(grown[id]);
  std::sort(points.begin(), points.end(),
            [](Point a, Point b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
  points.erase(std::unique(points.begin(), points.end(), Same), points.end());
  for (const Point p : points) KeepCornersAt(p, born, dead, turned);
}

// The build's rule at one point: a corner in the area that no box holds is a node unless a
// corner of an earlier box at the same point is one. Under the rectangle rule a box's top edge
// holds the upper corners on it.
void EditableGraph::KeepCornersAt(Point p, std::vector<uint32_t>& born, std::vector<uint32_t>& dead,
                                  std::vector<uint32_t>& turned) {
  struct Corner {
    uint32_t place, corner, id;
  };
  std::vector<Corner> here;
  bool heldLower = false, heldUpper = false;
  const bool topEdgeHoldsUpper = yard->visibility == Visibility::kRectangle;
  for (const uint32_t id : cells.Near(p)) {
    const Box& box = grown[id];
    const std::array<Point, 4> corners = CornersOf(box);
    for (uint32_t c = 0; c < 4; ++c)
      if (Same(corners[c], p)) here.push_back({placeOfBox[id], c, id});
    if (box.x1 < p.x && p.x < box.x2 && box.y1 < p.y) {
      heldLower |= p.y < box.y2;
      heldUpper |= p.y < box.y2 || (topEdgeHoldsUpper && p.y == box.y2);
    }
  }
  std::sort(here.begin(), here.end(), [](const Corner& a, const Corner& b) {
    return std::tie(a.place, a.corner) < std::tie(b.place, b.corner);
  });
  const bool inArea = p.x >= 0 && p.x <= yard->sizeX && p.y >= 0 && p.y <= yard->sizeY;
  const uint16_t signs = yard->graphEdges == GraphEdges::kTangent ? SignsAt(p) : Slot{}.signs;
  uint32_t keptPlace = UINT32_MAX;
  for (const Corner& corner : here) {
    const bool keep = inArea && !(IsUpper(corner.corner) ? heldUpper : heldLower) &&
                      (keptPlace == UINT32_MAX || keptPlace == corner.place);
    if (keep) keptPlace = corner.place;
    const uint8_t bit = static_cast<uint8_t>(1u << corner.corner);
    uint32_t& slot = slotOfCorner[size_t{corner.id} * 4 + corner.corner];
    if (keep && !(keptCorners[corner.id] & bit)) {
      slot = NewSlot(p);
      slots[slot].signs = signs;
      born.push_back(slot);
      keptCorners[corner.id] |= bit;
    } else if (keep && slots[slot].signs != signs) {
      slots[slot].signs = signs;
      turned.push_back(slot);
    } else if (!keep && (keptCorners[corner.id] & bit)) {
      dead.push_back(slot);
      slot = kNoSlot;
      keptCorners[corner.id] &= static_cast<uint8_t>(~bit);
    }
  }
}

// What Tangents keeps at a corner: the directions some box whose closed extent holds it does
// not fill.
uint16_t EditableGraph::SignsAt(Point p) const {
  uint32_t signs = 0;
  for (const uint32_t id : cells.Near(p)) {
    const Box& box = grown[id];
    if (InClosed(p, box))
      signs |= ~Held(Towards(p.x, box.x1, box.x2), Towards(p.y, box.y1, box.y2));
  }
  return static_cast<uint16_t>(signs & Slot{}.signs);
}

uint32_t EditableGraph::NewSlot(Point at) {
  uint32_t slot;
  if (freeSlots.empty()) {
    slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
    joined.emplace_back();
    witnesses.Reserve(slot + 1);
  } else {
    slot = freeSlots.back();
    freeSlots.pop_back();
  }
  slots[slot] = {at, true};
  return slot;
}

void EditableGraph::Unjoin(uint32_t u, uint32_t v) {
  EraseOne(joined[u], v);
  EraseOne(joined[v], u);
  edgesGone.emplace_back(u, v);
}

// Joins the pair or files the box that blocks it, trying `hint` first and `alsoTry` next;
// `hint` becomes the box found.
void EditableGraph::JoinOrBlock(uint32_t u, uint32_t v, uint32_t& hint, uint32_t alsoTry) {
  const Visibility rule = yard->visibility;
  const Point lo = slots[Before(u, v) ? u : v].at, hi = slots[Before(u, v) ? v : u].at;
  const auto blocks = [&](uint32_t box) {
    return PairWitnesses::IsBox(box) && Blocks(rule, grown[box], lo, hi);
  };
  if (!blocks(hint)) hint = blocks(alsoTry) ? alsoTry : Blocker(rule, cells, grown, lo, hi);
  if (hint != BoxCells::kNone) {
    witnesses.Block(u, v, hint);
    return;
  }
  witnesses.Join(u, v);
  joined[u].push_back(v);
  joined[v].push_back(u);
  edgesCome.emplace_back(u, v);
}

// The edges that a box put in blocks leave the graph.
void EditableGraph::BlockByAddedBoxes(const std::vector<uint32_t>& added) {
  if (added.empty()) return;
  const Visibility rule = yard->visibility;
  std::vector<std::pair<uint32_t, uint32_t>> blocked;
  Box reach = grown[added.front()];
  for (const uint32_t box : added) reach = Hull(reach, grown[box]);
  for (uint32_t u = 0; u < slots.size(); ++u) {
    if (!Meet(slots[u].reach, reach)) continue;
    for (const uint32_t v : joined[u]) {
      if (v < u || !MayMeet(slots[u].at, slots[v].at, reach)) continue;
      const Point lo = slots[Before(u, v) ? u : v].at, hi = slots[Before(u, v) ? v : u].at;
      for (const uint32_t box : added)
        if (Blocks(rule, grown[box], lo, hi)) {
          blocked.emplace_back(u, v);
          witnesses.Block(u, v, box);
          break;
        }
    }
  }
  for (const auto& [u, v] : blocked) Unjoin(u, v);
}

// The pairs of every new node with every node, each pair once.
void EditableGraph::JoinBornSlots(const std::vector<uint32_t>& born) {
  // The new corners of a box see much alike: the box that blocks a pair of one often blocks the
  // same partner's pair of the next.
  std::vector<uint8_t> done(slots.size());
  uint32_t previous = BoxCells::kNone;
  for (const uint32_t u : born) {
    uint32_t hint = BoxCells::kNone;
    for (const uint32_t v : slotOfIndex) {
      if (v == u || done[v]) continue;
      if (Kept(u, v))
        JoinOrBlock(u, v, hint, previous == BoxCells::kNone ? previous : witnesses.Of(previous, v));
      else
        witnesses.LeaveOut(u, v);
    }
    done[u] = 1;
    previous = u;
  }
}

// The pairs of a node whose signs changed, but those of new nodes, which are found after: a
// pair left out may now be kept, and an edge left out.
void EditableGraph::Reexamine(uint32_t slot) {
  uint32_t hint = BoxCells::kNone;
  for (const uint32_t v : slotOfIndex) {
    const uint32_t state = witnesses.Of(slot, v);
    if (v == slot || state == PairWitnesses::kUnknown) continue;
    if (!Kept(slot, v)) {
      if (state == PairWitnesses::kJoined) Unjoin(slot, v);
      witnesses.LeaveOut(slot, v);
    } else if (state == PairWitnesses::kLeftOut) {
      JoinOrBlock(slot, v, hint);
    }
  }
}

// Whether the graph's edges may join the pair: under kTangent, when both ends keep the edge
// (Tangents::Keeps), or one of them is the start or the goal.
bool EditableGraph::Kept(uint32_t u, uint32_t v) const {
  if (yard->graphEdges == GraphEdges::kAll || u == kStartSlot || u == kGoalSlot ||
      v == kStartSlot || v == kGoalSlot)
    return true;
  const int beyondU = SignPair(slots[u].at.x - slots[v].at.x, slots[u].at.y - slots[v].at.y);
  return ((uint32_t{slots[u].signs} >> beyondU) & (uint32_t{slots[v].signs} >> (8 - beyondU)) &
          1u) != 0;
}

// The graph's node numbers: the kept corners obstacle by obstacle, then the start and the goal.
void EditableGraph::NumberNodes() {
  slotOfIndex.clear();
  for (const uint32_t id : order)
    for (uint32_t c = 0; c < 4; ++c)
      if (keptCorners[id] & (1u << c)) slotOfIndex.push_back(slotOfCorner[size_t{id} * 4 + c]);
  slotOfIndex.push_back(kStartSlot);
  slotOfIndex.push_back(kGoalSlot);
  indexOfSlot.assign(slots.size(), kNoSlot);
  for (uint32_t index = 0; index < slotOfIndex.size(); ++index)
    indexOfSlot[slotOfIndex[index]] = index;
}

void EditableGraph::UpdateReach(uint32_t slot) {
  Slot& node = slots[slot];
  node.reach = {node.at.x, node.at.y, node.at.x, node.at.y};
  for (const uint32_t other : joined[slot])
    node.reach = Hull(node.reach, Box{slots[other].at.x, slots[other].at.y, slots[other].at.x,
                                      slots[other].at.y});
}

bool EditableGraph::Before(uint32_t u, uint32_t v) const {
  return indexOfSlot[u] < indexOfSlot[v];
}

void EditableGraph::PublishGraph(GraphChange& change, const std::vector<uint32_t>& oldIndexOfSlot,
                                 const std::vector<uint32_t>& oldSlotOfIndex) {
  const auto oldIndex = [&](uint32_t slot) {
    return slot < oldIndexOfSlot.size() ? oldIndexOfSlot[slot] : kNoSlot;
  };
  change.oldToNew.reserve(oldSlotOfIndex.size());
  for (uint32_t old = 0; old < oldSlotOfIndex.size(); ++old) {
    const uint32_t slot = oldSlotOfIndex[old];
    change.oldToNew.push_back(slots[slot].alive ? indexOfSlot[slot] : GraphChange::kGone);
    if (change.oldToNew.back() == GraphChange::kGone) change.removedNodes.push_back(old);
  }
  change.removedEdges = Numbered(edgesGone, oldIndexOfSlot);
  change.addedEdges = Numbered(edgesCome, indexOfSlot);

  // A list whose edges stay is renumbered in place: the numbers of the nodes that stay keep
  // their order. Only the lists of nodes with edges gone or come are sorted anew.
  std::vector<uint8_t> touched(slots.size());
  for (const auto* edges : {&edgesGone, &edgesCome})
    for (const auto& [u, v] : *edges) touched[u] = touched[v] = 1;
  touched[kStartSlot] = touched[kGoalSlot] = 1;  // a moved end may have had no edges
  const bool renumbered = oldSlotOfIndex != slotOfIndex;
  std::vector<std::unique_ptr<tNode>> oldNodes = std::move(yard->nodes);
  std::vector<std::vector<uint32_t>> oldLists = std::move(yard->neighbours);
  const uint32_t n = static_cast<uint32_t>(slotOfIndex.size());
  yard->nodes.resize(n);
  yard->neighbours.resize(n);
  for (uint32_t index = 0; index < n; ++index) {
    const uint32_t slot = slotOfIndex[index], old = oldIndex(slot);
    const Point at = slots[slot].at;
    std::unique_ptr<tNode>& node = yard->nodes[index];
    std::vector<uint32_t>& list = yard->neighbours[index];
    if (old == kNoSlot) {
      change.addedNodes.push_back(index);
      node = std::make_unique<tNode>(static_cast<float>(at.x), static_cast<float>(at.y));
    } else {
      node = std::move(oldNodes[old]);
      node->x = static_cast<float>(at.x);
      node->y = static_cast<float>(at.y);
      list = std::move(oldLists[old]);
    }
    node->index = index;
    node->degree = static_cast<uint32_t>(joined[slot].size());
    if (old == kNoSlot || touched[slot]) {
      list.clear();
      for (const uint32_t other : joined[slot]) list.push_back(indexOfSlot[other]);
      std::sort(list.begin(), list.end());
      UpdateReach(slot);
    } else if (renumbered) {
      for (uint32_t& other : list) other = change.oldToNew[other];
    }
  }
  yard->nodeCount = n;
  optimum = StartGoalDistanceByEstimate(*yard);
  change.optimum = optimum;
}

}  // namespace antpath
