#include "content/GameScenes.h"

#include <memory>
#include <string>

#include "content/ArenaScene.h"
#include "content/CameraEffects.h"
#include "content/DressedLevelScene.h"
#include "content/DungeonRunScene.h"
#include "content/FrontEndScenes.h"
#include "content/GameConfig.h"
#include "content/LevelList.h"
#include "content/LevelViewerScene.h"
#include "content/MainMenuScene.h"
#include "content/PlaygroundScene.h"
#include "content/RenderTestScene.h"
#include "content/TopDownPreviewScene.h"
#include "content/WeaponPreviewScene.h"
#include "content/WorldScenes.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace content {
namespace {

// The menu's music belongs to the menu and the loading screen between it and a level.
void stopMenuMusicOutsideMenus(eng::Engine& engine) {
  engine.scenes().sceneLoaded.addListener([](const eng::SceneInfo& s) {
    if (s.name == "MainMenu" || s.name == "LoadingScreen" || !eng::SoundManager::exists()) return;
    eng::SoundManager::instance->Stop(eng::soundnames::MenuTheme);
  });
}

std::shared_ptr<const LevelList> readLevelList() {
  LevelListResult r = loadGameLevelList();
  if (!r.ok()) {
    eng::logLine("The level list is refused:\n" + faultText(r.faults));
    return std::make_shared<const LevelList>();
  }
  return std::make_shared<const LevelList>(std::move(*r.list));
}

}  // namespace

void registerGameScenes(eng::Engine& engine, const GameOptions& options) {
  applyGameConfig();
  equipCamerasOnLoad(engine);
  stopMenuMusicOutsideMenus(engine);
  const std::shared_ptr<const LevelList> levels = readLevelList();
  eng::SceneManager& scenes = engine.scenes();

  // 0: the game's start.
  scenes.addScene("Splash", [](eng::Engine& e) { buildSplashScene(e); });
  // 1 to 4: the explorable world, whose doors load its scenes by these indices.
  scenes.addScene("Village", [](eng::Engine& e) { buildVillageScene(e); });
  scenes.addScene("Houses", [](eng::Engine& e) { buildHouseInteriorsScene(e); });
  scenes.addScene("Pyramid", [](eng::Engine& e) { buildPyramidScene(e); });
  scenes.addScene("Temple", [](eng::Engine& e) { buildTempleScene(e); });
  // The front end. The menu takes the level list as far as the build has its scenes.
  scenes.addScene("MainMenu", [levels](eng::Engine& e) { buildMainMenuScene(e, availableIn(*levels, e.scenes())); });
  scenes.addScene("LoadingScreen", [levels](eng::Engine& e) { buildLoadingScene(e, *levels); });
  scenes.addScene("one", [](eng::Engine& e) { buildTestSceneOne(e); });
  scenes.addScene("two", [](eng::Engine& e) { buildTestSceneTwo(e); });
  // The other scenes of the carousel.
  // The world's start-up scene: the persistent manager, which loads the village.
  scenes.addScene("WorldStart", [](eng::Engine& e) { buildWorldStartScene(e); });
  // A generated level to fight through, one level deeper at each exit.
  scenes.addScene("DungeonRun", [options](eng::Engine& e) { buildDungeonRunScene(e, options); });
  // A generated 2D level seen from above, with a small character to steer.
  scenes.addScene("TopDownPreview", [options](eng::Engine& e) { buildTopDownPreviewScene(e, options); });
  // The five fighters of the weapon preview with their button panels.
  scenes.addScene("WeaponPreview", [](eng::Engine& e) { buildWeaponPreviewScene(e); });
  // The characters, their motor and the follow camera on a yard of ramps and crates.
  scenes.addScene("Playground", [](eng::Engine& e) { buildPlaygroundScene(e); });
  // The generator, the dressing and the renderer together: fly through a level.
  scenes.addScene("LevelViewer", [options](eng::Engine& e) { buildLevelViewerScene(e, options); });
  // The arena levels of the level list.
  registerArenaScenes(engine, *levels, options.autoplay);

  // Tools and test scenes: an empty scene, a greybox yard for the renderer,
  // and one dressed level from above (and from near its entrance).
  scenes.addScene("Empty", [](eng::Engine&) {});
  scenes.addScene("RenderTest", [](eng::Engine& e) { buildRenderTestScene(e); });
  scenes.addScene("DressedLevelTest",
                  [options](eng::Engine& e) { buildDressedLevelScene(e, dressedLevelOptions(options, false)); });
  scenes.addScene("DressedLevelCloseUp",
                  [options](eng::Engine& e) { buildDressedLevelScene(e, dressedLevelOptions(options, true)); });
}

const char* defaultSceneName() { return "Splash"; }

}  // namespace content
