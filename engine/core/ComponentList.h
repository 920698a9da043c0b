#pragma once
// The components of a scene object, owned, in the order they were attached.
// The first few live inside the list itself, so the usual object (a
// renderer and a collider or two) needs no allocation for its list; a
// longer list moves to the heap. Iterating gives the owning pointers, as a
// vector of them would.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace eng {

class Component;

class ComponentList {
 public:
  using value_type = std::unique_ptr<Component>;
  using const_iterator = const value_type*;

  ComponentList() {}
  ~ComponentList();
  ComponentList(const ComponentList&) = delete;
  ComponentList& operator=(const ComponentList&) = delete;

  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const value_type& operator[](std::size_t i) const { return data()[i]; }

  void push_back(value_type&& c) {
    if (size_ == capacity_) grow();
    new (data() + size_) value_type(std::move(c));
    ++size_;
  }
  // Removes one entry, keeping the order of the rest; the component is
  // destroyed once the list is whole again (its destructor may look at it).
  void erase(const_iterator at);

 private:
  static constexpr std::uint32_t kInline = 3;
  // Twice the room, on the heap.
  void grow();
  value_type* data() { return onHeap() ? heap_ : inline_; }
  const value_type* data() const { return onHeap() ? heap_ : inline_; }
  bool onHeap() const { return capacity_ > kInline; }

  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInline;
  union {
    value_type inline_[kInline];
    value_type* heap_;
  };
};

}  // namespace eng
