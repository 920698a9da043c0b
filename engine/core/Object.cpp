#include "engine/core/Object.h"

namespace eng {
namespace {
// Ids increase in creation order on each thread (objects of one engine live
// on one thread); a counter per thread needs no lock.
thread_local std::uint64_t gNextId = 1;
}

Object::Object() : id_(gNextId++) {}

Object::~Object() {
  markDead();
  release(liveness_);
}

}  // namespace eng
