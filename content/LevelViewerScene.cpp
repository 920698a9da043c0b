/*
 * Puts together a scene for looking at levels: light, an orbiting camera, a level manager with its
 * builder, and the viewer that ties them together. The camera and the manager are made first
 * because the viewer is given pointers to both. The options supply the seed and decide which
 * themes are loaded.
 */
#include "content/LevelViewerScene.h"

#include "content/GameScenes.h"
#include "content/GameTheme.h"
#include "content/LevelSceneKit.h"
#include "content/SceneLight.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "generation/LevelBuilder_01.h"
#include "generation/LevelManager.h"
#include "play/OrbitCamera.h"
#include "scenes/LevelViewer.h"

namespace content {

void buildLevelViewerScene(eng::Engine& engine, const GameOptions& options) {
  // Used for the scene light and again for the camera's background, so that the two match.
  const eng::Color sky{0.55f, 0.62f, 0.72f, 1};
  addSceneLight(engine, {.sky = sky, .ambient = {0.45f, 0.47f, 0.53f, 1}, .sun = {1, 0.96f, 0.88f, 1},
                         .sunIntensity = 1.0f, .sunEuler = {55, -30, 0}, .fogStart = 600, .fogEnd = 2500});

  auto& camObj = engine.createObject("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<eng::Camera>();
  cam.fieldOfView = 50;
  cam.nearClipPlane = 1;
  cam.farClipPlane = 4000;
  cam.backgroundColor = sky;
  auto& orbit = camObj.addComponent<OrbitCamera>();

  auto& levelObj = engine.createObject("LevelManager");
  auto& manager = levelObj.addComponent<LevelManager>();
  levelObj.addComponent<LevelBuilder_01>();

  auto& viewer = engine.createObject("LevelViewer").addComponent<LevelViewer>();
  viewer.levelManager = &manager;
  viewer.orbit = &orbit;
  viewer.seed = options.seed;
  if (options.theme) {
    // One theme given: it is used for the layout it was made for.
    auto theme = loadGameThemeOrLog(options.theme);
    viewer.theme3D = viewer.theme2D = theme;
    // A theme that did not load is null; testing it first avoids the dereference and leaves is2D
    // false.
    viewer.is2D = theme && themeIsFlat(*theme);
  } else {
    // With no theme given, each mode gets its own and is2D keeps its default.
    viewer.theme3D = loadGameThemeOrLog("greybox_3d");
    viewer.theme2D = loadGameThemeOrLog("greybox_2d");
  }
  // The way back to the menu.
  addPauseMenu(engine);
}

}  // namespace content
