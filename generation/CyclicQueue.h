#pragma once
// A queue that hands out its elements in turn and round again: next() takes
// the front element and puts it at the back. It keeps the elements in one
// buffer that is reused by the next assign, so cycling allocates nothing.
#include <cstddef>
#include <vector>

template <class T>
class CyclicQueue {
 public:
  template <class It>
  void assign(It first, It last) {
    items_.assign(first, last);
    head_ = 0;
  }
  // Takes the elements of `items`, which gets the storage this queue held.
  void swapIn(std::vector<T>& items) {
    items_.swap(items);
    head_ = 0;
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // The element next() gives, and the one it gave last. Not empty.
  const T& front() const { return items_[head_]; }
  const T& back() const { return items_[(head_ + items_.size() - 1) % items_.size()]; }
  // The front element, which moves to the back. Not empty.
  const T& next() {
    const T& t = items_[head_];
    if (++head_ == items_.size()) head_ = 0;
    return t;
  }

 private:
  std::vector<T> items_;
  std::size_t head_ = 0;
};
