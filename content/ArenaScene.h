#pragma once
// An arena level's scene: the walled ground with the level's cover, gates,
// weapon table and final-wave gate; the player under the follow camera; the
// level manager with the level's rules (the waves, or the standing enemies
// of a level named by its number); the coins; the heads-up lines, the
// level-complete and defeat panels, the pause menu and the screen fader.
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace content {

struct ArenaDesign;
struct LevelList;

// `levelScenes`: the scene of every level of the level list (index 0 =
// level 1; empty where a level cannot be started), for the next-level button.
// With `autoplay` a scripted player fights the level.
void buildArenaScene(eng::Engine& engine, const ArenaDesign& design, const std::vector<std::string>& levelScenes,
                     bool autoplay = false);

// Adds every arena level's scene to the build list, each with the level
// list's scenes for its next-level button.
void registerArenaScenes(eng::Engine& engine, const LevelList& levels, bool autoplay = false);

}  // namespace content
