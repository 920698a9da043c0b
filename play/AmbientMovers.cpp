/*
 * Moves and turns props straight from the frame and physics callbacks, keeping nothing between
 * calls but the transforms and bodies themselves.
 */
#include "play/AmbientMovers.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"

void Fly_move::update() {
  eng::Transform& t = transform();
  for (int i = 0; i < 6; ++i) {
    const eng::Vec3 p = t.position();
    t.setPosition({p.x - speed * eng::deltaTime(), p.y, p.z});
  }
}

void move::fixedUpdate() {
  auto* body = sceneObject().getComponent<eng::Rigidbody>();
  const auto* input = sceneObject().engine().system<eng::InputSystem>();
  if (!body || !input) return;
  // The vertical part is set to 0 each step, so speed gained from falling is discarded.
  body->setVelocity({input->axis("Horizontal") * speed, 0, input->axis("Vertical") * speed});
}

void rotate::update() { transform().rotate({0, turnSpeed * eng::deltaTime(), 0}); }

void Rotator::update() { transform().rotate(direction * (speed * eng::deltaTime())); }
