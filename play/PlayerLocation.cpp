/*
 * Copies the player's x and z to its own transform each frame, or does nothing without a player.
 */
#include "play/PlayerLocation.h"

#include "engine/core/Engine.h"

void PlayerLocation::awake() {
  eng::SceneObject* p = sceneObject().engine().findWithTag("Player");
  Player = p ? &p->transform() : nullptr;
}

void PlayerLocation::update() {
  if (!Player) return;
  const eng::Vec3 p = Player->position();
  eng::Transform& t = transform();
  t.setPosition({p.x, t.position().y, p.z});
}
