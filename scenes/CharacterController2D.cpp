/*
 * Steers a 2D body from two virtual sticks in the physics step, one for its facing and one for its
 * velocity.
 */
#include "scenes/CharacterController2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"

void CharacterController2D::start() { rb = sceneObject().getComponent<eng::Rigidbody2D>(); }

void CharacterController2D::fixedUpdate() {
  auto* input = eng::engine().system<eng::InputSystem>();
  eng::Rigidbody2D* body = rb.get();
  if (!input || !body) return;
  const float dt = eng::deltaTime();

  const eng::Vec3 look = -eng::Vec3{input->virtualAxis("Mouse X"), input->virtualAxis("Mouse Y"), 0}.normalized();
  eng::Transform& t = transform();
  // A step of 0.02 s turns it by a share of 0.1; the clamp stops steps over 0.2 s from
  // overshooting.
  const eng::Vec3 up = eng::lerp(t.up(), look, std::clamp(dt * 5.0f, 0.0f, 1.0f));
  t.setRotation(eng::Quat::fromToRotation(eng::Vec3::up(), up));

  const eng::Vec2 push = eng::Vec2{input->virtualAxis("Horizontal"), input->virtualAxis("Vertical")} * speed;
  eng::Vec2 v = body->velocity() + push * (dt / body->mass());
  const float length = v.length();
  // Scaling both components keeps the direction: (3, 4) has length 5 and becomes (1.2, 1.6) at
  // speed 2.
  if (length > speed) v = v * (speed / length);
  body->setVelocity(v);
}
