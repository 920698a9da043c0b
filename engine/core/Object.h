#pragma once
// Base of scene objects and components, and Ref<T>: a non-owning reference
// that reads as null once its target has been destroyed.
#include <cstdint>
#include <memory>

namespace eng {

struct Liveness {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The token Ref<T> watches; made on first use, since most objects are never
  // referenced that way.
  const std::shared_ptr<Liveness>& liveness() const {
    if (!liveness_) {
      liveness_ = std::make_shared<Liveness>();
      liveness_->alive = alive_;
    }
    return liveness_;
  }
  // False once the object has been destroyed (its memory may live on briefly).
  bool alive() const { return alive_; }
  std::uint64_t instanceId() const { return id_; }
  // True once destruction has been requested (it takes effect at the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Engine;
  void markDead() {
    alive_ = false;
    if (liveness_) liveness_->alive = false;
  }
  mutable std::shared_ptr<Liveness> liveness_;
  std::uint64_t id_;
  bool alive_ = true;
  bool destroyRequested_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), live_(p ? p->liveness() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return (live_ && live_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_ = nullptr; live_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> live_;
};

}  // namespace eng
