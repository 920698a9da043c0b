/*
 * Retries each frame until both the AI control and the player are found, then sets the target once
 * and does nothing more.
 */
#include "progress/ArenaHunter.h"

#include "engine/core/Engine.h"
#include "engine/nav/AICharacterControl.h"

void ArenaHunter::update() {
  if (hunting_) return;
  auto* ai = sceneObject().getComponent<eng::AICharacterControl>();
  eng::SceneObject* player = eng::findWithTag("Player");
  if (!ai || !player) return;
  ai->setTarget(player->transform());
  hunting_ = true;
}
