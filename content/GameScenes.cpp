#include "content/GameScenes.h"

#include "content/CameraEffects.h"
#include "content/DressedLevelScene.h"
#include "content/GameConfig.h"
#include "content/LevelViewerScene.h"
#include "content/PlaygroundScene.h"
#include "content/RenderTestScene.h"
#include "engine/core/Engine.h"

namespace content {

void registerGameScenes(eng::Engine& engine, const GameOptions& options) {
  applyGameConfig();
  equipCamerasOnLoad(engine);
  // An empty scene, so that the engine always has somewhere to start.
  engine.scenes().addScene("Empty", [](eng::Engine&) {});
  // A greybox yard for looking at the renderer until the level viewer exists.
  engine.scenes().addScene("RenderTest", [](eng::Engine& e) { buildRenderTestScene(e); });
  // The generator, the dressing and the renderer together: fly through a level.
  engine.scenes().addScene("LevelViewer", [options](eng::Engine& e) { buildLevelViewerScene(e, options); });
  // One dressed level from above (and from near its entrance), to judge the greybox themes.
  engine.scenes().addScene("DressedLevelTest",
                           [options](eng::Engine& e) { buildDressedLevelScene(e, dressedLevelOptions(options, false)); });
  // The characters, their motor and the follow camera on a yard of ramps and crates.
  engine.scenes().addScene("Playground", [](eng::Engine& e) { buildPlaygroundScene(e); });
  engine.scenes().addScene("DressedLevelCloseUp",
                           [options](eng::Engine& e) { buildDressedLevelScene(e, dressedLevelOptions(options, true)); });
}

// Until the main menu exists, the game opens with the level viewer.
const char* defaultSceneName() { return "LevelViewer"; }

}  // namespace content
