#include "content/GameScenes.h"

#include "content/LevelViewerScene.h"
#include "content/RenderTestScene.h"
#include "engine/core/Engine.h"

namespace content {

void registerGameScenes(eng::Engine& engine, const GameOptions& options) {
  // An empty scene, so that the engine always has somewhere to start.
  engine.scenes().addScene("Empty", [](eng::Engine&) {});
  // A greybox yard for looking at the renderer until the level viewer exists.
  engine.scenes().addScene("RenderTest", [](eng::Engine& e) { buildRenderTestScene(e); });
  // The generator, the dressing and the renderer together: fly through a level.
  engine.scenes().addScene("LevelViewer", [options](eng::Engine& e) { buildLevelViewerScene(e, options); });
}

// Until the main menu exists, the game opens with the level viewer.
const char* defaultSceneName() { return "LevelViewer"; }

}  // namespace content
