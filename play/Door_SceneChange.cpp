/*
 * Handles one exit per door: the entry stores the return pose with the manager, then a task delays
 * the load.
 */
#include "play/Door_SceneChange.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "play/GameManager.h"

void Door_SceneChange::awake() {
  eng::SceneObject* holder = sceneObject().engine().find(GameManager::kObjectName);
  gameManager = holder ? holder->getComponent<GameManager>() : nullptr;
}

void Door_SceneChange::onTriggerEnter(eng::Collider& other) {
  eng::SceneObject& entering = other.sceneObject();
  if (!entering.compareTag("Player") || !canFade) return;
  // Cleared before the task starts, so entering again during the wait cannot queue a second load.
  canFade = false;
  if (_animator) _animator->setTrigger("Fade");

  GameManager* manager = gameManager.get();
  // lastLevel still names the scene being left, since the manager changes it only when a scene has
  // loaded.
  if (manager && manager->lastLevel == GameManager::kVillage) {
    const eng::Transform& door = transform();
    eng::Vec3 back = door.position() + door.forward() * kReturnDistance;
    back.y = entering.transform().position().y;
    manager->LastDoor = back;
    manager->PlayerRotation = door.rotation();
    manager->HouseTypeTarget = HouseType;
  }
  startTask(PlayOneShot());
}

eng::Task Door_SceneChange::PlayOneShot() {
  co_await eng::waitSeconds(kLoadDelay);
  sceneObject().engine().scenes().loadScene(level_id);
}
