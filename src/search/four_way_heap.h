#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace antpath {

/// A queue that gives its least entry first (by T's operator<), kept as a tree of four children
/// a node: half as deep as a binary heap, so that taking the least moves fewer entries.
template <typename T>
class FourWayHeap {
 public:
  FourWayHeap() = default;
  explicit FourWayHeap(std::vector<T> entries) : tree(std::move(entries)) {
    // From the last entry with children back to the root.
    if (tree.size() > 1)
      for (size_t i = (tree.size() - 2) / 4 + 1; i-- > 0;) SiftDown(i);
  }

  bool empty() const { return tree.empty(); }
  const T& top() const { return tree.front(); }

  void push(const T& entry) {
    size_t i = tree.size();
    tree.push_back(entry);
    while (i > 0 && entry < tree[(i - 1) / 4]) {
      tree[i] = tree[(i - 1) / 4];
      i = (i - 1) / 4;
    }
    tree[i] = entry;
  }

  void pop() {
    tree.front() = tree.back();
    tree.pop_back();
    if (!tree.empty()) SiftDown(0);
  }

 private:
  void SiftDown(size_t i) {
    const T entry = tree[i];
    for (;;) {
      const size_t first = 4 * i + 1;
      if (first >= tree.size()) break;
      size_t least = first;
      const size_t end = std::min(first + 4, tree.size());
      for (size_t c = first + 1; c < end; ++c)
        if (tree[c] < tree[least]) least = c;
      if (!(tree[least] < entry)) break;
      tree[i] = tree[least];
      i = least;
    }
    tree[i] = entry;
  }

  std::vector<T> tree;
};

}  // namespace antpath
