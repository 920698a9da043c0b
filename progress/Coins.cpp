#include "progress/Coins.h"

#include "engine/core/Engine.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collision.h"

void Coin::update() {
  eng::Transform& t = transform();
  const eng::Quat q = t.rotation();
  t.setRotation((eng::Quat::angleAxis(5 + q.y, {1, 0, 0}) * q).normalized());
}

void TakeCoin::onCollisionEnter(const eng::Collision& collision) {
  eng::SceneObject& other = collision.sceneObject();
  if (!other.compareTag("coin")) return;
  // A coin goes at the end of the frame; a contact that ends and begins
  // again before then (several physics steps in one long frame) is the same
  // coin and counts once.
  if (other.destroyRequested()) return;
  ++coins;
  eng::destroy(&other);
}
