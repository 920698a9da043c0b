#include "content/DungeonRunScene.h"

#include <memory>

#include "content/GameScenes.h"
#include "content/GameTheme.h"
#include "content/LevelSceneKit.h"
#include "content/RunCharacters.h"
#include "content/RunUi.h"
#include "content/SceneLight.h"
#include "engine/character/FollowCameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"
#include "play/PlayerVitals.h"
#include "scenes/MinimalScene_3D.h"
#include "scenes/RunHud.h"
#include "scenes/RunProgress.h"

namespace content {

void buildDungeonRunScene(eng::Engine& engine, const GameOptions& options) {
  registerRunTemplates();
  if (options.seedGiven) eng::random().setSeed(options.seed);

  const eng::Color dusk{0.13f, 0.14f, 0.18f, 1};
  addSceneLight(engine, {.sky = dusk, .ambient = {0.42f, 0.43f, 0.50f, 1}, .sun = {1, 0.95f, 0.86f, 1},
                         .sunIntensity = 0.9f, .sunEuler = {55, -30, 0}, .fogStart = 35, .fogEnd = 140});

  auto& levelObj = engine.createObject("LevelManager");
  auto& manager = levelObj.addComponent<LevelManager>();
  levelObj.addComponent<LevelBuilder_01>();
  manager.levelTheme = loadGameThemeOrLog("greybox_3d");

  eng::SceneObject* player = eng::templates().instantiate("Player");
  eng::FollowCameraRig& rig = addFollowCamera(engine, *player);
  rig.sceneObject().getComponent<eng::Camera>()->backgroundColor = dusk;

  const GenerationOverlayUi overlay = buildGenerationOverlay(engine);
  buildRunSticks(engine);
  addPauseMenu(engine);

  auto& controllerObj = engine.createObject("Dungeon Run");
  auto& run = controllerObj.addComponent<MinimalScene_3D>();
  run.levelManager = &manager;
  run.canvasGroup = overlay.group;
  run.text_LevelGenerationInfo = overlay.label;
  run.playerTransform = player;
  run.navmesh = "NavMesh";
  run.robotPrefab = "RunRobot";
  auto& progress = controllerObj.addComponent<RunProgress>();
  progress.run = &run;
  progress.levelManager = &manager;
  progress.player = player->getComponent<PlayerVitals>();
  auto& hud = controllerObj.addComponent<RunHud>();
  hud.player = progress.player;
  hud.progress = &progress;

  eng::Ref<MinimalScene_3D> runRef(run);
  eng::Ref<RunProgress> progressRef(progress);
  manager.onLevelLayoutComplete.addListener([runRef] {
    if (runRef) runRef->LayoutGenerationComplete();
  });
  manager.onLevelGenerationComplete.addListener([runRef, progressRef] {
    if (runRef) runRef->LevelGenerated();
    if (progressRef) progressRef->LevelGenerated();
  });
}

}  // namespace content
