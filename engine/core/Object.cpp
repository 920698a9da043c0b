/*
 * Numbers objects from 1 upwards and marks them dead on destruction, which makes a Ref to them
 * read as null.
 */
#include "engine/core/Object.h"

namespace eng {
namespace {
std::uint64_t gNextId = 1;
}

Object::Object() : id_(gNextId++) {}

Object::~Object() { markDead(); }

}  // namespace eng
