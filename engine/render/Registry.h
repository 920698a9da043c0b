#pragma once
// The live components of one kind (renderers, cameras, lights) in the order
// they were attached, so the render system finds them without walking every
// scene object each frame. Components add themselves when attached and remove
// themselves when destroyed; removal leaves a hole that a later walk, or an
// addition that finds holes in the majority, closes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace eng {

// Four bytes, so that it packs beside a component's flags (a level holds
// millions of renderers).
struct RegistrySlot {
  static constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);
  std::uint32_t index = none;
};

template <class T>
class Registry {
 public:
  // One per thread: components belong to engines, and an engine runs on one thread.
  static Registry& instance() {
    thread_local Registry r;
    return r;
  }

  Registry() = default;
  ~Registry() { ::operator delete(entries_); }
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  void add(T* item, RegistrySlot& slot) {
    // Close the holes once they are the majority, so that a program without a
    // render system (which compacts on every walk) does not grow level by
    // level. Here rather than at removal: a level cleared whole then costs
    // one pass over its holes, instead of passes over the survivors each
    // time the holes become the majority again.
    if (holes_ > 64 && holes_ * 2 > size_) compact();
    // Growing is out of line, so that the usual add is a few stores.
    if (size_ == capacity_) grow();
    slot.index = size_;
    entries_[size_++] = {item, &slot};
  }
  void remove(RegistrySlot& slot) {
    if (slot.index == RegistrySlot::none || slot.index >= size_) return;
    entries_[slot.index] = {nullptr, nullptr};
    slot.index = RegistrySlot::none;
    ++holes_;
  }

  // Calls f(T&) for every live entry in attach order. f must not attach or
  // destroy components of this kind.
  template <class F>
  void forEach(F&& f) {
    compact();
    for (std::uint32_t i = 0; i < size_; ++i)
      if (entries_[i].item) f(*entries_[i].item);
  }
  std::size_t size() const { return size_ - holes_; }

 private:
  struct Entry {
    T* item;
    RegistrySlot* slot;
  };
  [[gnu::noinline]] void grow() {
    const std::uint32_t grown = capacity_ ? capacity_ * 2 : 64;
    auto* bigger = static_cast<Entry*>(::operator new(sizeof(Entry) * grown));
    std::copy(entries_, entries_ + size_, bigger);
    ::operator delete(entries_);
    entries_ = bigger;
    capacity_ = grown;
  }
  void compact() {
    if (holes_ == 0) return;
    std::uint32_t out = 0;
    for (std::uint32_t i = 0; i < size_; ++i) {
      const Entry e = entries_[i];
      if (!e.item) continue;
      e.slot->index = out;
      entries_[out++] = e;
    }
    size_ = out;
    holes_ = 0;
  }
  Entry* entries_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
  std::size_t holes_ = 0;
};

}  // namespace eng
