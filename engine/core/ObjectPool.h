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
#include <new>

namespace eng::pool {

inline constexpr std::size_t kLargest = 512;

namespace detail {
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
#else
inline constexpr bool kPooled = true;
#endif

inline constexpr std::size_t kGrain = 16;
inline constexpr std::size_t kClasses = kLargest / kGrain;  // class c holds (c + 1) * 16 bytes

// A free entry; every entry has room for two pointers.
struct Node {
  Node* next;       // the next entry of its list
  Node* nextChain;  // in the depot, on a chain's first entry: the next chain
};

// A thread's lists and the unused rest of its last block of each size.
// Trivially destructible, so that it stays usable while the thread ends.
// In this header so that taking and giving back from a list inline.
struct Cache {
  Node* free[kClasses];
  char* bump[kClasses];
  char* bumpEnd[kClasses];
  bool handedOff;  // the thread has ended: everything goes through the depot
  bool registered;
};
extern thread_local constinit Cache tCache;

constexpr std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }
// The paths past an empty list or an ended thread.
void* refill(Cache& c, std::size_t k);
void releaseToDepot(Node* n, std::size_t k) noexcept;
}  // namespace detail

// Storage for `size` bytes aligned to 16; sizes above kLargest come from
// the general heap. Never null (throws std::bad_alloc like operator new).
inline void* allocate(std::size_t size) {
  if (!detail::kPooled || size > kLargest) return ::operator new(size);
  const std::size_t k = detail::classOf(size);
  detail::Cache& c = detail::tCache;
  if (detail::Node* n = c.free[k]) {
    c.free[k] = n->next;
    return n;
  }
  return detail::refill(c, k);
}
// Gives back what allocate(size) returned, with the same size.
inline void release(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!detail::kPooled || size > kLargest) {
    ::operator delete(p, size);
    return;
  }
  const std::size_t k = detail::classOf(size);
  auto* n = static_cast<detail::Node*>(p);
  detail::Cache& c = detail::tCache;
  if (c.handedOff) {
    detail::releaseToDepot(n, k);
    return;
  }
  n->next = c.free[k];
  c.free[k] = n;
}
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
