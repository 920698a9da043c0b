#pragma once
// The live components of one kind (renderers, cameras, lights) in the order
// they were attached, so the render system finds them without walking every
// scene object each frame. Components add themselves when attached and remove
// themselves when destroyed; removal leaves a hole that a later walk, or an
// addition that finds holes in the majority, closes.
#include <cstddef>
#include <cstdint>
#include <vector>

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

  void add(T* item, RegistrySlot& slot) {
    // Close the holes once they are the majority, so that a program without a
    // render system (which compacts on every walk) does not grow level by
    // level. Here rather than at removal: a level cleared whole then costs
    // one pass over its holes, instead of passes over the survivors each
    // time the holes become the majority again.
    if (holes_ > 64 && holes_ * 2 > entries_.size()) compact();
    slot.index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({item, &slot});
  }
  void remove(RegistrySlot& slot) {
    if (slot.index == RegistrySlot::none || slot.index >= entries_.size()) return;
    entries_[slot.index] = {nullptr, nullptr};
    slot.index = RegistrySlot::none;
    ++holes_;
  }

  // Calls f(T&) for every live entry in attach order. f must not attach or
  // destroy components of this kind.
  template <class F>
  void forEach(F&& f) {
    compact();
    for (const Entry& e : entries_)
      if (e.item) f(*e.item);
  }
  std::size_t size() const { return entries_.size() - holes_; }

 private:
  struct Entry {
    T* item;
    RegistrySlot* slot;
  };
  void compact() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (const Entry& e : entries_) {
      if (!e.item) continue;
      e.slot->index = static_cast<std::uint32_t>(out);
      entries_[out++] = e;
    }
    entries_.resize(out);
    holes_ = 0;
  }
  std::vector<Entry> entries_;
  std::size_t holes_ = 0;
};

}  // namespace eng
