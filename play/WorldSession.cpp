/*
 * Listens for loaded scenes from start until destruction; a build index outside the world's range
 * makes it destroy its own object, which in turn ends the subscription.
 */
#include "play/WorldSession.h"

#include "engine/core/Engine.h"
#include "play/GameManager.h"

bool WorldSession::isWorldScene(int buildIndex) {
  return buildIndex >= GameManager::kVillage && buildIndex <= GameManager::kTemple;
}

void WorldSession::start() {
  subscription_ =
      sceneObject().engine().scenes().sceneLoaded.addListener([this](const eng::SceneInfo& s) { onSceneLoaded(s); });
}

void WorldSession::onDestroy() {
  // The listener captures this, so it must not outlive the script.
  if (subscription_) sceneObject().engine().scenes().sceneLoaded.removeListener(subscription_);
  subscription_ = 0;
}

void WorldSession::onSceneLoaded(const eng::SceneInfo& scene) {
  if (!isWorldScene(scene.buildIndex)) sceneObject().engine().destroy(&sceneObject());
}
