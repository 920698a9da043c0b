/*
 * Manages the list's storage by hand: inline slots and heap pointer share a union, and capacity_
 * alone tells which is in use.
 */
#include "engine/core/ComponentList.h"

#include "engine/core/Component.h"

namespace eng {

ComponentList::~ComponentList() {
  value_type* d = data();
  // First to last, as a vector destroys its elements.
  for (std::uint32_t i = 0; i < size_; ++i) d[i].~value_type();
  if (onHeap()) ::operator delete(heap_);
}

void ComponentList::grow() {
  const std::uint32_t grown = capacity_ * 2;
  auto* bigger = static_cast<value_type*>(::operator new(sizeof(value_type) * grown));
  value_type* old = data();
  for (std::uint32_t i = 0; i < size_; ++i) {
    new (bigger + i) value_type(std::move(old[i]));
    old[i].~value_type();
  }
  if (onHeap()) ::operator delete(heap_);
  // Overwrites the inline slots, so their pointers must already be moved out and destroyed. The
  // first growth goes from 3 to 6.
  heap_ = bigger;
  capacity_ = grown;
}

void ComponentList::erase(const_iterator at) {
  value_type* d = data();
  const auto i = static_cast<std::uint32_t>(at - d);
  if (i >= size_) return;
  // Held here so that the component's destructor runs after the shift and the new size.
  value_type gone = std::move(d[i]);
  for (std::uint32_t k = i; k + 1 < size_; ++k) d[k] = std::move(d[k + 1]);
  d[size_ - 1].~value_type();
  --size_;
  // `gone` ends here, with the list already whole.
}

}  // namespace eng
