/*
 * GenerateNewLevel raises the overlay and starts the level manager's generation task, then
 * returns; the rest happens in the two handlers as the manager reports back. The first changes the
 * progress text, the second places the character and lowers the overlay.
 */
#include "scenes/Minimal2DScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "generation/LevelManager.h"
#include "scenes/GenerationOverlay.h"
#include "scenes/LevelEntrance.h"
#include "scenes/SmoothFollow2D.h"

void Minimal2DScene::start() { GenerateNewLevel(); }

void Minimal2DScene::GenerateNewLevel() {
  showGenerationOverlay(canvasGroup.get(), text_LevelGenerationInfo.get(), kGeneratingLayout);
  LevelManager* manager = LevelManager::instance.get();
  if (!manager) return;
  manager->seed = eng::random().range(-2147483647, 2147483647);
  manager->startTask(manager->GenerateLevel());
}

void Minimal2DScene::LayoutGenerationComplete() { setGenerationText(text_LevelGenerationInfo.get(), kGeneratingVisuals); }

void Minimal2DScene::LevelGenerated() {
  const LevelManager* manager = LevelManager::instance.get();
  eng::Vec3 start;
  // Without a manager or a start position the character is still made, but is not moved.
  const bool placed = manager && levelStartPosition(*manager, start);
  // The follower gets its target only here, when a character is made.
  if (!activeCharacter) {
    activeCharacter = eng::templates().instantiate(characterPrefab);
    if (auto* follow = sceneObject().getComponent<SmoothFollow2D>()) follow->target = activeCharacter;
  }
  if (activeCharacter && placed) activeCharacter->transform().setPosition(start);
  hideGenerationOverlay(canvasGroup.get());
}
