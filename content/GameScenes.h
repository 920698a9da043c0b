#pragma once
// The game's scenes, assembled in code, in build-list order.
namespace eng {
class Engine;
}

namespace content {

struct GameOptions {
  int seed = 0;
  bool seedGiven = false;
  const char* theme = nullptr;  // theme name or file for the level scenes
  bool autoplay = false;        // a scripted player fights the arena levels
};

// Adds every scene of the game to the engine's build list.
void registerGameScenes(eng::Engine& engine, const GameOptions& options);
// The scene the game opens with when none is asked for.
const char* defaultSceneName();

}  // namespace content
