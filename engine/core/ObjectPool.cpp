#include "engine/core/ObjectPool.h"

#include <mutex>
#include <new>

namespace eng::pool {
using detail::Cache;
using detail::kClasses;
using detail::kGrain;
using detail::kPooled;
using detail::Node;

namespace detail {
thread_local constinit Cache tCache{};
}  // namespace detail
using detail::tCache;

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

// The untouched end of a block, kept whole rather than cut into entries, so
// that a thread that ends (the main thread too, at exit) writes nothing into
// pages it never used. It lives in its own first entry (two pointers fit the
// smallest class).
struct Rest {
  char* end;
  Rest* next;
};
static_assert(sizeof(Rest) <= kGrain);

// What ended threads left, and every block ever carved (chained through
// their first entry, so that they stay reachable for leak checkers).
struct Depot {
  std::mutex mutex;
  Node* chains[kClasses] = {};
  Rest* rests[kClasses] = {};
  void* blocks = nullptr;

  // A new block's storage past its link to the previous block.
  char* newBlock() {
    void* b = ::operator new(kBlockBytes);
    *static_cast<void**>(b) = blocks;
    blocks = b;
    return static_cast<char*>(b) + kGrain;
  }
  // Keeps [begin, end) for later when it holds an entry of class k.
  void keepRest(std::size_t k, char* begin, char* end) {
    if (!begin || begin + (k + 1) * kGrain > end) return;
    rests[k] = new (begin) Rest{end, rests[k]};
  }
};
Depot& depot() {
  static Depot* d = new Depot;  // never destroyed: objects freed at exit still reach it
  return *d;
}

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
      d.keepRest(k, c.bump[k], c.bumpEnd[k]);
      pushChain(k, c.free[k]);
      c.free[k] = nullptr;
      c.bump[k] = c.bumpEnd[k] = nullptr;
    }
    c.handedOff = true;
  }
};
thread_local HandOff tHandOff;

}  // namespace

// Storage of class k once the thread's list is empty (out of line, to keep
// the common path short): the rest of the thread's block, else a chain from
// the depot, else a block's rest from the depot, else a new block.
void* detail::refill(Cache& c, std::size_t k) {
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
    if (Rest* r = d.rests[k]) {
      d.rests[k] = r->next;
      char* p = reinterpret_cast<char*>(r);
      d.keepRest(k, p + bytes, r->end);
      return p;
    }
    // A new block, all but the entry served left in the depot.
    char* b = d.newBlock();
    d.keepRest(k, b + bytes, b + (kBlockBytes - kGrain));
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
  char* b;
  char* end;
  if (Rest* r = d.rests[k]) {
    d.rests[k] = r->next;
    b = reinterpret_cast<char*>(r);
    end = r->end;
  } else {
    b = d.newBlock();
    end = b + (kBlockBytes - kGrain);
  }
  c.bump[k] = b + bytes;
  c.bumpEnd[k] = end;
  return b;
}

bool enabled() { return kPooled; }

// Storage given back while the thread ends goes to the depot.
void detail::releaseToDepot(Node* n, std::size_t k) noexcept {
  Depot& d = depot();
  std::lock_guard<std::mutex> lock(d.mutex);
  n->next = nullptr;
  n->nextChain = d.chains[k];
  d.chains[k] = n;
}

}  // namespace eng::pool
