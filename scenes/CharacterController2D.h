#pragma once
// The top-down preview's character, driven each physics step: it turns its
// up axis a share (5 x step time) of the way toward the opposite of the look
// stick ("Mouse X", "Mouse Y"; at rest the facing stays), and pushes its 2D
// body with the move stick ("Horizontal", "Vertical") times `speed`, never
// faster than `speed`. Both sticks are read through the virtual-axis
// manager, so on-screen sticks, the keyboard and a gamepad all drive it.
//
// The push is added to the body's velocity in the step itself (as a force
// over one step would), before the limit, so the limit still holds after
// the physics step.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody2D;
}

class CharacterController2D : public eng::Behaviour {
 public:
  void start() override;
  void fixedUpdate() override;

  float maxSpeed() const { return speed; }

 private:
  eng::Ref<eng::Rigidbody2D> rb;
  float speed = 2;
};
