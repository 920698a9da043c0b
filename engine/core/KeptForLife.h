#pragma once
// Shared objects kept until the program ends, for the resources that every
// copy of an object template shares (meshes, materials). A copy's handle to
// such an object owns nothing: copying and dropping it counts no references,
// which on threads that copy templates side by side would otherwise be
// atomic operations on one shared count.
#include <memory>

namespace eng {

namespace detail {
void keepForLife(std::shared_ptr<const void> held);
}  // namespace detail

// A handle to h's object that owns nothing, the object being kept from now
// on until the program ends; copies of the handle are the same. Null, and a
// handle that already owns nothing, come back as they are. Each object is
// kept once, however often it is passed, so call this for a bounded set of
// objects (those of the program's templates).
template <class T>
std::shared_ptr<T> keptForLife(const std::shared_ptr<T>& h) {
  if (!h || h.use_count() == 0) return h;
  detail::keepForLife(h);
  return std::shared_ptr<T>(std::shared_ptr<T>(), h.get());
}

}  // namespace eng
