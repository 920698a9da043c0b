#pragma once
// A queue that hands out its elements in turn and round again: next() takes
// the front element and puts it at the back. It keeps the elements in one
// buffer that is reused by the next assign, so cycling allocates nothing.
//
// It can also take its elements unshuffled with the seed of a shuffle
// (Utility::ShuffleArray) and shuffle them as they are asked for: step i of
// that shuffle fixes element i, so the queue shows exactly the shuffled
// order while the steps for elements nobody asks for are never made. The
// obstacle tries of a room take about a quarter of its cells.
#include <cstddef>
#include <vector>

#include "engine/core/Random.h"
#include "generation/Utility.h"

template <class T>
class CyclicQueue {
 public:
  template <class It>
  void assign(It first, It last) {
    items_.assign(first, last);
    head_ = 0;
    settled_ = items_.size();
  }
  // Takes the elements of `items`, which gets the storage this queue held.
  void swapIn(std::vector<T>& items) {
    items_.swap(items);
    head_ = 0;
    settled_ = items_.size();
  }
  // swapIn, the elements then shuffled as Utility::ShuffleArray(items, seed)
  // would, each when it is first asked for.
  void swapInShuffled(std::vector<T>& items, int seed) {
    swapIn(items);
    rng_.setSeed(seed);
    settled_ = 0;
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // The element next() gives, and the one it gave last. Not empty.
  const T& front() const { return at(head_); }
  const T& back() const { return at((head_ + items_.size() - 1) % items_.size()); }
  // As many calls of next() with nothing read: the shuffle steps wait until
  // an element is asked for.
  void skip(std::size_t k) {
    if (!items_.empty()) head_ = (head_ + k) % items_.size();
  }
  // The front element, which moves to the back. Not empty.
  const T& next() {
    const T& t = at(head_);
    if (++head_ == items_.size()) head_ = 0;
    return t;
  }

 private:
  // Element i, with the shuffle's steps up to i made first.
  const T& at(std::size_t i) const {
    if (i >= settled_) settle(i);
    return items_[i];
  }
  void settle(std::size_t i) const {
    const int n = static_cast<int>(items_.size());
    for (; settled_ <= i && static_cast<int>(settled_) + 1 < n; ++settled_)
      Utility::ShuffleStep(items_.data(), static_cast<int>(settled_), n, rng_);
    if (static_cast<int>(settled_) + 1 >= n) settled_ = items_.size();  // the last element is fixed by the others
  }

  // Reading an element may make shuffle steps: the order shown never
  // changes, only how much of it is worked out.
  mutable std::vector<T> items_;
  std::size_t head_ = 0;
  mutable std::size_t settled_ = 0;  // items_[0, settled_) are in their shuffled places
  mutable eng::Random rng_;
};
