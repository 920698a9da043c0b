#pragma once
// The components an engine system serves, as a list in which each member
// keeps its own index (the data member `Index` of T), so that it leaves in
// constant time: the last member moves into the place it frees. The order is
// the order of adding until the first removal; nothing relies on it beyond
// being the same from run to run.
#include <cstddef>
#include <vector>

namespace eng {

template <class T, std::size_t T::*Index>
class TrackedList {
 public:
  void add(T& item) {
    item.*Index = items_.size();
    items_.push_back(&item);
  }
  // `item` must be in the list.
  void remove(T& item) {
    T* last = items_.back();
    items_[item.*Index] = last;
    last->*Index = item.*Index;
    items_.pop_back();
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T* operator[](std::size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T*> items_;
};

}  // namespace eng
