/*
 * Drives a level from seed to playable state. GenerateNewLevel starts the level manager's task,
 * and LevelGenerated then furnishes the result in a fixed order: player, navigation mesh, overlay,
 * robots. awake decides through the static instance which controller is active, and registered_
 * carries that decision to the other methods.
 */
#include "scenes/MinimalScene_3D.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/MeshRenderer.h"
#include "generation/LevelManager.h"
#include "scenes/GenerationOverlay.h"
#include "scenes/LevelEntrance.h"

eng::Ref<MinimalScene_3D> MinimalScene_3D::instance;

void MinimalScene_3D::awake() {
  // The duplicate returns with registered_ still false, so start and the handlers do nothing on it
  // even if they are called.
  if (instance && instance.get() != this) {
    eng::destroy(&sceneObject());
    return;
  }
  instance = this;
  registered_ = true;
}

void MinimalScene_3D::start() {
  if (registered_) GenerateNewLevel();
}

void MinimalScene_3D::GenerateNewLevel() {
  if (!registered_) return;
  showGenerationOverlay(canvasGroup.get(), text_LevelGenerationInfo.get(), kGeneratingLayout);
  LevelManager* manager = levelManager.get();
  if (!manager) return;
  manager->seed = eng::random().range(-2147483647, 2147483647);
  manager->startTask(manager->GenerateLevel());
}

void MinimalScene_3D::LayoutGenerationComplete() {
  if (registered_) setGenerationText(text_LevelGenerationInfo.get(), kGeneratingVisuals);
}

void MinimalScene_3D::LevelGenerated() {
  if (!registered_) return;
  LevelManager* lm = LevelManager::instance.get();
  if (!lm) return;
  eng::Transform& levelRoot = lm->transform();

  eng::Vec3 start;
  if (playerTransform && levelStartPosition(*lm, start)) playerTransform->transform().setPosition(start);

  // The middle of the level in world units, with the grid's y running along z: 20 cells of size 3
  // give 20 * 0.5 * 3 = 30.
  const eng::Vec3 centre{static_cast<float>(lm->xSize) * 0.5f * lm->tileSizeX, 0,
                         static_cast<float>(lm->ySize) * 0.5f * lm->tileSizeY};
  if (eng::SceneObject* mesh = eng::templates().instantiate(navmesh, centre, eng::Quat::identity())) {
    // The scale counts cells and leaves the tile size out, so a 20 by 30 level gives (20, 1, 30).
    mesh->transform().setLocalScale({static_cast<float>(lm->xSize), 1, static_cast<float>(lm->ySize)});
    mesh->transform().setParent(&levelRoot, true);
    // Built once the object has its place, scale and parent, and before any robot is made.
    if (auto* surface = mesh->getComponentInChildren<eng::NavMeshSurface>()) surface->buildNavMesh();
    if (auto* renderer = mesh->getComponentInChildren<eng::MeshRenderer>()) renderer->setEnabled(false);
  }

  hideGenerationOverlay(canvasGroup.get());

  std::vector<eng::SceneObject*> points = eng::engine().findObjectsWithTag("EnemySpawnPoint");
  // Ends at whichever runs out first: 10 enemies and 6 points give at most 6 robots.
  for (int i = 0; i < numberOfEnemies && !points.empty(); ++i) {
    const int k = eng::random().range(0, static_cast<int>(points.size()));
    eng::SceneObject* robot =
        eng::templates().instantiate(robotPrefab, points[static_cast<std::size_t>(k)]->transform().position(),
                                     eng::Quat::identity());
    if (robot) {
      if (auto* ai = robot->getComponent<eng::AICharacterControl>(); ai && playerTransform)
        ai->setTarget(playerTransform->transform());
    }
    // The point is used up even when no robot was made, so no point is tried twice.
    points.erase(points.begin() + k);
    if (robot) robot->transform().setParent(&levelRoot, true);
  }
}
