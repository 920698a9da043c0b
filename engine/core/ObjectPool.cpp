#include "engine/core/ObjectPool.h"

#include <mutex>
#include <new>

namespace eng::pool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = kLargest / kGrain;  // class c holds (c + 1) * 16 bytes
constexpr std::size_t kBlockBytes = 64 * 1024;

// A free entry; every entry has room for two pointers.
struct Node {
  Node* next;       // the next entry of its list
  Node* nextChain;  // in the depot, on a chain's first entry: the next chain
};

std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

// What ended threads left, and every block ever carved (chained through
// their first entry, so that they stay reachable for leak checkers).
struct Depot {
  std::mutex mutex;
  Node* chains[kClasses] = {};
  void* blocks = nullptr;

  // A new block's storage past its link to the previous block.
  char* newBlock() {
    void* b = ::operator new(kBlockBytes);
    *static_cast<void**>(b) = blocks;
    blocks = b;
    return static_cast<char*>(b) + kGrain;
  }
};

Depot& depot() {
  static Depot* d = new Depot;  // never destroyed: objects freed at exit still reach it
  return *d;
}

// A thread's lists and the unused rest of its last block of each size.
// Trivially destructible, so that it stays usable while the thread ends.
struct Cache {
  Node* free[kClasses];
  char* bump[kClasses];
  char* bumpEnd[kClasses];
  bool handedOff;  // the thread has ended: everything goes through the depot
  bool registered;
};
thread_local Cache tCache{};

// Hands the thread's lists to the depot when the thread ends.
struct HandOff {
  ~HandOff() {
    Cache& c = tCache;
    Depot& d = depot();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto pushChain = [&d](std::size_t k, Node* chain) {
      if (!chain) return;
      chain->nextChain = d.chains[k];
      d.chains[k] = chain;
    };
    for (std::size_t k = 0; k < kClasses; ++k) {
      // The unused rest of a block becomes a chain of its own, under the
      // entries given back (served first: they are warm).
      const std::size_t bytes = (k + 1) * kGrain;
      Node* rest = nullptr;
      for (char* p = c.bump[k]; p && p + bytes <= c.bumpEnd[k]; p += bytes) {
        Node* n = reinterpret_cast<Node*>(p);
        n->next = rest;
        rest = n;
      }
      pushChain(k, rest);
      pushChain(k, c.free[k]);
      c.free[k] = nullptr;
      c.bump[k] = c.bumpEnd[k] = nullptr;
    }
    c.handedOff = true;
  }
};
thread_local HandOff tHandOff;

// Storage of class k once the thread's list is empty (out of line, to keep
// the common path short): a chain from the depot, else the rest of the
// thread's block, else a new block.
[[gnu::noinline]] void* refill(Cache& c, std::size_t k) {
  if (!c.registered && !c.handedOff) {
    c.registered = true;
    (void)&tHandOff;  // constructed now, so that it runs when the thread ends
  }
  const std::size_t bytes = (k + 1) * kGrain;
  Depot& d = depot();
  if (c.handedOff) {
    // The thread is ending: serve from the depot alone.
    std::lock_guard<std::mutex> lock(d.mutex);
    if (Node* n = d.chains[k]) {
      if (n->next) {
        n->next->nextChain = n->nextChain;
        d.chains[k] = n->next;
      } else {
        d.chains[k] = n->nextChain;
      }
      return n;
    }
    // A new block, all but the entry served left in the depot as a chain.
    char* b = d.newBlock();
    Node* rest = nullptr;
    for (char* q = b + bytes; q + bytes <= b + (kBlockBytes - kGrain); q += bytes) {
      Node* e = reinterpret_cast<Node*>(q);
      e->next = rest;
      rest = e;
    }
    if (rest) {
      rest->nextChain = d.chains[k];
      d.chains[k] = rest;
    }
    return b;
  }
  if (c.bump[k] && c.bump[k] + bytes <= c.bumpEnd[k]) {
    void* p = c.bump[k];
    c.bump[k] += bytes;
    return p;
  }
  std::lock_guard<std::mutex> lock(d.mutex);
  if (Node* chain = d.chains[k]) {
    d.chains[k] = chain->nextChain;
    c.free[k] = chain->next;
    return chain;
  }
  char* b = d.newBlock();
  c.bump[k] = b + bytes;
  c.bumpEnd[k] = b + (kBlockBytes - kGrain);
  return b;
}

}  // namespace

bool enabled() { return kPooled; }

void* allocate(std::size_t size) {
  if (!kPooled || size > kLargest) return ::operator new(size);
  const std::size_t k = classOf(size);
  Cache& c = tCache;
  if (Node* n = c.free[k]) {
    c.free[k] = n->next;
    return n;
  }
  return refill(c, k);
}

void release(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!kPooled || size > kLargest) {
    ::operator delete(p, size);
    return;
  }
  const std::size_t k = classOf(size);
  Node* n = static_cast<Node*>(p);
  Cache& c = tCache;
  if (c.handedOff) {
    Depot& d = depot();
    std::lock_guard<std::mutex> lock(d.mutex);
    n->next = nullptr;
    n->nextChain = d.chains[k];
    d.chains[k] = n;
    return;
  }
  n->next = c.free[k];
  c.free[k] = n;
}

}  // namespace eng::pool
