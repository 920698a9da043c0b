#pragma once
// A 2D box collider: an axis-aligned box in the object's x-y plane, given by
// its size and its offset from the object's position. The level generator
// uses it only as a carrier of position and size.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class BoxCollider2D : public Component {
 public:
  std::unique_ptr<Component> clone() const override {
    auto c = std::make_unique<BoxCollider2D>();
    c->size = size;
    c->offset = offset;
    c->isTrigger = isTrigger;
    return c;
  }

  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  bool isTrigger = false;
};

}  // namespace eng
