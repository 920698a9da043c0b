#pragma once
// The front end's smaller scenes: the splash screen, the loading scene, the
// two test scenes "one" and "two", and the placeholders that hold the
// explorable world's build indices until its scenes exist.
#include <string>

namespace eng {
class Engine;
}

namespace content {

struct LevelList;

// The game's first scene: its title for one frame while the Ads script asks
// for the main menu and the start-up advertisement.
void buildSplashScene(eng::Engine& engine);
// The menu template's loading scene with the level list's pictures.
void buildLoadingScene(eng::Engine& engine, const LevelList& levels);
// "one" and "two": each names itself and offers the other and the menu.
void buildTestSceneOne(eng::Engine& engine);
void buildTestSceneTwo(eng::Engine& engine);
// A scene that says `title` is not built yet and leads back to the menu.
void buildPlaceholderScene(eng::Engine& engine, const std::string& title);

}  // namespace content
