#pragma once
// "DressedLevelTest": one generated level dressed with a theme, seen from
// above at an angle, to judge how the greybox templates and themes read.
// "DressedLevelCloseUp" is the same level seen from near the entrance.
namespace eng {
class Engine;
}

namespace content {

struct GameOptions;

struct DressedLevelOptions {
  int seed = 1;
  const char* theme = "greybox_3d";  // a name or a file; a "2d" in it lays the level out in 2D
  bool closeUp = false;              // look at the entrance from near by instead of at the whole level
};

void buildDressedLevelScene(eng::Engine& engine, const DressedLevelOptions& options);
// The options the game's command line gives (--seed, --theme).
DressedLevelOptions dressedLevelOptions(const GameOptions& options, bool closeUp);

}  // namespace content
