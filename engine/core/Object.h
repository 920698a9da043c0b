#pragma once
// Base of scene objects and components, and Ref<T>: a non-owning reference
// that reads as null once its target has been destroyed.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "engine/core/ObjectPool.h"

namespace eng {

// The token a Ref watches: alive until its object is destroyed, freed when
// neither the object nor any Ref holds it. Objects and their Refs belong to
// one engine, and so to one thread: the count needs no atomics.
struct Liveness {
  std::uint32_t holders = 1;
  bool alive = true;

  static void* operator new(std::size_t size) { return pool::allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { pool::release(p, size); }
};

namespace detail {
// Ids increase in creation order on each thread (objects of one engine live
// on one thread); a counter per thread needs no lock.
extern thread_local constinit std::uint64_t nextObjectId;
}  // namespace detail

class Object {
 public:
  Object() : id_(detail::nextObjectId++) {}
  [[gnu::always_inline]] virtual ~Object() {
    markDead();
    release(liveness_);
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects and components live in the object pool. A virtual destructor
  // hands the sized delete the size of the object's own class.
  static void* operator new(std::size_t size) { return pool::allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { pool::release(p, size); }
  // A class aligned beyond 16 bytes goes to the general heap.
  static void* operator new(std::size_t size, std::align_val_t al) { return ::operator new(size, al); }
  static void operator delete(void* p, std::size_t size, std::align_val_t al) noexcept {
    ::operator delete(p, size, al);
  }

  // False once the object has been destroyed (its memory may live on briefly).
  bool alive() const { return alive_; }
  std::uint64_t instanceId() const { return id_; }
  // True once destruction has been requested (it takes effect at the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Engine;
  template <class T>
  friend class Ref;
  // The token, held once more for a new Ref; made on first use, since most
  // objects are never referenced that way.
  Liveness* holdLiveness() const {
    if (!liveness_) {
      liveness_ = new Liveness;
      liveness_->alive = alive_;
    }
    ++liveness_->holders;
    return liveness_;
  }
  static void release(Liveness* l) {
    if (l && --l->holders == 0) delete l;
  }
  void markDead() {
    alive_ = false;
    if (liveness_) liveness_->alive = false;
  }
  mutable Liveness* liveness_ = nullptr;  // held by this object while it lives
  std::uint64_t id_;
  bool alive_ = true;
  bool destroyRequested_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), live_(p ? p->holdLiveness() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
  Ref(const Ref& o) : ptr_(o.ptr_), live_(o.live_) {
    if (live_) ++live_->holders;
  }
  Ref(Ref&& o) noexcept : ptr_(o.ptr_), live_(o.live_) {
    o.ptr_ = nullptr;
    o.live_ = nullptr;
  }
  Ref& operator=(const Ref& o) {
    if (o.live_) ++o.live_->holders;  // first: o may be this
    Object::release(live_);
    ptr_ = o.ptr_;
    live_ = o.live_;
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      Object::release(live_);
      ptr_ = std::exchange(o.ptr_, nullptr);
      live_ = std::exchange(o.live_, nullptr);
    }
    return *this;
  }
  ~Ref() { Object::release(live_); }

  T* get() const { return (live_ && live_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    Liveness* held = live_;
    ptr_ = nullptr;
    live_ = nullptr;
    Object::release(held);
  }

 private:
  T* ptr_ = nullptr;
  Liveness* live_ = nullptr;
};

}  // namespace eng
