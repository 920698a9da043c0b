#pragma once
// The storage of scene objects, components and the tokens Ref watches.
// Levels create and destroy them by the million, all of a few sizes, which
// the general heap serves slowly and with a header on each block. The pool
// keeps a free list per size (multiples of 16 bytes up to kLargest) on each
// thread, carved from blocks of 64 KiB, so that taking and giving back are a
// few instructions, and a block carries no header.
//
// Storage given back on another thread than the one that took it joins that
// thread's lists; blocks are never handed back to the system (the pool stays
// at its largest size, which the next level reuses), so a stray free list
// entry can never point into freed memory. A thread that ends passes its
// lists on to the threads that come after it.
//
// Under the address sanitizer the pool hands everything to the general heap,
// so that the sanitizer still sees every use after destruction.
#include <cstddef>

namespace eng::pool {

inline constexpr std::size_t kLargest = 512;

// Storage for `size` bytes aligned to 16; sizes above kLargest come from
// the general heap. Never null (throws std::bad_alloc like operator new).
void* allocate(std::size_t size);
// Gives back what allocate(size) returned, with the same size.
void release(void* p, std::size_t size) noexcept;
// False where the pool hands everything to the general heap (sanitizers).
bool enabled();

// An allocator for the small lists that scene objects keep (a transform's
// children): lists up to kLargest bytes come from the pool.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(pool::allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { pool::release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const {
    return true;
  }
};

}  // namespace eng::pool
