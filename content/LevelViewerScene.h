#pragma once
namespace eng {
class Engine;
}

namespace content {

struct GameOptions;

// The level viewer: a generated, dressed level under an orbit camera, with a
// panel for the seed, regeneration and the 2D/3D switch.
void buildLevelViewerScene(eng::Engine& engine, const GameOptions& options);

}  // namespace content
